#!/usr/bin/env python3
"""How long the desktop program lives on after its window is gone: Escape
twice on the title (the player's way out), in an Xvfb of its own, timed from
the second Escape to the window's going and to the process's end, for each
sound driver asked for (a real device's close is what waits longest).
Prints a Markdown table, min / median / max over the runs.

    exit_bench.py BUILD_DIR [RUNS] [DRIVER ...]   (drivers default: dummy disk)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "platform", "desktop"))
from xvfb_screen import Screen  # noqa: E402

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
drivers = sys.argv[3:] or ["dummy", "disk"]
velmora = os.path.join(build, "velmora")


def one(screen, driver, work):
    store = os.path.join(work, "save.db")
    env = {"SDL_AUDIODRIVER": driver, "SDL_DISKAUDIOFILE": os.path.join(work, "audio.raw")}
    p = subprocess.Popen([velmora, "--verbose", "--store", store], env=screen.env(**env),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in p.stderr:
        if "scene TitleScene" in line:
            break
    win = screen.window()
    time.sleep(0.5)
    screen.xdotool("key", "--window", win, "Escape")
    time.sleep(0.3)
    t0 = time.monotonic()
    screen.xdotool("key", "--window", win, "Escape")
    gone = None
    while p.poll() is None:
        if gone is None and not screen.xdotool("search", "--name", "^Reverin$").split():
            gone = time.monotonic() - t0
        time.sleep(0.005)
    ended = time.monotonic() - t0
    p.stderr.close()
    return (gone if gone is not None else ended), ended


def span(xs):
    return "%.3f / %.3f / %.3f" % (min(xs), statistics.median(xs), max(xs))


screen = Screen("1280x1024")
try:
    print("| sound driver | window gone (s) | process ended (s) | ended after the window (s) |")
    print("|---|---|---|---|")
    for driver in drivers:
        rows = []
        for _ in range(runs):
            with tempfile.TemporaryDirectory() as work:
                rows.append(one(screen, driver, work))
        print("| %s | %s | %s | %s |" % (driver, span([g for g, _ in rows]), span([e for _, e in rows]),
                                         span([e - g for g, e in rows])))
finally:
    screen.close()
