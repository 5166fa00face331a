"""Properties of the generated art and sound that the game relies on, beyond
what the manifest's size and pixel rules already check.

Pictures are read with the checker's own PNG decoder (standard library).
Sound tests decode with sox and skip where it is missing; the regeneration
test needs /usr/bin/python3 with cairo and oggenc.
"""

import array
import filecmp
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")
sys.path.insert(0, TOOLS)

import check_assets  # noqa: E402

SCALE = 2


class Picture:
    _cache = {}

    def __init__(self, name):
        if name not in Picture._cache:
            Picture._cache[name] = check_assets.png_rgba(os.path.join(ASSETS, name))
        self.w, self.h, self.px = Picture._cache[name]

    def at(self, x, y):
        """(r, g, b, a) at a point measured from the top-left, in points."""
        i = (int(y * SCALE) * self.w + int(x * SCALE)) * 4
        return tuple(self.px[i:i + 4])

    def luma(self, x, y):
        return check_assets.luma(*self.at(x, y)[:3])

    def pixels(self, x0, y0, x1, y1):
        img = check_assets.Image.__new__(check_assets.Image)
        img.w, img.h, img.px = self.w, self.h, self.px
        return list(img.region([x0, y0, x1, y1], SCALE))


def up(h, y):
    """Design y (up from the bottom) to a top-left y, for a picture h high."""
    return h - y


class TitleTests(unittest.TestCase):
    # Where the title, the stage select and the ending put labels and buttons
    # over this picture above the start door (design points, y up).
    LABEL_PLACES = (
        ("title share, short", (93, 390, 227, 430)),
        ("title share, tall", (93, 467, 227, 507)),
        ("stage select total score", (120, 448, 200, 472)),
        ("ending home, short", (5, 435, 45, 475)),
        ("ending share, short", (180, 435, 314, 475)),
        ("ending home, tall", (5, 515, 45, 555)),
        ("ending share, tall", (180, 515, 314, 555)),
        ("ending heading, tall", (56, 414, 264, 440)),
    )

    def test_plain_wall_wherever_a_scene_puts_a_label_or_button(self):
        t = Picture("titlebg.png")
        for what, (x0, y0, x1, y1) in self.LABEL_PLACES:
            values = [check_assets.luma(*p[:3]) for p in t.pixels(x0, up(568, y1), x1, up(568, y0))]
            self.assertLess(max(values) - min(values), 24, "busy art under the " + what)
            self.assertGreater(min(values), 150, "dark art under the " + what)

    def test_logo_sign_stands_on_the_floor_below_every_button(self):
        t = Picture("titlebg.png")
        # the sign's dark wood fills its middle; the Japanese title's buttons start at y 68
        self.assertLess(t.luma(60, up(568, 34)), 110)
        row = [t.luma(x, up(568, 64)) for x in range(0, 320)]
        self.assertGreater(min(row), 110, "the sign reaches the buttons at y 68")

    def test_start_door_stands_inside_the_start_zone(self):
        t = Picture("titlebg.png")
        # the door's dark outline shows just inside the zone's edges, never outside
        row = up(568, 220)
        inside = [t.luma(x, row) for x in range(84, 227)]
        outside = [t.luma(x, row) for x in list(range(70, 81)) + list(range(230, 240))]
        self.assertLess(min(inside), 110)
        self.assertGreater(min(outside), 150)


class DoorTests(unittest.TestCase):
    def test_strip_boundaries_cross_no_detail(self):
        # Stage 36 restacks the 60-pt bands: near each cut only plain wood.
        d = Picture("d1_0.png")
        for cut in (60, 120):
            pixels = d.pixels(8, cut - 3, 102, cut + 3)
            self.assertGreater(min(check_assets.luma(*p[:3]) for p in pixels), 120, "detail across y %d" % cut)

    def test_each_band_has_a_panel(self):
        d = Picture("d1_0.png")
        for top in (0, 60, 120):
            pixels = d.pixels(8, top + 8, 102, top + 52)
            self.assertLess(min(check_assets.luma(*p[:3]) for p in pixels), 125, "band at %d looks blank" % top)

    def test_open_door_foot_below_the_threshold(self):
        d = Picture("d1_1.png")
        self.assertEqual(d.at(37.5, 205)[3], 255, "the leaf reaches 28 pt below the sill")
        self.assertEqual(d.at(100, 200)[3], 0, "the floor stays visible right of the leaf")

    def test_ceiling_band_meets_the_backdrop(self):
        # The tall-screen band sits right on the backdrop's moulding: its lowest
        # row is a little darker than the ceiling but not black.
        top = Picture("d1_top.png")
        lowest = [top.luma(x, 87.5) for x in range(0, 320, 10)]
        self.assertGreater(min(lowest), 120)
        self.assertLess(max(lowest), top.luma(10, 45))

    def test_sunk_door_strip_matches_backdrop(self):
        # Also a manifest rule; here because a seam would show in two stages.
        a, b = Picture("d14_0.png"), Picture("d1_bg.png")
        self.assertEqual(a.px, b.px[(b.h - a.h) * b.w * 4:])


class SheetAndStripTests(unittest.TestCase):
    def test_goal_frames_move_and_stay_in_their_cells(self):
        g = Picture("goal.png")
        frames = [g.pixels(30 * i, 0, 30 * i + 30, 30) for i in range(3)]
        self.assertNotEqual(frames[0], frames[1])
        self.assertNotEqual(frames[1], frames[2])
        for x in (0, 29.5, 30, 59.5, 60, 89.5):
            self.assertFalse(any(p[3] for p in g.pixels(x, 0, x + 0.5, 30)), "bleeds over x %s" % x)

    def filled(self, pic, x, y):
        r, g, b, a = pic.at(x, y)
        return a > 200 and r > 200 and b < 140

    def test_result_stars_fill_their_slots_left_to_right(self):
        for n in range(4):
            pic = Picture("resultstar%d.png" % n)
            for slot in range(3):
                x = 25 + 50 * slot
                if n == 0:
                    self.assertGreater(pic.at(x, 2.5)[3], 0, "outline in slot %d" % slot)
                    self.assertFalse(self.filled(pic, x, 25))
                else:
                    self.assertEqual(self.filled(pic, x, 25), slot < n, "resultstar%d slot %d" % (n, slot))
                    if slot >= n:
                        self.assertEqual(pic.at(x, 25)[3], 0)

    def test_select_star_strips(self):
        for n in (1, 2, 3):
            pic = Picture("star%d.png" % n)
            for slot in range(3):
                self.assertEqual(self.filled(pic, 5 + 10 * slot, 6), slot < n, "star%d slot %d" % (n, slot))


class FooterTests(unittest.TestCase):
    def test_wells_sit_under_the_item_slots(self):
        f = Picture("footer.png")
        y = up(140, 94)
        for cx in (135, 201, 267):
            self.assertLess(f.luma(cx, y) + 6, f.luma(cx - 33, y), "well at x %d" % cx)
            for dx in (-27, 27):
                self.assertLess(f.luma(cx + dx, y), f.luma(cx - 33, y), "well edge at x %d" % (cx + dx))


class LitPairTests(unittest.TestCase):
    def test_lit_pictures_are_clearly_brighter(self):
        for unlit, lit, point in (("d2_2.png", "d2_1.png", (20, 19)), ("d7_2.png", "d7_1.png", (20, 8.5))):
            a, b = Picture(unlit), Picture(lit)
            self.assertGreater(b.luma(*point), a.luma(*point) + 30, "%s vs %s" % (lit, unlit))

    def test_latched_bolt_changes_colour(self):
        open_, latched = Picture("d7_5.png"), Picture("d7_6.png")
        r0, g0, b0, _ = open_.at(20, 18)
        r1, g1, b1, _ = latched.at(20, 18)
        self.assertGreater((b0 - b1) - abs(r0 - r1), 60, "the latched bolt must read as another colour")


def decode(name):
    raw = subprocess.run(["sox", os.path.join(ASSETS, name), "-t", "raw", "-e", "signed", "-b", "16",
                          "-c", "1", "-r", "44100", "-"], check=True, capture_output=True).stdout
    pcm = array.array("h")
    pcm.frombytes(raw)
    if sys.byteorder == "big":
        pcm.byteswap()
    return [v / 32768.0 for v in pcm]


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


@unittest.skipUnless(shutil.which("sox"), "sox is needed to decode the sounds")
class SoundTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import json
        with open(os.path.join(TOOLS, "assets_manifest.json"), encoding="utf-8") as f:
            cls.entries = json.load(f)["sounds"]
        cls.samples = {s["name"]: decode(s["name"]) for s in cls.entries}

    def test_peaks_near_minus_one_dbfs(self):
        for name, x in self.samples.items():
            db = 20 * math.log10(max(abs(v) for v in x))
            self.assertTrue(-3.0 <= db <= -0.2, "%s peaks at %.1f dBFS" % (name, db))

    def test_no_silence_before_the_attack(self):
        for name, x in self.samples.items():
            peak = max(abs(v) for v in x)
            head = max(abs(v) for v in x[:88])                # the first 2 ms
            self.assertGreater(head, 0.05 * peak, "%s starts silent" % name)

    def test_not_cut_off_while_loud(self):
        for entry in self.entries:
            if entry.get("loop"):
                continue
            x = self.samples[entry["name"]]
            self.assertLess(max(abs(v) for v in x[-11:]), 0.03, "%s ends with a click" % entry["name"])

    def test_grinding_loop_is_seamless_and_even(self):
        x = self.samples["se_zuu.ogg"]
        steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
        typical = steps[int(len(steps) * 0.99)]
        self.assertLessEqual(abs(x[0] - x[-1]), typical, "the loop point jumps")
        windows = [rms(x[i:i + 4410]) for i in range(0, len(x) - 4409, 4410)]
        self.assertLess(max(windows) / min(windows), 1.6, "level wavers across the loop")
        # the loop point itself: the 50 ms either side match the rest in level
        seam = rms(x[-2205:] + x[:2205])
        self.assertLess(abs(20 * math.log10(seam / rms(x))), 2.0)


def cairo_python():
    py = "/usr/bin/python3"
    if not os.path.exists(py):
        return None
    ok = subprocess.run([py, "-c", "import cairo"], capture_output=True).returncode == 0
    return py if ok else None


@unittest.skipUnless(cairo_python() and shutil.which("oggenc"), "needs /usr/bin/python3 with cairo and oggenc")
class RegenerationTest(unittest.TestCase):
    def test_generator_reproduces_the_committed_assets(self):
        """Catches art edited by hand, or a generator change not yet rerun."""
        out = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, out)
        subprocess.run([cairo_python(), os.path.join(TOOLS, "gen_assets.py"), "--out", out],
                       check=True, capture_output=True)
        made = sorted(f for f in os.listdir(out) if os.path.isfile(os.path.join(out, f)))
        self.assertTrue(made)
        _, mismatch, errors = filecmp.cmpfiles(out, ASSETS, made, shallow=False)
        self.assertEqual(mismatch + errors, [], "assets/ is not what the generator makes: rerun it")
        icons = sorted(os.listdir(os.path.join(out, "icons")))
        self.assertEqual(icons, sorted(os.listdir(os.path.join(ASSETS, "icons"))))
        _, mismatch, errors = filecmp.cmpfiles(os.path.join(out, "icons"), os.path.join(ASSETS, "icons"),
                                               icons, shallow=False)
        self.assertEqual(mismatch + errors, [], "assets/icons/ is not what the generator makes: rerun it")


if __name__ == "__main__":
    unittest.main()
