#!/bin/sh
# The shipped walkthrough in headless Chromium, served from 127.0.0.1: every
# page loads, every picture decodes, no link is dead. Also writes screenshots
# of the English index and a stage page into OUT for looking at.
# usage: chromium_test.sh WALKTHROUGH_DIR OUT_DIR
set -u
pages=$1
out=$2
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIP: no chromium on PATH (apt-get install chromium)"
  exit 0
fi
tmp=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$out"
# Laid out as they ship: the pages beside the game's icons, which they link.
mkdir -p "$tmp/site"
cp -r "$pages" "$tmp/site/walkthrough"
[ -d "$pages/../icons" ] && cp -r "$pages/../icons" "$tmp/site/icons"
cp "$(dirname "$0")/check.html" "$tmp/site/walkthrough/check.html"

python3 -u -m http.server --bind 127.0.0.1 0 --directory "$tmp/site" >"$tmp/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$tmp/server.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the page server did not start: $(cat "$tmp/server.log")"; exit 1; }
base="http://127.0.0.1:$port/walkthrough"

# Chromium will not run as root without its sandbox turned off.
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
run() {
  "$browser" --headless --disable-gpu $sandbox --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$tmp/profile" "$@" 2>>"$tmp/chromium.log"
}

result=$(run --virtual-time-budget=120000 --dump-dom "$base/check.html" |
  awk '/<pre id="out">/ { p = 1 } p { print } p && /<\/pre>/ { exit }')
echo "$result"
echo "$result" | grep -q "RESULT ok" || { echo "FAIL: the walkthrough does not load cleanly"; tail -5 "$tmp/chromium.log"; exit 1; }

run --window-size=900,1200 --screenshot="$out/walkthrough_index.png" "$base/en/index.html" >/dev/null
run --window-size=700,1600 --screenshot="$out/walkthrough_stage.png" "$base/ja/stage12.html" >/dev/null
[ -s "$out/walkthrough_index.png" ] && [ -s "$out/walkthrough_stage.png" ] || { echo "FAIL: no screenshots"; exit 1; }
echo "screenshots in $out"
