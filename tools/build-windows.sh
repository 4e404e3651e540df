#!/usr/bin/env bash
# Cross-builds the Windows game folder and its zip with MinGW-w64:
#   build-windows/rift/                 riftstart.exe, bin/riftgame.exe and the game's data
#   build-windows/riftgame-windows.zip  that folder, as "riftgame/"
# The libraries are built once from Debian's source packages and cached by version
# (tools/windows/deps.sh). Installs the Debian packages it needs (as root or with sudo).
# Options: --tests also builds the stand-in game the wine tests use (tools/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

withTests=OFF
[ "${1:-}" = "--tests" ] && withTests=ON

./tools/windows/install-packages.sh build
mapfile -t prefixes < <(./tools/windows/deps.sh)
prefixList=$(IFS=';' && echo "${prefixes[*]}")

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DRIFT_WINDOWS_PREFIXES="$prefixList" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRIFT_BUILD_TESTS="$withTests" "${launcher[@]}" > /dev/null
cmake --build build-windows -j"${RIFT_JOBS:-2}"

# The zip holds the folder without debug information; the build keeps it for debugging.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -r build-windows/rift "$staging/riftgame"
find "$staging/riftgame" -name '*.exe' -exec x86_64-w64-mingw32-strip {} +
rm -f build-windows/riftgame-windows.zip
(cd "$staging" && zip -qr -9 "$OLDPWD/build-windows/riftgame-windows.zip" riftgame)
echo "Windows game folder: build-windows/rift"
echo "zip: build-windows/riftgame-windows.zip ($(du -k build-windows/riftgame-windows.zip | cut -f1) KiB)"
