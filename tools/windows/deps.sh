#!/usr/bin/env bash
# Builds the game's libraries for 64-bit Windows as static MinGW-w64 libraries from
# Debian's source packages, one install folder per package and version under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/riftgame/mingw-deps/<package>-<version>/
# A folder that is complete is reused; a new version builds beside the old one.
# Prints the install folders, one per line, on standard output (progress goes to stderr).
# Needs: the MinGW-w64 posix compilers, cmake, dpkg-dev, libz-mingw-w64-dev and the
# header-only packages libglm-dev, librapidxml-dev, libstb-dev, libutfcpp-dev.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/../../cmake/mingw-w64-x86_64.cmake"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/riftgame/mingw-deps"
jobs="${RIFT_JOBS:-2}"
triplet=x86_64-w64-mingw32
sysroot=/usr/$triplet

# Debian 12's source versions; the cache is keyed by them.
declare -A versions=(
  [glfw3]=3.3.8-1
  [glew]=2.2.0-4
  [bullet]=3.24+dfsg-2
  [minizip]=1.1-8+deb12u1
  [assimp]=5.2.5~ds0-1
  [fmtlib]=9.1.0+ds1-2
  [spdlog]=1:1.10.0+ds-0.4
)

log() { echo "[windows deps] $*" >&2; }

# A version as a folder name (no epoch, no colon).
folderOf() { echo "$1-${versions[$1]#*:}"; }

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# apt gets its own sources list and state, so the system's apt set-up is left as it is.
aptdir="$cache/apt"
aptOptions=(
  -o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache" -o "APT::Sandbox::User=root"
)
aptUpdated=0  # set in this shell only: call aptReady outside command substitutions
aptReady() {
  [ "$aptUpdated" = 1 ] && return
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/sources.list.d"
  cat > "$aptdir/sources.list" << 'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
  log "reading Debian's source index"
  apt-get "${aptOptions[@]}" -qq update >&2
  aptUpdated=1
}

# Unpacks a source package into a fresh work folder and prints the source tree's path.
fetchSource() {
  local package="$1" work="$2"
  aptReady
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${aptOptions[@]}" -qq source "$package=${versions[$package]}" > /dev/null 2>&1) ||
    { log "cannot fetch the source of $package ${versions[$package]}"; exit 1; }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

crossCmake() {
  local source="$1" build="$2" prefix="$3"
  shift 3
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "${launcher[@]}" "$@" > "$build.configure.log" 2>&1 ||
    { log "configure failed, see $build.configure.log"; tail -n 20 "$build.configure.log" >&2; exit 1; }
  cmake --build "$build" -j"$jobs" > "$build.build.log" 2>&1 ||
    { log "build failed, see $build.build.log"; tail -n 30 "$build.build.log" >&2; exit 1; }
  cmake --install "$build" > /dev/null
}

ccCross() { $triplet-gcc-posix -O2 "$@"; }

# Runs build_<package> once per version; a folder without its stamp is rebuilt from scratch.
prefixes=()
ensure() {
  local package="$1"
  local prefix="$cache/$(folderOf "$package")"
  if [ ! -f "$prefix/.complete" ]; then
    log "building $package ${versions[$package]}"
    local started=$SECONDS work="$cache/work/$package"
    rm -rf "$prefix"
    local source
    aptReady
    source="$(fetchSource "$package" "$work")"
    "build_$package" "$source" "$work/build" "$prefix"
    cp "$source/debian/copyright" "$prefix/copyright"  # the notice the zip carries
    rm -rf "$work"
    touch "$prefix/.complete"
    log "$package done in $((SECONDS - started)) s"
  elif [ ! -f "$prefix/copyright" ]; then
    # built before the zip carried notices: only the source's copyright file is missing
    local work="$cache/work/$package" source
    aptReady
    source="$(fetchSource "$package" "$work")"
    cp "$source/debian/copyright" "$prefix/copyright"
    rm -rf "$work"
  fi
  prefixes+=("$prefix")
}

build_glfw3() {
  crossCmake "$1" "$2" "$3" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
}

# GLEW's generated source is one C file; compiling it directly avoids its shared-library build.
build_glew() {
  mkdir -p "$2" "$3/lib" "$3/include"
  ccCross -DGLEW_STATIC -DGLEW_NO_GLU -I"$1/include" -c "$1/src/glew.c" -o "$2/glew.o"
  $triplet-ar rcs "$3/lib/libglew32.a" "$2/glew.o"
  cp -r "$1/include/GL" "$3/include/"
}

# Debian's FindOpenGL change fails for Windows targets; Bullet's libraries need no OpenGL.
build_bullet() {
  crossCmake "$1" "$2" "$3" -DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF
}

# assimp's zip reader; Debian's assimp source leaves the bundled copy out.
build_minizip() {
  mkdir -p "$2" "$3/lib/pkgconfig" "$3/include/minizip"
  local objects=()
  for file in ioapi unzip zip; do
    ccCross -I"$1" -c "$1/$file.c" -o "$2/$file.o"
    objects+=("$2/$file.o")
  done
  $triplet-ar rcs "$3/lib/libminizip.a" "${objects[@]}"
  cp "$1"/{ioapi,unzip,zip,crypt}.h "$3/include/minizip/"
  cat > "$3/lib/pkgconfig/minizip.pc" << EOF
prefix=$3
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: minizip
Description: zip and unzip
Version: 1.1
Requires: zlib
Libs: -L\${libdir} -lminizip
Cflags: -I\${includedir}/minizip
EOF
}

# Only the OBJ importer and no exporters: the game reads nothing else. Draco is not
# used by OBJ, so an empty package file satisfies the source's demand for it.
build_assimp() {
  local minizip="$cache/$(folderOf minizip)"
  # Its installed package file asks for draco again, so the empty file goes there too.
  mkdir -p "$3/lib/cmake/draco" "$3/include"
  : > "$3/lib/cmake/draco/dracoConfig.cmake"
  cp -r /usr/include/utf8cpp "$3/include/"
  PKG_CONFIG_LIBDIR="$minizip/lib/pkgconfig:$sysroot/lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR= \
    crossCmake "$1" "$2" "$3" -DRIFT_WINDOWS_PREFIXES="$minizip;$3" -Ddraco_DIR="$3/lib/cmake/draco" \
    -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
    -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
    -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_ZLIB=OFF \
    -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_INSTALL_PDB=OFF -DASSIMP_BUILD_DRACO=OFF \
    -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include" \
    -DCMAKE_CXX_FLAGS="-I$3/include/utf8cpp"
}

build_fmtlib() {
  crossCmake "$1" "$2" "$3" -DFMT_TEST=OFF -DFMT_DOC=OFF
}

build_spdlog() {
  crossCmake "$1" "$2" "$3" -DRIFT_WINDOWS_PREFIXES="$cache/$(folderOf fmtlib)" -DSPDLOG_FMT_EXTERNAL=ON \
    -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_BUILD_SHARED=OFF
}

# Header-only libraries come from the host's Debian packages; keyed by their versions.
headers() {
  local key stb_headers=(stb_image.h stb_truetype.h)
  # The list of stb headers is part of the key: a header added later gets a fresh copy.
  key="headers-${#stb_headers[@]}stb-$(dpkg-query -W -f='${Version}_' libglm-dev librapidxml-dev libstb-dev | tr -c 'A-Za-z0-9._+\n-' '_')"
  local prefix="$cache/$key"
  if [ ! -f "$prefix/.complete" ]; then
    rm -rf "$prefix" && mkdir -p "$prefix/include/stb"
    cp -r /usr/include/glm /usr/include/rapidxml "$prefix/include/"
    for header in "${stb_headers[@]}"; do cp "/usr/include/stb/$header" "$prefix/include/stb/"; done
    touch "$prefix/.complete"
  fi
  prefixes+=("$prefix")
}

mkdir -p "$cache"
for package in glfw3 glew bullet minizip assimp fmtlib spdlog; do ensure "$package"; done
headers
printf '%s\n' "${prefixes[@]}"
