#!/bin/sh
# Prints the README's performance tables, every figure beside its reference
# from the same run: every stage headless (velmora_stage_bench, each frame
# timed whole), the whole game's memory in one process
# (velmora_playthrough_bench), drawing beside SDL2's renderer and the raw GLES2 floor
# (quads_bench.py), the desktop program beside SDL2's start-up and idle
# programs under Xvfb (desktop_bench.py), the main thread's wake-ups on a
# still stage and the still select (wake_bench.py), and the browser build beside the
# plain WebGL page in headless Chromium (web_bench.py, when build-web is
# built). Run from the top of the tree after a build:
#   sh bench/table.sh [BUILD_DIR] [WEB_BUILD_DIR]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
web=${2:-$here/build-web}
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)."
echo
"$build/bench/velmora_stage_bench" 2>/dev/null
echo
# The whole game's memory in one process, five fresh runs.
for i in 1 2 3 4 5; do "$build/bench/velmora_playthrough_bench"; done | python3 -c '
import re, statistics, sys
t = sys.stdin.read()
def row(what, xs, unit, limit):
    xs = sorted(xs)
    print("| %s | %s / %s / %s%s | %s |" % (what, xs[0], statistics.median(xs), xs[-1], unit, limit))
print("| the whole game in one process, every frame drawn at 640x1136, 5 runs | min / median / max | limit |")
print("|---|---|---|")
row("peak memory over the title'"'"'s peak", [float(x) for x in re.findall(r"\(\+([0-9.]+) MB\)", t)], " MB", "+6 MB")
shared = [int(x) for x in re.findall(r"GL pictures at the title +([0-9]+)", t)]
most = [int(x) for x in re.findall(r"at most ([0-9]+) at once", t)]
two = [int(x) for x in re.findall(r"in a row brought ([0-9]+)", t)]
row("GL pictures at once over the shared ones (%d)" % shared[0], [m - s for m, s in zip(most, shared)], "", "two stages in a row: %d" % max(two))
row("GL pictures at the end over the shared ones", [int(e) - s for e, s in zip(re.findall(r"GL pictures at the end +([0-9]+)", t), shared)], "", "0")
'
echo
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$here/bench/quads_bench.py" "$build/bench"
echo
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$here/bench/desktop_bench.py" "$build"
echo
xvfb-run -a python3 "$here/bench/wake_bench.py" "$build/velmora"
if [ -f "$web/site/velmora.wasm" ]; then
    echo
    /usr/bin/python3 "$here/bench/web_bench.py" "$web"
fi
