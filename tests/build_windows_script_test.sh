#!/usr/bin/env bash
# tools/build-windows.sh stops at the first step that fails, with its own message, and
# runs nothing after it. Each case runs the real script in a copy of the tree whose
# helper scripts are stand-ins that fail (or succeed) as the case says.
set -uo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# runCase NAME PACKAGES_STATUS DEPS_SCRIPT EXPECTED_MESSAGE
runCase() {
  local name="$1" packagesStatus="$2" deps="$3" expected="$4" tree="$work/$1"
  mkdir -p "$tree/tools/windows" "$tree/bin"
  cp "$source/tools/build-windows.sh" "$tree/tools/"
  printf '#!/bin/sh\nexit %s\n' "$packagesStatus" > "$tree/tools/windows/install-packages.sh"
  printf '#!/bin/bash\n%s\n' "$deps" > "$tree/tools/windows/deps.sh"
  # A cmake that only notes it was called: nothing after a failed step may run.
  printf '#!/bin/sh\necho "$@" >> "%s/cmake-calls"\nexit 0\n' "$tree" > "$tree/bin/cmake"
  chmod +x "$tree/tools/build-windows.sh" "$tree/tools/windows/"*.sh "$tree/bin/cmake"
  local output status
  output=$(cd "$tree" && PATH="$tree/bin:$PATH" ./tools/build-windows.sh 2>&1)
  status=$?
  if [ "$status" = 0 ]; then
    echo "FAIL: $name: the script went on and succeeded"; failures=$((failures + 1))
  elif ! grep -q "^build-windows: $expected" <<< "$output"; then
    echo "FAIL: $name: no line \"build-windows: $expected\" in:"; echo "$output"; failures=$((failures + 1))
  elif [ -e "$tree/cmake-calls" ]; then
    echo "FAIL: $name: cmake ran after the failed step: $(cat "$tree/cmake-calls")"; failures=$((failures + 1))
  else
    echo "ok: $name: $(grep "^build-windows:" <<< "$output")"
  fi
}

runCase packages 1 'exit 0' "the Debian packages"
runCase libraries 0 'echo /nowhere/glfw3; echo "[windows deps] build failed" >&2; exit 1' "the libraries could not be built"
runCase folders 0 'echo /nowhere/glfw3' "tools/windows/deps.sh named a library folder that does not exist"
[ "$failures" = 0 ]
