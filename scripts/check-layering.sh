#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a folder its folder may not reach: the arrows are
# those of CONVENTIONS.md's "Layering" section, followed through other folders. Prints each
# offending include as FILE:LINE.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include, as cmake/Layering.cmake reads the arrows (the build reads them
# there too): reach[FOLDER] is " FOLDER REACHED... ".
declare -A reach
while read -r from rest; do
  reach[$from]=" $from $rest "
done < <(cmake -P cmake/Layering.cmake)
if [ ${#reach[@]} -eq 0 ]; then
  echo "check-layering: no arrows read from CONVENTIONS.md" >&2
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

bad=0
while IFS=: read -r file line text; do
  [[ $text =~ \"([^\"]+)\" ]] || continue
  inc=${BASH_REMATCH[1]}
  [ -e "src/$inc" ] || continue  # a header beside the file, or outside src/
  folder_of "$file"; from=$folder
  folder_of "$inc"; to=$folder
  [ -n "$to" ] && [ "$from" != "$to" ] || continue
  case "${reach[$from]:- $from }" in
    *" $to "*) ;;
    *) echo "$file:$line: $from may not include $inc" >&2; bad=1 ;;
  esac
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' -- 'src/*.h' 'src/*.cpp')
if [ $bad -ne 0 ]; then
  echo "check-layering: includes against the arrows of CONVENTIONS.md (\"Layering\")" >&2
  exit 1
fi
echo "check-layering: every include of src/ follows the arrows"
