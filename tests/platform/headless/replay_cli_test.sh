#!/bin/sh
# The replay tool's command-line contract: the log, script errors, exit codes, shots.
set -u
tool="$1"
solutions="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A solution prints the dispatch at frame 0, the clear and the end line.
out=$("$tool" --stage 1 "$solutions/stage01.txt") || fail "stage 1 solution exited $?"
echo "$out" | grep -qx '0 sound se_switch' || fail "no button sound at frame 0: $out"
echo "$out" | grep -qx '0 fade 1 GameScene1' || fail "no fade line: $out"
echo "$out" | grep -q '^[0-9]* clear stage=1 time=[0-9]* points=[0-9]* rank=[0-3] best=new$' || fail "no clear line: $out"
echo "$out" | tail -n 1 | grep -q '^[0-9]* end$' || fail "last line is not end: $out"

# Script errors exit 2 before anything runs, naming the file and line.
check_bad() {
  printf '%b' "$1" > "$tmp/bad.txt"
  out=$("$tool" "$tmp/bad.txt" 2>"$tmp/err"); rc=$?
  [ "$rc" -eq 2 ] || fail "bad script ($1) exited $rc"
  grep -q "^velmora-replay: $tmp/bad.txt:$2: " "$tmp/err" || fail "error does not name line $2: $(cat "$tmp/err")"
  [ -z "$out" ] || fail "a bad script ran: $out"
}
check_bad 'frames 1\njump 3\n' 2
check_bad '# comment\n\ntap 1\n' 3
check_bad 'wait x\n' 1
check_bad 'down 0 1\n' 1
check_bad 'frames 1.5\n' 1
check_bad 'shot ../escape\n' 1
check_bad 'frames 0x3C\n' 1
check_bad 'frames 1\nshot x\0y\n' 2
check_bad 'wait 35791395\n' 1
check_bad "frames 1\nshot $(printf '%0252d' 0)\n" 2
# The bad line's raw bytes never reach the terminal.
check_bad 'frames 1\njump\033]0;owned\007\n' 2
grep -q "$(printf '\033')" "$tmp/err" && fail "raw escape byte echoed: $(od -c "$tmp/err")"
grep -q 'control byte \\x1b' "$tmp/err" || fail "control byte not shown escaped: $(cat "$tmp/err")"

# Standard input works and the log starts with the loading scene.
out=$(printf 'frames 2\n' | "$tool" -) || fail "stdin script exited $?"
echo "$out" | grep -qx '0 scene StartScene' || fail "launch does not show the loading scene: $out"

# Options are checked.
"$tool" --screen 12 "$solutions/stage01.txt" >/dev/null 2>&1; [ $? -eq 2 ] || fail "bad --screen accepted"
# Only a stage has a scene: 0, 52 and -1 are refused, not played as an empty room.
for n in 0 52 -1; do
  err=$("$tool" --stage $n "$solutions/stage01.txt" 2>&1 >/dev/null); [ $? -eq 2 ] || fail "--stage $n accepted"
  echo "$err" | grep -q "stage number from 1 to 50, not $n" || fail "--stage $n: no reason: $err"
done
"$tool" "$tmp/missing.txt" >/dev/null 2>&1; [ $? -eq 1 ] || fail "missing script is not exit 1"
# A folder is not an empty script.
out=$("$tool" "$tmp" 2>"$tmp/err"); rc=$?
[ "$rc" -eq 1 ] || fail "a folder as SCRIPT exited $rc: $out"
[ -z "$out" ] && grep -q "cannot read $tmp: " "$tmp/err" || fail "a folder as SCRIPT: $out $(cat "$tmp/err")"
out=$("$tool" - < "$tmp" 2>"$tmp/err"); rc=$?
[ "$rc" -eq 1 ] || fail "a folder on standard input exited $rc: $out"
# A folder as the store is refused and left as it was, not moved aside.
mkdir -p "$tmp/store.db/kept"
out=$(printf 'frames 1\n' | "$tool" --store "$tmp/store.db" - 2>"$tmp/err"); rc=$?
[ "$rc" -eq 1 ] && [ -d "$tmp/store.db/kept" ] && [ ! -e "$tmp/store.db.corrupt" ] \
  && grep -q "not a regular file" "$tmp/err" || fail "a folder as --store: exit $rc $(cat "$tmp/err")"
# A number that underflows is still a number.
printf 'wait 1e-308\nframes 1\n' | "$tool" - >/dev/null || fail "wait 1e-308 refused"

# show answers with the node line.
out=$(printf 'wait 1.1\nshow 1\nshow 77\n' | "$tool" --stage 1 -) || fail "show script exited $?"
echo "$out" | grep -qx '[0-9]* node 1 x=100 y=205 sx=1 sy=1 rot=0 opacity=0 visible=0' || fail "show 1: $out"
echo "$out" | grep -qx '[0-9]* node 77 none' || fail "show 77: $out"

# A shot writes a PNG (when the machine can draw off-screen).
if out=$(printf 'wait 1.1\nshot start\n' | "$tool" --stage 1 --shots "$tmp" - 2>"$tmp/err"); then
  head -c 8 "$tmp/start.png" | od -An -c | grep -q 'P   N   G' || fail "shot is not a PNG"
else
  grep -q 'cannot write' "$tmp/err" || fail "shot failed without saying why: $(cat "$tmp/err")"
  echo "note: no off-screen drawing here: $(cat "$tmp/err")"
fi
echo "replay CLI ok"
