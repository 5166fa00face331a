#!/usr/bin/env python3
"""The controls sheet (F1) over stage 1, played with xdotool: clicks on the
switch and the door, keys and a number-key tilt while it shows reach no
stage (no game event in the --verbose log); once F1 has closed it, the same
click on the switch plays its sound. The title, reached with Escape, shows
the "F1 shows the controls" notice again.

usage: desktop_sheet_test.py VELMORA WORKDIR
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_screen import Screen  # noqa: E402

DESIGN_W, DESIGN_H = 320, 568
SWITCH, DOOR = (230, 224), (160, 238)  # stage 1, design points from the top-left


def window_point(geom, p):
    _, _, w, h = geom
    s = min(w / DESIGN_W, h / DESIGN_H)
    return int((w - DESIGN_W * s) / 2 + p[0] * s), int((h - DESIGN_H * s) / 2 + p[1] * s)


def game_events(log_path):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\n") for line in f if line.startswith("velmora: game ")]


def main():
    velmora, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    log_path = os.path.join(work, "log")
    screen = Screen("1280x1024")
    failures = []
    try:
        with open(log_path, "w") as log:
            game = subprocess.Popen([velmora, "--stage", "1", "--verbose", "--store", os.path.join(work, "save.db")],
                                    env=screen.env(SDL_AUDIODRIVER="dummy"), stdout=log, stderr=subprocess.STDOUT)
        win = screen.window()
        if not win:
            game.kill()
            print("FAIL: no window")
            return 1
        time.sleep(2.5)  # the stage's fade is over
        geom = screen.geometry(win)

        def click(p):
            x, y = window_point(geom, p)
            screen.xdotool("mousemove", "--window", win, str(x), str(y), "click", "1")
            time.sleep(0.4)

        before = len(game_events(log_path))
        screen.xdotool("key", "--window", win, "F1")
        time.sleep(0.3)
        for p in (SWITCH, DOOR, SWITCH, DOOR):
            click(p)
        for k in ("h", "6", "f", "0"):
            screen.xdotool("key", "--window", win, k)
        time.sleep(0.5)
        through = game_events(log_path)[before:]
        if through:
            failures.append("the open sheet let through: " + "; ".join(through))

        screen.xdotool("key", "--window", win, "F1")
        time.sleep(0.3)
        click(SWITCH)
        time.sleep(0.3)
        after = game_events(log_path)[before + len(through):]
        if not any("sound se_kacha" in e for e in after):
            failures.append("with the sheet closed the switch did not answer: " + "; ".join(after))

        screen.xdotool("key", "--window", win, "Escape")  # the stage's back: to the title
        time.sleep(2.0)
        game.terminate()
        game.wait(timeout=20)
    finally:
        screen.close()
    with open(log_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    title = text.find("scene TitleScene")
    if title < 0:
        failures.append("Escape did not lead to the title")
    elif "notice on the title: F1 shows the controls" not in text[title:]:
        failures.append("the title showed no controls notice")
    for f in failures:
        print("FAIL:", f)
    if failures:
        print(text[-3000:])
        return 1
    print("controls sheet: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
