#!/usr/bin/env bash
# Installs what is missing, builds, builds the Linux packages and checks them (lintian, file
# lists, a run of each unpacked), and runs every test with CTest under a virtual X display
# (Mesa's software OpenGL). Extra arguments go to ctest (e.g. -R Launcher).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/build.sh -DRIFT_BUILD_TESTS=ON
./tools/package.sh
./tools/check-package.sh
export LIBGL_ALWAYS_SOFTWARE=1
# -noreset: Xvfb otherwise resets whenever its last client leaves, and a game that connects
# during that reset is refused ("Failed to open display") although the server is there.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir build --output-on-failure --timeout 900 -j"$(nproc)" "$@"
