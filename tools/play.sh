#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in the game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/build.sh -DRIFT_BUILD_TESTS=OFF
cd build/rift
exec ./riftstart
