#!/usr/bin/python3
"""Makes the web app manifest's screenshots (Android's richer install
dialog) from the replay tool's shots: the title and a stage, on the tall
phone screen (640x1136, "narrow"), into platform/web/screenshots/.

    /usr/bin/python3 tools/web_screenshots.py --replay build/velmora-replay

Needs /usr/bin/python3 with cairo (python3-cairo).
"""
import argparse
import os
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from assetgen.pngout import write_png  # noqa: E402  (the asset generator's smallest form)

OUT = os.path.join(HERE, "..", "platform", "web", "screenshots")
SCREEN = "640x1136"
SHOTS = (("title", [], "wait 3\nshot title\n"), ("stage12", ["--stage", "12"], "wait 1.5\nshot stage12\n"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--replay", required=True)
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, options, script in SHOTS:
            path = os.path.join(tmp, name + ".txt")
            with open(path, "w") as f:
                f.write(script)
            subprocess.run([args.replay, *options, "--screen", SCREEN, "--shots", tmp, path], check=True,
                           stdout=subprocess.DEVNULL)
            shot = cairo.ImageSurface.create_from_png(os.path.join(tmp, name + ".png"))
            opaque = cairo.ImageSurface(cairo.FORMAT_RGB24, shot.get_width(), shot.get_height())
            c = cairo.Context(opaque)
            c.set_source_surface(shot, 0, 0)
            c.paint()
            write_png(opaque, os.path.join(OUT, name + ".png"))
    print("screenshots written to %s" % os.path.normpath(OUT))


if __name__ == "__main__":
    main()
