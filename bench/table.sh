#!/bin/sh
# Prints the README's performance tables, every figure beside its reference
# from the same run: every stage headless (velmora_stage_bench, each frame
# timed whole), drawing beside SDL2's renderer and the raw GLES2 floor
# (quads_bench.py), the desktop program beside SDL2's start-up and idle
# programs under Xvfb (desktop_bench.py), and the browser build beside the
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
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$here/bench/quads_bench.py" "$build/bench"
echo
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$here/bench/desktop_bench.py" "$build"
if [ -f "$web/velmora.wasm" ]; then
    echo
    /usr/bin/python3 "$here/bench/web_bench.py" "$web"
fi
