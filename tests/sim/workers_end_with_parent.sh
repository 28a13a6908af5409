#!/bin/sh
# kill -9 of the simulator must not leave its --jobs workers playing on, re-parented and busy.
# Usage: workers_end_with_parent.sh SIMULATOR
sim=$1
"$sim" --games 100000000 --jobs 3 >/dev/null &
parent=$!
# The processes whose parent is $1 (field 4 of /proc/PID/stat; the name field has no spaces here).
children() { awk -v p="$1" '$4 == p { print $1 }' /proc/[0-9]*/stat 2>/dev/null; }
# Alive: the process exists and is neither a zombie nor dead.
alive() { [ -r "/proc/$1/stat" ] && ! awk '{ exit !($3 == "Z" || $3 == "X") }' "/proc/$1/stat" 2>/dev/null; }
workers=""
for _ in $(seq 200); do
  workers=$(children "$parent")
  [ "$(echo "$workers" | wc -w)" -eq 3 ] && break
  sleep 0.05
done
if [ "$(echo "$workers" | wc -w)" -ne 3 ]; then
  echo "the workers did not start: '$workers'"; kill -9 "$parent" $workers 2>/dev/null; exit 1
fi
kill -9 "$parent"
for _ in $(seq 200); do
  left=""
  for w in $workers; do alive "$w" && left="$left $w"; done
  [ -z "$left" ] && exit 0
  sleep 0.05
done
echo "workers still running 10 s after their parent was killed:$left"
kill -9 $left 2>/dev/null
exit 1
