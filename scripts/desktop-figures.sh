#!/bin/sh
# desktop-figures.sh [-n RUNS] [BUILD]: the desktop game's five figures on this machine, in the real
# window under an X server of its own (Xvfb, so OpenGL is Mesa's software rasteriser), each over RUNS
# runs (default 5) with min / median / max:
#   - start: exec to the first frame in which any pixel of the window is not black, read from the X
#     server's frame buffer (Xvfb -fbdir) every 2 ms;
#   - cascade CPU: user + system time from /proc over 10 s, from 5 s after exec, while level 2 plays
#     the moves of desktop-figures-moves.script (crashes, falls and cascades);
#   - idle CPU: the same while level 2 waits for input (with the music at its first-start volume, and
#     again with the music off);
#   - peak RSS: VmHWM at the end of the idle measure;
#   - installed size: du of a `cmake --install --strip` prefix (once: it does not vary), the files
#     a package ships.
# BUILD (default build/) is a built tree with its own assets. Not part of CI: it takes RUNS × 50 s.
set -eu
runs=5
if [ "${1:-}" = "-n" ]; then
    runs=$2
    shift 2
fi
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
SDL_AUDIODRIVER=dummy exec python3 - "$build/stonewright" "$here/desktop-figures-moves.script" "$runs" \
    "$tmp" "$prefix" <<'PYTHON'
import os, signal, statistics, struct, subprocess, sys, tempfile, time

game, moves, runs, tmp, prefix = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
fbdir = os.path.join(tmp, "fb")
os.makedirs(fbdir)
# A black root window and no window manager: the only non-black pixels are the game's.
rd, wr = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wr), "-screen", "0", "800x800x24", "-br", "-nolisten",
                         "tcp", "-fbdir", fbdir], pass_fds=[wr], stderr=subprocess.DEVNULL)
os.close(wr)
display = os.read(rd, 16).decode().strip()
env = dict(os.environ, DISPLAY=":" + display)
fb = os.path.join(fbdir, "Xvfb_screen0")

def pixels():
    with open(fb, "rb") as f:
        data = f.read()
    header_size, = struct.unpack(">I", data[0:4])
    ncolors, = struct.unpack(">I", data[76:80])
    return data[header_size + 12 * ncolors:]

# The stored volumes with the music off (floats are kept as their bits in hexadecimal).
MUSIC_OFF = """<?xml version="1.0"?>
<settings>
  <float key="soundFxVol" value="3f666666" />
  <float key="soundMusicVol" value="00000000" />
</settings>
"""

def start(args, settings=None):
    data = tempfile.mkdtemp(dir=tmp)
    if settings:
        with open(os.path.join(data, "Settings.xml"), "w") as f:
            f.write(settings)
    return subprocess.Popen([game, "--clock", "1000", "--data-dir", data] + args, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def stop(p):
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()

def first_content():
    black = bytes(len(pixels()))
    t0 = time.monotonic()
    p = start([])
    while pixels() == black:
        if time.monotonic() - t0 > 30 or p.poll() is not None:
            stop(p)
            return float("nan")
        time.sleep(0.002)
    ms = (time.monotonic() - t0) * 1000
    stop(p)
    time.sleep(0.3)  # the window gone, the frame buffer black again
    return ms

def cpu_ticks(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def cpu_share(args, settings=None):
    """Share of one core over 10 s from 5 s after exec, and the peak RSS in MiB at the end."""
    p = start(args, settings)
    time.sleep(5)
    t0 = cpu_ticks(p.pid)
    time.sleep(10)
    t1 = cpu_ticks(p.pid)
    hwm = 0
    for line in open("/proc/%d/status" % p.pid):
        if line.startswith("VmHWM:"):
            hwm = int(line.split()[1]) / 1024
    stop(p)
    return (t1 - t0) * 100.0 / os.sysconf("SC_CLK_TCK") / 10, hwm

figures = {"start": [], "cascade": [], "idle": [], "quiet": [], "rss": []}
for _ in range(runs):
    figures["start"].append(first_content())
    figures["cascade"].append(cpu_share(["--start-level", "2", "--script", moves])[0])
    idle, rss = cpu_share(["--start-level", "2"])
    figures["idle"].append(idle)
    figures["rss"].append(rss)
    figures["quiet"].append(cpu_share(["--start-level", "2"], MUSIC_OFF)[0])
xvfb.terminate()

def row(name, values, unit, fmt):
    v = sorted(values)
    print("%-42s %s / %s / %s %s" % (name, fmt % v[0], fmt % statistics.median(v), fmt % v[-1], unit))

print("figure (min / median / max over %d runs; load %s)" % (runs, open("/proc/loadavg").read().split()[0]))
row("exec -> first non-black window content", figures["start"], "ms", "%.0f")
row("CPU while a cascade animates", figures["cascade"], "% of a core", "%.1f")
row("CPU while a stage waits for input", figures["idle"], "% of a core", "%.1f")
row("  the same with the music off", figures["quiet"], "% of a core", "%.1f")
row("peak resident memory at an idle stage", figures["rss"], "MiB", "%.1f")
size = subprocess.run(["du", "-sk", prefix], capture_output=True, text=True).stdout.split()[0]
print("%-42s %.1f MB (%s KiB)" % ("installed size (du of the prefix)", int(size) * 1024 / 1e6, size))
PYTHON
