#!/bin/sh
# Takes the metadata's screenshots with the replay tool: the title, stage 1
# and its result panel, on the tall screen in English, from a fresh save.
# usage: make.sh VELMORA_REPLAY OUT_DIR
set -e
replay=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
rm -f "$out/title.db" "$out/stage.db"
"$replay" --lang en --screen 640x1136 --store "$out/title.db" --shots "$out" "$here/title.txt" >/dev/null
"$replay" --stage 1 --lang en --screen 640x1136 --store "$out/stage.db" --shots "$out" "$here/stage.txt" >/dev/null
rm -f "$out/title.db" "$out/stage.db"
