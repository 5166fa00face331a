#!/bin/sh
# usage: store_kill_test.sh VELMORA_REPLAY SOLUTIONS_DIR
# A five-clear save cut short (only its key index is hurt) is replaced by a
# fresh one at the next start. That start is killed before each system call
# that changes a file, one call at a time (strace injects the SIGKILL); the
# start after it must still hold all five bests.
set -u
replay=$1; solutions=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
for n in 1 2 3 4 5; do
  "$replay" --stage $n --store base.db "$solutions/stage0$n.txt" > /dev/null 2>&1 || { echo "stage $n did not save"; exit 1; }
done
truncate -s 12287 base.db
printf 'frames 1\n' > noop.txt
bests() {
  python3 -c "import sqlite3,sys
try: print(sum(1 for _ in sqlite3.connect(sys.argv[1]).execute(\"SELECT key FROM settings WHERE key LIKE 'scrd%'\")))
except Exception: print(0)" "$1"
}
points=0; losing=0
for call in openat write pwrite64 fsync fdatasync ftruncate rename renameat renameat2 link linkat unlink unlinkat; do
  n=1
  while [ $n -le 200 ]; do
    rm -rf d && mkdir d && cp base.db d/s.db
    strace -f -qq -o /dev/null -e inject=$call:signal=SIGKILL:when=$n "$replay" --store d/s.db noop.txt > /dev/null 2>&1 && break
    points=$((points + 1))
    "$replay" --store d/s.db noop.txt > /dev/null 2>&1
    kept=$(bests d/s.db)
    [ "$kept" = 5 ] || { losing=$((losing + 1)); echo "killed at $call #$n: $kept of 5 bests left"; }
    n=$((n + 1))
  done
done
echo "$losing of $points kill points lost a best"
[ $points -ge 20 ] && [ $losing -eq 0 ]
