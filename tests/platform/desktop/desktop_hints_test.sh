#!/bin/sh
# The desktop program under Xvfb, played with xdotool: H and the hint button
# in stage 1 show its walkthrough steps one at a time, in English on the tall
# screen and in Japanese on the short one, and no press on the button reaches
# the game (the --record script holds no touch there, and the stage still
# clears by the room's own clicks); then stage 48 and stage 16 cleared with
# the number keys as the only tilt, and stage 48's recording replayed to the
# same clear. It follows the game through --verbose ("velmora: hint ...",
# "velmora: game FRAME EVENT"), not through pixels.
# usage: desktop_hints_test.sh VELMORA VELMORA_REPLAY SOLUTIONS WORKDIR   (run inside xvfb-run)
set -u
. "$(dirname "$0")/game_window.sh"
velmora=$1
replay=$2
solutions=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
log=""
fail() { echo "FAIL: $*"; [ -n "$log" ] && tail -40 "$log"; exit 1; }

# start NAME SCREEN(WxH, one pixel a point) LANG STAGE: the game, its window and its log.
start() {
  log="$work/$1.log"
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$velmora" --screen "$2" --lang "$3" --stage "$4" --verbose \
    --store "$work/$1.db" --record "$work/$1.rec" --frames 5400 >"$log" 2>&1 &
  pid=$!
  game_window 100
  [ -n "$win" ] || fail "$1: no window"
  height=${2#*x}
  wait_for "game [0-9]* scene GameScene$4\$" 10
  xdotool windowfocus --sync "$win" 2>/dev/null
  sleep 0.1
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# wait_for PATTERN SECONDS: a line of the log.
wait_for() {
  n=$(( $2 * 20 ))
  while [ "$n" -gt 0 ]; do
    grep -q -- "$1" "$log" && return 0
    sleep 0.05
    n=$((n - 1))
  done
  fail "no '$1' in the log after $2 s"
}

count() { grep -c -- "$1" "$log"; }

# Design points (y up) to the window's pixels (y down): the window is the surface, one pixel a point.
click() { xdotool mousemove --window "$win" "$1" $((height - $2)) click "${3:-1}"; }
key() { xdotool key --window "$win" "$1"; }

step_text() {  # the #> line of step $2 of stage 1 in language $1, as the overlay shows it
  grep "^#> $1:" "$solutions/stage01.txt" | sed -n "$2p" | sed "s/^#> $1: *//; s/ *\$//"
}

hints_in() {  # LANG SCREEN
  start "hints-$1" "$2" "$1" 1
  key h
  wait_for "^velmora: hint stage 1 step 1 of 2: $(step_text "$1" 1)\$" 5
  key h
  wait_for "^velmora: hint stage 1 step 2 of 2: $(step_text "$1" 2)\$" 5
  click 46 20          # the hint button, after the last step: closed
  wait_for "^velmora: hint closed\$" 5
  click 20 10          # its corner: the first step again
  wait_for "^velmora: hint stage 1 step 1 of 2" 5
  click 160 300        # on the panel, over the door: the next step, not the door
  wait_for "^velmora: hint stage 1 step 2 of 2" 5
  click 300 416        # the close box
  [ "$(count '^velmora: hint closed$')" -eq 2 ] || { sleep 0.5; [ "$(count '^velmora: hint closed$')" -eq 2 ]; } ||
    fail "$1: the close box did not close the hint"
  sleep 0.3
  grep -q "game [0-9]* sound se_don" "$log" && fail "$1: a click on the hint's panel knocked on the door"
  click 220 330        # the switch: the room hears the mouse again
  sleep 0.3
  click 160 300        # the door opens
  sleep 0.6
  click 160 300        # through it
  wait_for "game [0-9]* clear stage=1 " 5
  stop
  # The recording holds the room's three clicks only: the hint's five reached no stage.
  downs=$(grep -c '^down ' "$work/hints-$1.rec")
  [ "$downs" -eq 3 ] || { cat "$work/hints-$1.rec"; fail "$1: $downs touches recorded, not the room's 3"; }
  echo "hints in $1 on $2: ok"
}

hints_in en 320x568
hints_in ja 320x480

# Stage 48: the lit arrow swaps every 60 frames (each swap plays se_switch);
# follow it with 6 and 4 until the bar is full (se_kacha).
start stage48 320x568 en 48
swaps=$(count "game [0-9]* sound se_switch")
side=6
key 6
end=$(( $(date +%s) + 40 ))
while ! grep -q "game [0-9]* sound se_kacha" "$log"; do
  [ "$(date +%s)" -lt "$end" ] || fail "stage 48: the bar never filled"
  now=$(count "game [0-9]* sound se_switch")
  if [ "$now" != "$swaps" ]; then
    swaps=$now
    if [ "$side" = 6 ]; then side=4; else side=6; fi
    key "$side"
  fi
  sleep 0.01
done
key 5
sleep 0.2
click 160 300
sleep 0.6
click 160 300
wait_for "game [0-9]* clear stage=48 " 5
stop
grep -q '^accel 0.96' "$work/stage48.rec" && grep -q '^accel -0.96' "$work/stage48.rec" ||
  fail "stage 48: the number keys' tilt is not in the recording"
saved=$(grep -o 'clear stage=48 time=[0-9]* points=[0-9]*' "$log" | head -1)
replayed=$("$replay" --screen 320x568 --lang en --stage 48 --store "$work/stage48-replayed.db" "$work/stage48.rec" |
  grep -o 'clear stage=48 time=[0-9]* points=[0-9]*' | head -1)
[ "$replayed" = "$saved" ] || fail "stage 48: the recording replays to '$replayed', the desktop made '$saved'"
echo "stage 48 by the number keys: ok ($saved, replayed alike)"

# Stage 16: keypad 4 brings the right panel in; a pinned finger (right
# click) holds it while keypad 6 brings the left one in.
start stage16 320x480 en 16
key KP_4
sleep 1.5
click 190 300 3        # pin a finger on the right panel
sleep 0.2
key KP_6
wait_for "game [0-9]* sound se_kacha" 5
click 190 300 3        # lift the pin
key KP_5
sleep 0.2
click 160 300
sleep 0.6
click 160 300
wait_for "game [0-9]* clear stage=16 " 5
stop
echo "stage 16 by the keypad: ok ($(grep -o 'clear stage=16 time=[0-9]*' "$log"))"
