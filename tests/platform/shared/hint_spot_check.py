#!/usr/bin/python3
"""The hint button's spot reacts to nothing in any stage: every solution is
played again with taps on the button's corners and centre added before each
of its waits while no finger is down (so in every state the solution passes through), on both screen
heights, and its log must stay the same. A tap adds no frame, so any
difference is a stage answering the spot.

    hint_spot_check.py VELMORA-REPLAY SOLUTIONS-DIR X0 Y0 X1 Y1
"""

import os
import re
import subprocess
import sys

TIMED = re.compile(r"^\s*(frames|wait|drag)\b")


def play(replay, stage, screen, script):
    p = subprocess.run([replay, "--stage", str(stage), "--screen", screen, "--lang", "en", "-"],
                       input=script.encode(), capture_output=True)
    return p.returncode, p.stdout.decode("utf-8", "replace")


def with_taps(lines, point):
    """A tap before each wait while no finger is down (a player's second finger
    during a flick is another matter: the spot is for a finger of its own)."""
    out, held = [], set()
    for raw in lines:
        if TIMED.match(raw) and not held:
            out.append("tap %g %g" % point)
        out.append(raw)
        code = raw.split("#", 1)[0].split()
        if code and code[0] in ("down", "up", "cancel"):
            ids = code[1::3] if code[0] != "cancel" else code[1:]
            held = held | set(ids) if code[0] == "down" else held - set(ids)
    return "\n".join(out) + "\n"


def main(argv):
    replay, solutions = argv[1], argv[2]
    x0, y0, x1, y1 = map(float, argv[3:7])
    points = [(x0, y0), (x1, y0), (x0, y1), (x1, y1), ((x0 + x1) / 2, (y0 + y1) / 2)]
    bad = []
    for stage in range(1, 51):
        with open(os.path.join(solutions, "stage%02d.txt" % stage), encoding="utf-8") as f:
            lines = f.read().splitlines()
        for screen in ("640x1136", "640x960"):
            rc, base = play(replay, stage, screen, "\n".join(lines) + "\n")
            if rc != 0 or " clear stage=%d " % stage not in base:
                bad.append("stage %d %s: the solution itself does not clear" % (stage, screen))
                continue
            for pt in points:
                rc, log = play(replay, stage, screen, with_taps(lines, pt))
                if rc != 0 or log != base:
                    bad.append("stage %d %s: a tap at (%g, %g) changed the log" % (stage, screen, pt[0], pt[1]))
    for b in bad:
        print(b)
    print("hint spot (%g, %g)-(%g, %g): %s" % (x0, y0, x1, y1, "ok on 50 stages, 2 heights" if not bad else "FAIL"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
