#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds, several at a time.
# A crash (or a leak, or an undefined-behaviour report) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSW_FUZZ=ON -DSW_GAME=OFF -DSW_BENCH=OFF -DSW_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

shopt -s nullglob
targets=(build-fuzz/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
mkdir -p build-fuzz/corpus build-fuzz/logs
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_one() {
  local target=$1 seconds=$2 name
  name=$(basename "$target")
  mkdir -p "build-fuzz/corpus/$name"
  local seeds="tests/fuzz/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  if "$target" -seed=1 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/logs/$name-" "build-fuzz/corpus/$name" $seeds \
      >"build-fuzz/logs/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$name.log" | grep -o '[0-9]*$') runs, no crash"
  else
    echo "$name: FAILED"; tail -n 40 "build-fuzz/logs/$name.log"; return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds"
