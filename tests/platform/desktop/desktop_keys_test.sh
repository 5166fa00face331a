#!/bin/sh
# The desktop program under Xvfb, played with xdotool (no window manager):
# F11 and Alt+Enter switch fullscreen and back with the show-all fit, losing
# focus pauses the game, --lang ja is told, and a browser command that fails
# (a stand-in xdg-open on PATH) gives a notice naming the page.
# usage: desktop_keys_test.sh VELMORA WORKDIR   (run inside xvfb-run)
set -u
. "$(dirname "$0")/game_window.sh"
velmora=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
fail() { echo "FAIL: $*"; cat "$work/log" 2>/dev/null; exit 1; }

PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy "$velmora" --lang ja --verbose --frames 600 \
  --store "$work/save.db" >"$work/log" 2>&1 &
pid=$!
game_window 50
[ -n "$win" ] || fail "no window"
sleep 2.5   # the loading scene hands over to the title at 2.1 s

size() { xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}'; }
windowed=$(size)
xdotool key --window "$win" F11; sleep 1
full=$(size)
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
[ "$full" = "$screen" ] || fail "F11: window $full, screen $screen"
xdotool key --window "$win" alt+Return; sleep 1
[ "$(size)" = "$windowed" ] || fail "Alt+Enter: window $(size), was $windowed"

# Focus to the root window: the game goes to the background, and back.
xdotool windowfocus --sync "$win"; sleep 0.3
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -1)" 2>/dev/null ||
  xdotool windowfocus 0x1 2>/dev/null
sleep 0.5
xdotool windowfocus --sync "$win"; sleep 0.5

# The walkthrough button of the Japanese title, at design (80, 93) of 320 x 568.
geom=$(size)
w=${geom%x*}; h=${geom#*x}
xdotool mousemove --window "$win" $((80 * w / 320)) $(((568 - 93) * h / 568)) click 1
sleep 1.5
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

grep -q "language ja" "$work/log" || fail "not in Japanese"
grep -q "^velmora: fullscreen$" "$work/log" || fail "no fullscreen"
grep -q "drawable ${screen}, frame scale" "$work/log" || fail "fullscreen not drawn at the screen's size"
grep -q "^velmora: window$" "$work/log" || fail "no way back"
grep -q "^velmora: background$" "$work/log" || fail "focus loss did not pause"
grep -q "^velmora: foreground$" "$work/log" || fail "focus did not come back"
grep -q 'cannot open "file://.*walkthrough/ja/index.html": xdg-open exited with status 3' "$work/log" ||
  fail "the failing browser was not told"
echo "desktop keys: ok ($windowed, fullscreen $full)"
