#!/usr/bin/env python3
"""A still stage resized, as a player drags the window's edge: what the
window shows afterwards, read from the X server's own framebuffer, must be
the whole room at the new fit. Two references: the picture the program draws
whole at that size when it quits (--shot), and the picture the window showed
when the game started at the size it goes back to.

usage: desktop_resize_test.py VELMORA WORKDIR [--keep-pictures]
"""
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_screen import Screen, differing, read_png_rgb, report, write_png_rgb  # noqa: E402

SETTLE = 1.2  # seconds for a resize (or the start's notice) to be drawn and shown

# Taller, wider and shorter than the window it starts as (550x976 in a
# 1280x1024 screen): a change of height is what used to shift the picture.
SIZES = [(700, 1000), (900, 700), (640, 900)]


def main():
    velmora, work = sys.argv[1], sys.argv[2]
    keep = "--keep-pictures" in sys.argv
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    screen = Screen("1280x1024")
    failures = []
    try:
        for w, h in SIZES:
            name = "%dx%d" % (w, h)
            shot = os.path.join(work, name + "-shot.png")
            log = open(os.path.join(work, name + ".log"), "w")
            game = subprocess.Popen([velmora, "--stage", "1", "--store", os.path.join(work, name + ".db"),
                                     "--shot", shot], env=screen.env(SDL_AUDIODRIVER="dummy"),
                                    stdout=log, stderr=subprocess.STDOUT)
            win = screen.window()
            if not win:
                game.kill()
                failures.append(name + ": no window")
                continue
            time.sleep(2.5 + SETTLE)  # the stage is still once the "F1" notice is gone
            start = screen.geometry(win)
            started = screen.grab(*start)

            screen.xdotool("windowsize", win, str(w), str(h))
            time.sleep(SETTLE)
            resized_at = screen.geometry(win)
            resized = screen.grab(*resized_at)

            screen.xdotool("windowsize", win, str(start[2]), str(start[3]))
            time.sleep(SETTLE)
            back = screen.grab(*screen.geometry(win))

            screen.xdotool("windowsize", win, str(w), str(h))
            time.sleep(SETTLE)
            game.send_signal(signal.SIGTERM)  # SDL's quit: the shot is drawn at the window's size
            game.wait(timeout=20)
            log.close()

            if resized_at[2:] != (w, h):
                failures.append("%s: the window became %dx%d" % (name, *resized_at[2:]))
                continue
            if not os.path.exists(shot):
                failures.append(name + ": no shot written")
                continue
            sw, sh, drawn = read_png_rgb(shot)
            if (sw, sh) != (w, h):
                failures.append("%s: shot is %dx%d" % (name, sw, sh))
                continue
            bad = differing(resized, drawn)
            if bad:
                failures.append("%s: %d pixels shown differ from the room drawn whole at that size" % (name, bad))
                write_png_rgb(os.path.join(work, name + "-shown.png"), w, h, resized)
            bad = differing(back, started)
            if bad:
                failures.append("%s: back at %dx%d, %d pixels differ from the start" % (name, start[2], start[3], bad))
                write_png_rgb(os.path.join(work, name + "-back.png"), start[2], start[3], back)
                write_png_rgb(os.path.join(work, name + "-started.png"), start[2], start[3], started)
            if keep:
                write_png_rgb(os.path.join(work, name + "-shown.png"), w, h, resized)
    finally:
        screen.close()
    return report(failures, "resize: ok (%s)" % ", ".join("%dx%d" % s for s in SIZES))


if __name__ == "__main__":
    sys.exit(main())
