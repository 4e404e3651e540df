#!/usr/bin/env bash
# Configures and builds the game, the launcher and the tests into ./build (game folder: ./build/rift).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build build -j"$(nproc)"
