#!/usr/bin/env bash
# Builds the two libFuzzer targets (settings file, level reader) with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz, then runs each for a bounded time. Fails on any
# crash, hang, leak, out-of-memory or sanitizer report; the input that did it is kept under
# build-fuzz/artifacts/<target>/ and can be replayed with: build-fuzz/<target> <file>.
#
#   tools/fuzz.sh [--seconds N] [--only config|level] [--merge]
#     --seconds N   fuzzing time per target (default 300, or $FUZZ_SECONDS)
#     --only T      run one target
#     --merge       afterwards fold inputs that add coverage into fuzz/corpus/<target> (for committing)
# Needs clang and libclang-rt-14-dev (tools/install-deps.sh --tools).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${FUZZ_SECONDS:-300}
only=""
merge=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --merge) merge=1; shift ;;
    *) echo "usage: tools/fuzz.sh [--seconds N] [--only config|level] [--merge]" >&2; exit 64 ;;
  esac
done

out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
mkdir -p "$out"
cxx=${CXX_FUZZ:-clang++}
flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -DGLM_ENABLE_EXPERIMENTAL -I"$root/game" -I"$root/fuzz")
read -r -a spdlogFlags <<< "$(pkg-config --cflags spdlog)"
read -r -a spdlogLibs <<< "$(pkg-config --libs spdlog)"

# Only the sources the parsers need: no GL, no window, no Bullet.
declare -A sources=(
  [config]="game/core/Config.cpp game/core/SettingsTable.cpp game/core/Logging.cpp"
  [level]="game/world/LevelReader.cpp game/world/LevelStructureScan.cpp game/world/LevelDescription.cpp game/core/Logging.cpp"
)
declare -A mainSource=([config]=fuzz/config_fuzzer.cpp [level]=fuzz/level_reader_fuzzer.cpp)
declare -A maxLen=([config]=4096 [level]=32768)

build() {
  local target=$1
  echo "== building ${target}_fuzzer"
  # shellcheck disable=SC2086
  "$cxx" "${flags[@]}" "${spdlogFlags[@]}" "${mainSource[$target]}" ${sources[$target]} \
    "${spdlogLibs[@]}" -o "$out/${target}_fuzzer"
}

# The alarm behind a timeout watches the wall clock, so a paused machine (a suspended virtual
# machine, a stalled host) trips it as well as a hang does. Replaying the input says which.
replayTimeout() {
  local target=$1 artifacts=$2
  local hang
  hang=$(ls -t "$artifacts"timeout-* 2>/dev/null | head -n 1 || true)
  [ -n "$hang" ] || return 0
  local start=$SECONDS
  if timeout 120 "$out/${target}_fuzzer" -timeout=10 "$hang" >/dev/null 2>&1; then
    echo "   replaying $hang finished in $((SECONDS - start)) s: the code did not hang; was the machine paused?"
  else
    echo "   replaying $hang hangs again: a real hang"
  fi
}

run() {
  local target=$1
  local work="$out/corpus-$target" artifacts="$out/artifacts/$target/" log="$out/$target.log"
  mkdir -p "$work" "$artifacts"
  echo "== fuzzing ${target}_fuzzer for ${seconds}s (log: $log)"
  local status=0
  # The first corpus folder receives new inputs; the committed seeds stay untouched.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$out/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -dict="fuzz/$target.dict" -max_len="${maxLen[$target]}" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -artifact_prefix="$artifacts" \
    -print_final_stats=1 >"$log" 2>&1 || status=$?
  local executions
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  local coverage
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|invariant broken' "$log"; then
    echo "!! ${target}_fuzzer FAILED (status $status) after ${executions:-?} executions; see $log"
    grep -E 'ERROR:|runtime error:|invariant broken|SUMMARY:|Test unit written' "$log" | head -20
    replayTimeout "$target" "$artifacts"
    return 1
  fi
  echo "ok ${target}_fuzzer: ${executions:-?} executions in ${seconds}s without a finding (coverage ${coverage:-?})"
  if [ "$merge" -eq 1 ]; then
    "$out/${target}_fuzzer" -merge=1 -max_len="${maxLen[$target]}" "fuzz/corpus/$target" "$work" >"$out/$target.merge.log" 2>&1
    echo "   merged; fuzz/corpus/$target is now $(du -sh "fuzz/corpus/$target" | cut -f1)"
  fi
}

targets=(config level)
[ -n "$only" ] && targets=("$only")
failed=0
for target in "${targets[@]}"; do build "$target"; done
for target in "${targets[@]}"; do run "$target" || failed=1; done
exit $failed
