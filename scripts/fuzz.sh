#!/usr/bin/env bash
# Fuzzing of the file loaders: builds every fuzz target of fuzz/ as a
# libFuzzer program (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build/fuzz/, writes the sample data, puts each target's seeds and
# fixtures into its corpus (build/fuzz/corpus/<Target>/, which keeps what
# earlier runs found), then runs each target for the given time and prints a
# table of executions and crashes.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Seconds default to 60; without target names every target runs.
# DOVRIN_FUZZ_JOBS=N runs N targets at once (default 1). A crash, leak,
# timeout or allocation past 512 MB leaves its input in
# build/fuzz/artifacts/<Target>/ and the log in build/fuzz/logs/<Target>.log;
# the script then ends with status 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

seconds="${1:-60}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds-per-target] [target...]" >&2
  exit 2
fi
jobs="${DOVRIN_FUZZ_JOBS:-1}"

# The build's packages, and clang with libFuzzer and the sanitizer runtimes.
"$root/scripts/setup.sh" clang libclang-rt-14-dev

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DDOVRIN_FUZZ=ON -DDOVRIN_SANITIZE=OFF -DDOVRIN_UNITY_BUILD=ON \
  -DDOVRIN_BUILD_TESTS=OFF -DDOVRIN_BUILD_BENCHMARKS=OFF -DDOVRIN_BUILD_CONFIGTOOL=OFF
cmake --build "$build"

corpus="$build/corpus"
artifacts="$build/artifacts"
logs="$build/logs"
mkdir -p "$corpus" "$artifacts" "$logs"
replay="$build/fuzz/fuzz_replay"

if (($#)); then
  targets=("$@")
else
  mapfile -t targets < <("$replay" --list)
fi
# The seeds and fixtures of every target, beside what earlier runs found.
"$replay" --export-seeds "$corpus" "${targets[@]}" >/dev/null

run_target() {
  local t="$1"
  rm -rf "${artifacts:?}/$t"
  mkdir -p "$artifacts/$t"
  "$build/fuzz/${t}Fuzz" "$corpus/$t" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t/" >"$logs/$t.log" 2>&1 || true
}

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time; logs in $logs"
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-16s %14s %8s\n' target executions crashes
for t in "${targets[@]}"; do
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log" | tail -n 1)"
  if [ -z "$execs" ]; then
    # A run that stopped at a crash prints no final statistics: the last
    # status line counts.
    execs="$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$logs/$t.log" | tail -n 1)"
  fi
  crashes="$(find "$artifacts/$t" -type f ! -name 'slow-unit-*' | wc -l)"
  printf '%-16s %14s %8s\n' "$t" "${execs:-?}" "$crashes"
  if [ "$crashes" -ne 0 ]; then failed=1; fi
done
if [ "$failed" -ne 0 ]; then
  echo "Inputs that broke a loader are in $artifacts/<target>/ (see $logs/<target>.log)."
fi
exit "$failed"
