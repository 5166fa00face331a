#!/usr/bin/env python3
"""A still screen sleeps, and what the player does still lands at once:
stage 1 after its fade, the same paused (P) and the stage select (by the
home button and the title's door) each keep the main thread to a few wake-ups a second (its
voluntary context switches; awake it would be 60), and a click on the
switch, P, the home button and the door are answered at once (--verbose
log). The bound is loose on purpose (at most 5 a second): this checks that
the loop sleeps, bench/wake_bench.py measures how well.

usage: desktop_still_test.py VELMORA WORKDIR
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_screen import Screen  # noqa: E402

# Design points from the top-left of a 320x568 window: stage 1's switch and
# home button, the title's door.
SWITCH, HOME, DOOR = (230, 224), (24, 24), (155, 310)
SPAN, MOST_A_SECOND = 4.0, 5


def switches(pid):
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        return next(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches:"))


def main():
    velmora, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    log_path = os.path.join(work, "log")
    screen = Screen("640x640")
    failures = []
    game = None
    try:
        with open(log_path, "w") as log:
            game = subprocess.Popen([velmora, "--stage", "1", "--screen", "320x568", "--verbose", "--store",
                                     os.path.join(work, "save.db")],
                                    env=screen.env(SDL_AUDIODRIVER="dummy"), stdout=log, stderr=subprocess.STDOUT)
        win = screen.window()
        if not win:
            print("FAIL: no window")
            return 1

        def log_lines():
            with open(log_path, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()

        def answered(what, seconds=0.5):
            """Waits for a log line containing `what`, new since the last call."""
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                if any(what in l for l in log_lines()[answered.seen:]):
                    answered.seen = len(log_lines())
                    return True
                time.sleep(0.02)
            failures.append("no '%s' within %.1f s" % (what, seconds))
            return False
        answered.seen = 0

        def still(name):
            a = switches(game.pid)
            time.sleep(SPAN)
            rate = (switches(game.pid) - a) / SPAN
            print("%s: the main thread woke %.1f times a second" % (name, rate))
            if rate > MOST_A_SECOND:
                failures.append("%s: %.1f wake-ups a second (at most %d)" % (name, rate, MOST_A_SECOND))

        def click(p):
            screen.xdotool("mousemove", "--window", win, str(p[0]), str(p[1]), "click", "1")

        time.sleep(3.5)  # the fade, then the controls notice gone
        still("stage 1 sitting still")
        click(SWITCH)
        answered("sound se_kacha")
        time.sleep(1.0)  # the switch's mark fades out
        still("stage 1, the switch on")
        screen.xdotool("key", "--window", win, "p")
        answered("velmora: background")
        still("stage 1 paused")
        screen.xdotool("key", "--window", win, "p")
        answered("velmora: foreground")
        click(HOME)
        answered("scene TitleScene", 1.0)
        time.sleep(0.5)
        click(DOOR)
        answered("scene SelectStageScene", 1.0)
        time.sleep(2.0)  # the title's notice goes meanwhile
        still("the stage select sitting still")
    finally:
        if game:
            game.terminate()
            game.wait()
        screen.close()
    for f in failures:
        print("FAIL: " + f)
    if failures:
        print("--- log")
        print(open(log_path, encoding="utf-8", errors="replace").read())
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
