#!/bin/sh
# Prints the README's performance tables: every stage headless (one run of
# velmora_stage_bench), then the desktop program beside the plain SDL2 + GLES2
# program under Xvfb. Run from the top of the tree after a build:
#   sh bench/table.sh [BUILD_DIR]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
"$build/bench/velmora_stage_bench" 2>/dev/null
echo
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$here/bench/desktop_bench.py" "$build/velmora" "$build/bench/plain_gles"
