#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a folder its folder may not reach: the arrows are
# those of CONVENTIONS.md's "Layering" section, followed transitively. Prints each offending include
# as FILE:LINE.
set -euo pipefail
cd "$(dirname "$0")/.."

# "from → to, to" lines of the section, as "from to" pairs.
mapfile -t arrows < <(awk '
  /^## Layering/ { on = 1; next }
  /^## / { on = 0 }
  on && /^    [a-z\/]+ → / {
    sub(/^    /, ""); split($0, side, " → "); n = split(side[2], to, ", ")
    for (i = 1; i <= n; i++) print side[1], to[i]
  }' CONVENTIONS.md)
if [ ${#arrows[@]} -eq 0 ]; then
  echo "check-layering: no arrows found in CONVENTIONS.md" >&2
  exit 1
fi

# The folder a path of src/ (or an include path) belongs to: engine/<part>, else its first folder.
folder_of() {
  local p=${1#src/}
  case "$p" in
    engine/*) p=${p#engine/}; folder="engine/${p%%/*}" ;;
    */*) folder=${p%%/*} ;;
    *) folder="" ;;
  esac
}

declare -A reach
reachable() {  # every folder $1 may include, itself included, into reach[$1]
  local from=$1
  [ -z "${reach[$from]+x}" ] || return 0
  local seen=" $from " queue=("$from") a f t
  while [ ${#queue[@]} -gt 0 ]; do
    f=${queue[0]}; queue=("${queue[@]:1}")
    for a in "${arrows[@]}"; do
      [ "${a%% *}" = "$f" ] || continue
      t=${a#* }
      case "$seen" in *" $t "*) ;; *) seen+="$t "; queue+=("$t") ;; esac
    done
  done
  reach[$from]=$seen
}

bad=0
while IFS=: read -r file line text; do
  [[ $text =~ \"([^\"]+)\" ]] || continue
  inc=${BASH_REMATCH[1]}
  [ -e "src/$inc" ] || continue  # a header beside the file, or outside src/
  folder_of "$file"; from=$folder
  folder_of "$inc"; to=$folder
  [ -n "$to" ] && [ "$from" != "$to" ] || continue
  reachable "$from"
  case "${reach[$from]}" in
    *" $to "*) ;;
    *) echo "$file:$line: $from may not include $inc" >&2; bad=1 ;;
  esac
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' -- 'src/*.h' 'src/*.cpp')
if [ $bad -ne 0 ]; then
  echo "check-layering: includes against the arrows of CONVENTIONS.md (\"Layering\")" >&2
  exit 1
fi
echo "check-layering: every include of src/ follows the arrows"
