# Sourced by the Xvfb tests: game_window TENTHS sets $win to the game's window,
# waiting up to TENTHS tenths of a second for it to appear (empty if it never does).
game_window() {
  win=""
  for i in $(seq "$1"); do
    win=$(xdotool search --name '^Reverin$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
}
