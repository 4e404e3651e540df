#!/usr/bin/env bash
# Configures and builds the game, the launcher and the tests into ./build (game folder: ./build/rift).
set -euo pipefail
cd "$(dirname "$0")/.."
# A compiler cache, when there is one, makes a rebuild after a checkout or in a second work
# tree cheap; paths are hashed relative to the source folder (and not the folder itself, even
# with debug information) so work trees share it.
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" > /dev/null
cmake --build build -j"$(nproc)"
