#!/usr/bin/env bash
# clang-tidy over the product's sources with a small set of checks that find real faults (use after
# move, dangling views, copies in loops, redundant expressions ...). Findings already known are listed
# in scripts/clang-tidy-baseline.txt as "COUNT FILE CHECK"; the check fails when a file has more
# findings of a check than the baseline allows, so the list may shrink but never grow.
# `--update` writes the current findings as the new baseline. Needs build/compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=clang-tidy-14
checks='-*,bugprone-use-after-move,bugprone-dangling-handle,bugprone-sizeof-expression'
checks+=',bugprone-string-constructor,bugprone-suspicious-memset-usage,bugprone-undelegated-constructor'
checks+=',bugprone-infinite-loop,bugprone-integer-division,misc-redundant-expression'
checks+=',performance-unnecessary-copy-initialization,performance-for-range-copy,performance-move-const-arg'
checks+=',readability-misleading-indentation'
baseline=scripts/clang-tidy-baseline.txt
if ! command -v "$tidy" >/dev/null; then
  echo "check-tidy: $tidy not found (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ ! -f build/compile_commands.json ]; then
  echo "check-tidy: build/compile_commands.json missing: configure build/ first" >&2
  exit 1
fi

found=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$found" "$errors"' EXIT
# The compiler's own warnings (-w) are the build's business; only the checks count.
git ls-files -- 'src/*.cpp' |
  xargs -P "$(nproc)" -n 4 "$tidy" -p build --quiet --extra-arg=-w --checks="$checks" 2>"$errors" |
  sed -nE "s|^$PWD/||; s|^(src/[^:]+):[0-9]+:[0-9]+: warning: .* \[([a-z.-]+)\]\$|\1 \2|p" |
  sort | uniq -c | awk '{ print $1, $2, $3 }' >"$found" || true
# A file clang-tidy cannot parse has no findings at all: that is a failure, not a clean file.
if grep -E ': (fatal )?error: ' "$errors" >&2; then
  echo "check-tidy: clang-tidy could not read the files above" >&2
  exit 1
fi

if [ "${1:-}" = "--update" ]; then
  { echo "# clang-tidy findings scripts/check-tidy.sh tolerates: COUNT FILE CHECK (may shrink, never grow)"
    cat "$found"; } >"$baseline"
  echo "check-tidy: baseline written ($(grep -vc '^#' "$baseline") entries)"
  exit 0
fi

# Every "FILE CHECK" whose count is above the baseline's.
worse=$(awk 'FILENAME == ARGV[1] { if ($1 !~ /^#/) allowed[$2 " " $3] = $1; next }
             $1 > allowed[$2 " " $3] + 0 { print "  " $2 ": " $3 " (" $1 ", baseline " allowed[$2 " " $3] + 0 ")" }' \
  "$baseline" "$found")
if [ -n "$worse" ]; then
  echo "check-tidy: new findings (run $tidy with --checks='$checks' on the files):" >&2
  echo "$worse" >&2
  exit 1
fi
echo "check-tidy: no findings beyond the baseline ($(awk '{ n += $1 } END { print n + 0 }' "$found") known)"
