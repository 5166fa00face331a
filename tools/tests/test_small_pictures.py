"""The shipped pictures are the generator's drawings in a smaller PNG form
that looks the same: within a mean difference of 2/255 (colour premultiplied
by alpha), every opaque pixel still opaque, never larger than the drawing.

Needs /usr/bin/python3 with cairo and pngquant (the generator's own needs);
the checks run there, in a child process, and skip elsewhere.
"""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")
PY = "/usr/bin/python3"

# Compares each drawing in argv[2] with the shipped picture of the same name in argv[3].
COMPARE = r"""
import json, os, sys
sys.path.insert(0, sys.argv[1])
from assetgen import pngout
out = {}
for name in sorted(os.listdir(sys.argv[2])):
    if not name.endswith(".png"):
        continue
    drawn = open(os.path.join(sys.argv[2], name), "rb").read()
    shipped = open(os.path.join(sys.argv[3], name), "rb").read()
    out[name] = [pngout.mean_difference(drawn, shipped), pngout.keeps_opaque(drawn, shipped),
                 len(drawn), len(shipped)]
print(json.dumps(out))
"""

# Writes fixtures through the one PNG writer and reports what it chose.
FIXTURES = r"""
import json, os, random, sys
sys.path.insert(0, sys.argv[1])
import cairo
from assetgen import pngout

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)

cases = {}
# Soft shading on an opaque ground with a see-through edge: indexed colour holds.
s, c = surface(160, 120)
g = cairo.LinearGradient(0, 0, 160, 120)
g.add_color_stop_rgb(0, 0.9, 0.8, 0.6)
g.add_color_stop_rgb(1, 0.4, 0.25, 0.1)
c.set_source(g)
c.rectangle(0, 0, 150, 120)
c.fill()
c.set_source_rgba(0.2, 0.5, 0.9, 0.5)
c.arc(80, 60, 30, 0, 6.3)
c.fill()
cases["shaded"] = s
# Every pixel a colour of its own: 256 colours cannot hold it within 2/255.
s, _ = surface(96, 96)
rnd = random.Random(7)
data = s.get_data()
for i in range(0, len(data), 4):
    data[i:i + 4] = bytes([rnd.randrange(256), rnd.randrange(256), rnd.randrange(256), 255])
s.mark_dirty()
cases["noise"] = s
out = {}
tmp = sys.argv[2]
for name, s in cases.items():
    a, b = os.path.join(tmp, name + "-1.png"), os.path.join(tmp, name + "-2.png")
    pngout.write_png(s, a)
    pngout.write_png(s, b)
    made = open(a, "rb").read()
    drawn = pngout.lossless_png(s)
    out[name] = {"colour_type": made[25], "same_twice": made == open(b, "rb").read(),
                 "difference": pngout.mean_difference(drawn, made), "opaque_kept": pngout.keeps_opaque(drawn, made),
                 "smaller": len(made) < len(drawn)}
    pngout.write_png(s, a, exact=True)
    out[name]["exact_is_drawn"] = open(a, "rb").read() == drawn
print(json.dumps(out))
"""


def usable():
    if not os.path.exists(PY) or not shutil.which("pngquant"):
        return False
    return subprocess.run([PY, "-c", "import cairo"], capture_output=True).returncode == 0


def run(code, *args):
    done = subprocess.run([PY, "-c", code, TOOLS, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(done.stderr)
    return json.loads(done.stdout)


@unittest.skipUnless(usable(), "needs /usr/bin/python3 with cairo, and pngquant")
class SmallPicturesTest(unittest.TestCase):
    def test_shipped_pictures_look_as_drawn(self):
        drawn = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, drawn)
        for kind in ("--pictures", "--fonts"):
            subprocess.run([PY, os.path.join(TOOLS, "gen_assets.py"), kind, "--lossless", "--out", drawn],
                           check=True, capture_output=True)
        result = run(COMPARE, drawn, ASSETS)
        self.assertGreater(len(result), 150)
        bad = ["%s: mean difference %.2f/255%s%s" % (n, d, "" if kept else ", an opaque pixel lost",
                                                    "" if shipped <= size else ", larger than drawn")
               for n, (d, kept, size, shipped) in result.items() if d > 2.0 or not kept or shipped > size]
        self.assertEqual(bad, [], "shipped pictures differ from their drawings")

    def test_the_writer_chooses_indexed_colour_only_where_it_holds(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        got = run(FIXTURES, tmp)
        shaded, noise = got["shaded"], got["noise"]
        self.assertEqual(shaded["colour_type"], 3, "a softly shaded picture should become indexed")
        self.assertTrue(shaded["smaller"])
        self.assertLessEqual(shaded["difference"], 2.0)
        self.assertTrue(shaded["opaque_kept"])
        self.assertIn(noise["colour_type"], (2, 6), "noise cannot be indexed within 2/255: cairo's picture stays")
        self.assertEqual(noise["difference"], 0.0)
        for name, case in got.items():
            self.assertTrue(case["same_twice"], name + ": the writer is not deterministic")
            self.assertTrue(case["exact_is_drawn"], name + ": exact must keep the drawing as it is")


if __name__ == "__main__":
    unittest.main()
