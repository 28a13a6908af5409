#!/bin/sh
# idle-cpu.sh [GAME]: the processor share of a stage waiting for input in the real desktop window,
# under an X server of its own (xvfb-run). The game starts straight into level 2 from a fixed clock
# and is left alone; from 5 s in (the stage waits for input from about 3 s on) its user and system
# time over 10 s of wall time are read from /proc. Prints the share of one core.
set -eu
game=${1:-build/stonewright}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/measure.sh" <<'MEASURE'
#!/bin/sh
"$@" &
pid=$!
sleep 5
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep 10
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
hz=$(getconf CLK_TCK)
echo "idle stage in the window: $(( (t1 - t0) * 1000 / hz / 10 / 10 )).$(( (t1 - t0) * 1000 / hz / 10 % 10 )) % of one core"
wait $pid
MEASURE
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" sh "$data/measure.sh" \
    "$game" --start-level 2 --clock 1000 --frames 1000 --data-dir "$data/data"
