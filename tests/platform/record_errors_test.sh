#!/bin/sh
# --record that cannot write: a full device is said once, with why, and the
# game plays on to its last frame (exit 0); a folder that does not exist is
# refused at start with why, and not as a drawing error.
# usage: record_errors_test.sh VELMORA STORE
velmora=$1
store=$2
run() { SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a "$velmora" --store "$store" "$@" 2>&1; }

out=$(run --frames 30 --record /dev/full); rc=$?
echo "$out"
[ "$rc" -eq 0 ] || { echo "FAIL: --record /dev/full exited $rc"; exit 1; }
n=$(echo "$out" | grep -c 'cannot write the recording /dev/full: No space left on device')
[ "$n" -eq 1 ] || { echo "FAIL: the full device was said $n times"; exit 1; }

out=$(run --frames 2 --record /nonexistent-folder/session.txt); rc=$?
echo "$out"
[ "$rc" -eq 1 ] || { echo "FAIL: a recording in a missing folder exited $rc"; exit 1; }
echo "$out" | grep -q 'velmora: cannot write the recording /nonexistent-folder/session.txt: No such file or directory' ||
  { echo "FAIL: no reason given"; exit 1; }
if echo "$out" | grep -q 'cannot draw'; then echo "FAIL: called a drawing error"; exit 1; fi
echo "ok"
