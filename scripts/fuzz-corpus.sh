#!/usr/bin/env bash
# Refreshes the fuzz corpora kept in the tree: runs every fuzz target for the given seconds (default
# 600) as scripts/fuzz.sh does, then merges what the runs found into tests/fuzz/NAME/ with
# libFuzzer's -merge=1, which adds only the inputs that reach something new (at most 4 KB each).
# CI's 60 s runs then start where the long runs ended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/fuzz.sh "$seconds"
for target in build-fuzz/tests/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="tests/fuzz/${name#fuzz_}"
  mkdir -p "$corpus"
  before=$(find "$corpus" -type f | wc -l)
  "$target" -merge=1 -max_len=4096 "$corpus" "build-fuzz/corpus/$name" >"build-fuzz/logs/$name-merge.log" 2>&1
  echo "$name: $before -> $(find "$corpus" -type f | wc -l) files in $corpus"
done
