#!/bin/sh
# --record that cannot write: a file that may not grow (as on a full disk) is
# said once, with why, and the game plays on to its last frame (exit 0); a
# folder that does not exist, a pipe (even one nobody reads) and the save file
# itself are refused at start with why, and the save is left as it was; a
# reader of stderr that leaves ends nothing.
# usage: record_errors_test.sh VELMORA STORE
velmora=$1
store=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() { SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a "$velmora" --store "$store" "$@" 2>&1; }

# No file may grow past 0 bytes in the game (the save's writes fail too and are said).
out=$(SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a sh -c \
  'ulimit -f 0; exec "$0" --store "$1" --frames 30 --record "$2"' "$velmora" "$work/limited.db" "$work/big.txt" 2>&1); rc=$?
echo "$out"
[ "$rc" -eq 0 ] || { echo "FAIL: --record past the file-size limit exited $rc"; exit 1; }
n=$(echo "$out" | grep -c "cannot write the recording $work/big.txt: File too large; the game goes on unrecorded")
[ "$n" -eq 1 ] || { echo "FAIL: the failed write was said $n times"; exit 1; }

refused() {  # TARGET REASON
  out=$(run --frames 2 --record "$1"); rc=$?
  echo "$out"
  [ "$rc" -eq 1 ] || { echo "FAIL: --record $1 exited $rc"; exit 1; }
  echo "$out" | grep -qF "velmora: cannot write the recording $1: $2" || { echo "FAIL: no reason given for $1"; exit 1; }
  if echo "$out" | grep -q 'cannot draw'; then echo "FAIL: called a drawing error"; exit 1; fi
}
refused /nonexistent-folder/session.txt 'No such file or directory'
mkfifo "$work/fifo"
refused "$work/fifo" 'it is not a regular file'
run --frames 2 > /dev/null  # a save with something in it
before=$(cksum < "$store")
refused "$store" 'it is the save file'
[ "$(cksum < "$store")" = "$before" ] || { echo "FAIL: the save was changed"; exit 1; }

# stderr into a pipe whose reader leaves after one byte: the game still ends well.
# The title comes after 2.1 s and is said after the reader left.
{ SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a "$velmora" --store "$store" --verbose \
    --frames 200 2>&1 > /dev/null; echo $? > "$work/rc"; } | head -c 1 > /dev/null
[ "$(cat "$work/rc")" = 0 ] || { echo "FAIL: with its reader gone the game exited $(cat "$work/rc")"; exit 1; }
echo "ok"
