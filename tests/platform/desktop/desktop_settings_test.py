#!/usr/bin/env python3
"""The settings panel as a player uses it, with xdotool under Xvfb:
- sound off: stage 1's switch still plays its effect (in the --verbose log)
  while SDL's disk audio driver writes only silence, or nothing (with sound
  off no effect opens the device); with sound on the same
  click is heard; the choice is kept at the next start;
- 日本語: the game starts again at the title in Japanese, and starts in
  Japanese next time (no --lang given);
- reset progress: nothing is emptied by the first press or by Cancel; after
  the confirmation the save holds no best, and the select shows exactly what
  a new save's select shows (stage 1 open, total 0).

usage: desktop_settings_test.py VELMORA VELMORA-REPLAY SOLUTIONS WORKDIR
"""
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_screen import Screen, differing, read_png_rgb, report  # noqa: E402

DESIGN_W, DESIGN_H = 320, 568
SWITCH = (230, 224)  # stage 1, from the top-left
TITLE_START = (160, 300)
# The panel's controls, from the top-left (the panel lays them out from the bottom).
SOUND, JAPANESE, RESET, RESET_YES, RESET_NO = (224, 223), (262, 311), (224, 399), (94, 351), (226, 351)

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


class Game:
    def __init__(self, screen, velmora, work, name, args, env=None):
        self.screen, self.log_path = screen, os.path.join(work, name + ".log")
        with open(self.log_path, "w") as log:
            self.proc = subprocess.Popen([velmora, "--verbose", *args], env=screen.env(**(env or {})), stdout=log,
                                         stderr=subprocess.STDOUT)
        self.win = screen.window()
        if not self.win:
            self.proc.kill()
            raise SystemExit("FAIL: %s: no window" % name)
        self.geom = screen.geometry(self.win)

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_for(self, text, seconds=15):
        for _ in range(int(seconds * 10)):
            if text in self.log():
                return True
            time.sleep(0.1)
        return False

    def click(self, p, pause=0.4):
        _, _, w, h = self.geom
        s = min(w / DESIGN_W, h / DESIGN_H)
        x, y = int((w - DESIGN_W * s) / 2 + p[0] * s), int((h - DESIGN_H * s) / 2 + p[1] * s)
        self.screen.xdotool("mousemove", "--window", self.win, str(x), str(y), "click", "1")
        time.sleep(pause)

    def key(self, k, pause=0.3):
        self.screen.xdotool("key", "--window", self.win, k)
        time.sleep(pause)

    def quit(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(timeout=20)
        return self.log()


def sound(screen, velmora, work):
    disk = {"SDL_AUDIODRIVER": "disk"}
    store = os.path.join(work, "sound.db")

    def click_switch(name, mute_first=False):
        raw = os.path.join(work, name + ".raw")
        g = Game(screen, velmora, work, name, ["--stage", "1", "--store", store], dict(disk, SDL_DISKAUDIOFILE=raw))
        g.wait_for("scene GameScene1")
        time.sleep(1.0)
        if mute_first:
            g.key("s")
            g.click(SOUND)
            g.key("Escape")
        g.click(SWITCH, 1.5)
        log = g.quit()
        check("sound se_kacha" in log, name + ": the switch played no effect")
        # Sound off may open no device at all: then the disk driver has no file.
        data = b""
        if os.path.exists(raw):
            with open(raw, "rb") as f:
                data = f.read()
        return log, data

    _, heard = click_switch("sound-on")
    check(len(heard) > 0, "sound on: the disk driver wrote nothing")
    check(any(heard), "sound on: the switch's effect was silent")
    log, _ = click_switch("muting", mute_first=True)
    check("sound off, volume" in log, "muting: the panel did not turn the sound off")
    # The next start is silent from its first sample (the stage's own start
    # sound included), its effects still played and logged.
    log, heard = click_switch("sound-off")
    check("sound off, volume" in log, "sound off was not kept for the next start")
    check(not any(heard), "sound off: the disk driver's output is not silent")


def language(screen, velmora, work):
    store = os.path.join(work, "language.db")
    env = {"SDL_AUDIODRIVER": "dummy", "LANG": "C", "LC_ALL": "", "LC_MESSAGES": ""}
    g = Game(screen, velmora, work, "language", ["--store", store], env)
    check(g.wait_for("scene TitleScene"), "language: no title")
    time.sleep(0.5)
    g.key("s")
    g.click(JAPANESE, 1.0)
    log = g.quit()
    switched = log.find("language ja; the game starts again at the title")
    check(switched >= 0, "日本語 did not switch the language")
    check(log.find("scene TitleScene", switched) > switched, "the game did not start again at the title")
    g = Game(screen, velmora, work, "language-kept", ["--store", store], env)
    check(g.wait_for("language ja"), "Japanese was not kept for the next start")
    g.quit()


def select_shot(screen, velmora, work, name, store, before_select=None):
    shot = os.path.join(work, name + ".png")
    g = Game(screen, velmora, work, name, ["--lang", "en", "--store", store, "--shot", shot],
             {"SDL_AUDIODRIVER": "dummy"})
    check(g.wait_for("scene TitleScene"), name + ": no title")
    time.sleep(0.5)
    if before_select:
        before_select(g)
    time.sleep(2.5)  # the title's notice is gone
    g.click(TITLE_START)
    check(g.wait_for("scene SelectStageScene"), name + ": no select")
    time.sleep(2.0)
    return g.quit(), read_png_rgb(shot)


def reset(screen, velmora, replay, solutions, work):
    store = os.path.join(work, "progress.db")
    subprocess.run([replay, "--stage", "1", "--store", store, os.path.join(solutions, "stage01.txt")],
                   stdout=subprocess.DEVNULL, check=True)

    def best():
        with sqlite3.connect(store) as db:
            row = db.execute("select value from settings where key = 'scrd1'").fetchone()
        return row[0] if row else 0

    check(best() > 0, "reset: the replay left no best to reset")

    def reset_in_panel(g):
        g.key("s")
        g.click(RESET)
        check("progress reset" not in g.log(), "reset: emptied without asking")
        g.click(RESET_NO)
        g.click(RESET)
        check("progress reset" not in g.log(), "reset: emptied by Cancel")
        g.click(RESET_YES)
        check(g.wait_for("velmora: progress reset: every best score"), "reset: no log line")

    log, after = select_shot(screen, velmora, work, "reset", store, reset_in_panel)
    check("asking before the progress is reset" in log, "reset: no confirmation asked")
    check(best() == 0, "reset: the save still holds stage 1's best")
    fresh_store = os.path.join(work, "fresh.db")
    _, fresh = select_shot(screen, velmora, work, "fresh", fresh_store)
    check(after[:2] == fresh[:2] and differing(after[2], fresh[2]) == 0,
          "reset: the select differs from a new save's select")


def main():
    velmora, replay, solutions, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    screen = Screen("1280x1024")
    try:
        sound(screen, velmora, work)
        language(screen, velmora, work)
        reset(screen, velmora, replay, solutions, work)
    finally:
        screen.close()
    return report(failures, "settings: ok (sound off is silent and kept, 日本語 restarts at the title and is kept, reset asks and empties)")


if __name__ == "__main__":
    sys.exit(main())
