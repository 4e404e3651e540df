#!/usr/bin/env bash
# Builds the library, the game, the launcher and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan and runs every test with CTest under a virtual X
# display. Any memory error, undefined behaviour or leak - in a test or in a game the tests
# start - fails the test it happens in. Leaks of what the game never frees on purpose (its
# singletons, objects, models, GL and window-system state) are suppressed by tools/lsan.supp.
# Extra arguments go to ctest (e.g. -R Level); --build-only builds and runs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
buildOnly=0
[ "${1:-}" = "--build-only" ] && { buildOnly=1; shift; }
./tools/install-deps.sh
# The compiler cache, shared with ./tools/build.sh: a rebuild after a small change is cheap here too.
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# GCC links every library on the command line once a -fsanitize flag is given (its usual
# --as-needed is dropped), so assimp's dependency libdraco, which carries a newer stb_image,
# would come ahead of SOIL and SOIL's own image decoding would bind to it: the sanitized game
# would then read images (progressive JPEGs) that the real game cannot. --as-needed keeps the
# libraries, and so the image loader, those of the normal build.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIFT_SANITIZE=ON -DRIFT_BUILD_TESTS=ON \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,--as-needed" "${launcher[@]}" > /dev/null
cmake --build build-asan -j"$(nproc)"
[ "$buildOnly" = 1 ] && exit 0

# Children (the game started by the end-to-end tests) inherit these.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export LIBGL_ALWAYS_SOFTWARE=1

# glfwTerminate unloads Mesa's driver, and with it the globals that still point at the
# driver's own memory; the leak check at exit would then blame the driver's heap on an
# "<unknown module>" that no suppression can name. Loading the driver up front keeps it
# mapped until the end, so the check sees its memory as reachable. (Not for Xvfb itself.)
keepDriver=()
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
[ -n "$driver" ] && keepDriver=(env "LD_PRELOAD=$driver")

xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  "${keepDriver[@]}" ctest --test-dir build-asan --output-on-failure --timeout 1800 -j"$(nproc)" "$@"
