#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its tools need, if any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libglfw3-dev libglew-dev libbullet-dev libassimp-dev libsoil-dev libglm-dev librapidxml-dev
  libspdlog-dev libsdl2-mixer-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri xdg-utils assimp-testmodels python3 libstb-dev ccache
  dpkg-dev lintian desktop-file-utils appstream fonts-dejavu-core debhelper git
  glslang-tools  # the program validator test checks every GLSL program against the standard
)
[ "${1:-}" = "--tools" ] && packages+=(clang libclang-rt-14-dev python3-numpy python3-matplotlib lame sox)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
