#!/usr/bin/env bash
# Cross-builds the Windows game folder and its zip with MinGW-w64:
#   build-windows/rift/                 riftstart.exe, bin/riftgame.exe and the game's data
#   build-windows/riftgame-windows.zip  that folder, as "riftgame/"
# The libraries are built once from Debian's source packages and cached by version
# (tools/windows/deps.sh). Installs the Debian packages it needs (as root or with sudo).
# Options: --tests also builds the stand-in game the wine tests use (tools/test-windows.sh).
# Stops at the first step that fails, saying which one.
set -euo pipefail
cd "$(dirname "$0")/.."

withTests=OFF
[ "${1:-}" = "--tests" ] && withTests=ON

fail() {
  echo "build-windows: $1" >&2
  exit 1
}

./tools/windows/install-packages.sh build || fail "the Debian packages for the build could not be installed"

# A command substitution, not a process substitution: a failure of deps.sh must stop here,
# not leave a half list of library folders for CMake to stumble over.
prefixOutput=$(./tools/windows/deps.sh) ||
  fail "the libraries could not be built (tools/windows/deps.sh; its lines above name the package and its log)"
mapfile -t prefixes <<< "$prefixOutput"
for prefix in "${prefixes[@]}"; do
  [ -d "$prefix" ] || fail "tools/windows/deps.sh named a library folder that does not exist: '$prefix'"
done
prefixList=$(IFS=';' && echo "${prefixes[*]}")

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p build-windows
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DRIFT_WINDOWS_PREFIXES="$prefixList" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRIFT_BUILD_TESTS="$withTests" "${launcher[@]}" > build-windows/configure.log 2>&1 || {
  tail -n 30 build-windows/configure.log >&2
  fail "configuring the build failed (build-windows/configure.log)"
}
cmake --build build-windows -j"${RIFT_JOBS:-2}" || fail "compiling or linking failed (the compiler's messages are above)"

# The zip holds the folder without debug information; the build keeps it for debugging.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -r build-windows/rift "$staging/riftgame" || fail "the game folder could not be copied for the zip"
find "$staging/riftgame" -name '*.exe' -exec x86_64-w64-mingw32-strip {} + || fail "stripping the programs failed"
python3 tools/notices.py copy windows "$staging/riftgame" --windows-deps "$prefixList" ||
  fail "the licence texts could not be gathered (packaging/notices.txt)"
rm -f build-windows/riftgame-windows.zip
(cd "$staging" && zip -qr -9 "$OLDPWD/build-windows/riftgame-windows.zip" riftgame) || fail "the zip could not be written"
python3 tools/notices.py check zip build-windows/riftgame-windows.zip build-windows --windows-deps "$prefixList" ||
  fail "the zip's licence texts do not match what it holds (packaging/notices.txt)"
echo "Windows game folder: build-windows/rift"
echo "zip: build-windows/riftgame-windows.zip ($(du -k build-windows/riftgame-windows.zip | cut -f1) KiB)"
