#!/usr/bin/env bash
# Installs the Debian packages the Windows build needs ("build") or its tests under
# wine need as well ("test"), if any is missing.
set -euo pipefail

packages=(
  cmake make ccache dpkg-dev zip python3
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  libglm-dev librapidxml-dev libstb-dev libutfcpp-dev
)
[ "${1:-build}" = "test" ] && packages+=(wine wine64 xvfb xauth xdotool x11-utils libgl1-mesa-dri python3)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
