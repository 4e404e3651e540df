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
# The distribution's build flags (hardening: stack protector, fortified functions, read-only
# relocations bound at start-up), as the Debian package gets them: the tests run the programs
# players get. Without the path of the work tree in them, so that work trees share the cache.
flags=()
if command -v dpkg-buildflags > /dev/null; then
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
  flags=(-DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
         -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${flags[@]}" "$@" > /dev/null
cmake --build build -j"$(nproc)"
