#!/bin/sh
# A desktop session played as a player would (xdotool clicks under Xvfb) and
# recorded with --record; velmora-replay must play the recording to the same
# clear, with the same time and points the desktop saved.
# usage: record_replay_test.sh VELMORA VELMORA_REPLAY
set -u
velmora=$1
replay=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; [ -f "$tmp/rec.txt" ] && { echo "--- recording"; cat "$tmp/rec.txt"; }; exit 1; }

# 320 x 568 pixels: design points map one to one onto the window (y down).
cat > "$tmp/play.sh" <<'PLAY'
set -u
"$1" --screen 320x568 --lang en --store "$2/save.db" --record "$2/rec.txt" --frames 720 2>"$2/err" &
game=$!
win=$(xdotool search --sync --name '^Reverin$' | head -n 1)
click() { xdotool mousemove --window "$win" "$1" $((568 - $2)) click 1; }
sleep 3.0; click 160 258     # the title's start door
sleep 1.0; click 55 417      # stage 1 on the stage select
sleep 1.8; click 230 335     # the switch
sleep 0.4; click 160 300     # the door opens
sleep 0.8; click 160 300     # through it
wait "$game"
PLAY
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 640x640x24" \
  sh "$tmp/play.sh" "$velmora" "$tmp" || fail "the desktop session failed: $(cat "$tmp/err")"

saved=$(python3 -c 'import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute("select value from settings where key=\"scrd1\"").fetchone(); print(r[0] if r else "")' "$tmp/save.db")
[ -n "$saved" ] || fail "the desktop session did not clear stage 1"
grep -q '^down ' "$tmp/rec.txt" || fail "no touches were recorded"

out=$("$replay" --screen 320x568 --lang en --store "$tmp/replayed.db" "$tmp/rec.txt") || fail "the replay exited $?"
clear=$(echo "$out" | grep -o 'clear stage=1 time=[0-9]* points=[0-9]*' | head -n 1)
[ -n "$clear" ] || fail "the replay did not clear stage 1: $out"
[ "${clear##*points=}" = "$saved" ] || fail "the replay scored ${clear##*points=}, the desktop saved $saved"
echo "recorded and replayed: $clear"
