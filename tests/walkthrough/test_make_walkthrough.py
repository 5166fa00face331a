"""The walkthrough generator's own decisions: stage 24's dial taps for a
store, the pictures of each language, and the picture check that must see a moved mark but not rendering
noise. With a velmora-replay given (VELMORA_REPLAY), stage 24's taps are also
played on stores a player can hold.

    /usr/bin/python3 -m unittest discover -s tests/walkthrough
"""

import os
import sqlite3
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import cairo  # noqa: E402
import make_walkthrough as mw  # noqa: E402

STAGE24 = os.path.join(mw.SOLUTIONS, "stage24.txt")


def dial_taps(lines):
    """How often each dial of stage 24 is tapped by a script."""
    counts = [0, 0, 0, 0]
    for raw in lines:
        code = raw.split("#", 1)[0].split()
        if code[:1] == ["tap"]:
            point = (float(code[1]), float(code[2]))
            if point in mw.DIALS_24:
                counts[mw.DIALS_24.index(point)] += 1
    return counts


class Stage24ForStore(unittest.TestCase):
    def setUp(self):
        self.lines, self.steps = mw.parse_solution(STAGE24)

    def test_taps_follow_the_stars_and_the_steps_stay(self):
        for stars in ([3, 3, 3, 3], [1, 2, 3, 1], [0, 2, 0, 1]):
            with self.subTest(stars=stars):
                lines = mw.stage24_for_store(self.lines, self.steps, stars)
                self.assertEqual(dial_taps(lines), stars)
                _, steps = mw.parse_lines(lines, STAGE24)
                # The texts are the shipped ones (the game's hints read them from the script).
                self.assertEqual([(s["en"], s["ja"]) for s in steps], [(s["en"], s["ja"]) for s in self.steps])
                # Only the first step's taps change: the door steps are the shipped ones.
                self.assertEqual([c[:2] for c in steps[1]["commands"]], [c[:2] for c in self.steps[1]["commands"]])

    def test_no_stars_keeps_the_shipped_round(self):
        self.assertEqual(mw.stage24_for_store(self.lines, self.steps, [0, 0, 0, 0]), self.lines)
        self.assertEqual(dial_taps(self.lines), [4, 0, 0, 0])

    def test_a_first_step_with_other_input_is_refused(self):
        lines = list(self.lines)
        first = self.steps[0]["commands"][0][2]
        lines.insert(first - 1, "drag 10 10 20 20 5")
        _, steps = mw.parse_lines(lines, STAGE24)
        with self.assertRaises(mw.ScriptError):
            mw.stage24_for_store(lines, steps, [1, 1, 1, 1])


def surface_bytes(draw=None, noise=0):
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, mw.SCREEN_W, mw.SCREEN_H)
    c = cairo.Context(s)
    c.set_source_rgb(0.6 + noise / 255.0, 0.5, 0.4)
    c.paint()
    if draw:
        draw(cairo.Context(s))
    s.flush()
    return bytes(s.get_data())


class PictureCheck(unittest.TestCase):
    def test_one_moved_ring_is_seen(self):
        base = surface_bytes(lambda c: mw.ring(c, 61, 358, "x4"))
        moved = surface_bytes(lambda c: mw.ring(c, 259, 358, "x4"))
        self.assertGreater(mw.changed_pixels(base, moved), mw.CHANGED_PIXELS)

    def test_rendering_noise_is_not(self):
        self.assertEqual(mw.changed_pixels(surface_bytes(), surface_bytes(noise=3)), 0)

    def test_compare_reports_the_changed_picture(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name, draw in (("made", lambda c: mw.ring(c, 61, 358, "x3")), ("shipped", lambda c: mw.ring(c, 61, 358))):
                os.makedirs(os.path.join(tmp, name, "img"))
                s = cairo.ImageSurface(cairo.FORMAT_RGB24, mw.SCREEN_W, mw.SCREEN_H)
                c = cairo.Context(s)
                c.set_source_rgb(0.6, 0.5, 0.4)
                c.paint()
                draw(cairo.Context(s))
                s.write_to_png(os.path.join(tmp, name, "img", "stage24_1.png"))
            problems = mw.compare(os.path.join(tmp, "made"), os.path.join(tmp, "shipped"))
            self.assertEqual(len(problems), 1)
            self.assertIn("stage24_1.png", problems[0])


class PicturesInThePagesLanguage(unittest.TestCase):
    """A picture with words (the tilt badge's label) is made once per
    language and each page shows its own; a picture without words serves both."""

    def test_each_page_shows_the_picture_with_its_words(self):
        for stage, worded in ((6, True), (40, True), (1, False)):
            _, steps = mw.parse_solution(os.path.join(mw.SOLUTIONS, "stage%02d.txt" % stage))
            en, ja = mw.stage_page("en", stage, steps), mw.stage_page("ja", stage, steps)
            plain = "stage%02d_1.png" % stage
            self.assertIn("../img/" + plain, en)
            if worded:
                self.assertIn("../img/stage%02d_1_ja.png" % stage, ja)
                self.assertNotIn("../img/" + plain, ja)
            else:
                self.assertIn("../img/" + plain, ja)

    def test_the_label_is_drawn_in_each_language(self):
        # Right edge down and face down, in both languages: the words differ, and the
        # Japanese ones are really drawn (a missing font would leave boxes or nothing).
        for tilt in ((0.96, 0, -0.28), (0, 0, 1)):
            drawn = {lang: surface_bytes(lambda c, lang=lang: mw.tilt_badge(c, *tilt, lang=lang)) for lang in mw.LANGS}
            self.assertGreater(mw.changed_pixels(drawn["en"], drawn["ja"]), 20, tilt)
            self.assertGreater(mw.changed_pixels(surface_bytes(), drawn["ja"]), 200, tilt)


@unittest.skipUnless(os.environ.get("VELMORA_REPLAY"), "set VELMORA_REPLAY to a velmora-replay")
class Stage24OnAStore(unittest.TestCase):
    """The made taps clear stage 24 on a store with those stars, and the
    shipped empty-store round does not: the dials really read the store."""

    def store_with(self, tmp, stars):
        # Best points giving these stars (3: at par; 2: three seconds over; 1: slow).
        par = {1: 80, 2: 360, 3: 90, 4: 200}
        path = os.path.join(tmp, "store.db")
        if os.path.exists(path):
            os.remove(path)
        # The game's own table; stage 24 reads the points unverified, so no check values are needed.
        db = sqlite3.connect(path)
        db.execute("create table settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
        for stage, n in zip(range(1, 5), stars):
            points = {3: 10000 - par[stage], 2: 9700 - par[stage], 1: 600}[n]
            db.execute("insert or replace into settings values (?, ?)", ("scrd%d" % stage, points))
        db.commit()
        db.close()
        return path

    def test_made_taps_clear_and_the_empty_round_does_not(self):
        lines, steps = mw.parse_solution(STAGE24)
        with tempfile.TemporaryDirectory() as tmp:
            for stars in ([3, 3, 3, 3], [1, 2, 3, 1]):
                with self.subTest(stars=stars):
                    made = "\n".join(mw.stage24_for_store(lines, steps, stars)) + "\n"
                    self.assertIsNotNone(mw.play(os.environ["VELMORA_REPLAY"], 24, made, tmp, True,
                                                 self.store_with(tmp, stars)))
                    self.assertIsNone(mw.play(os.environ["VELMORA_REPLAY"], 24, "\n".join(lines) + "\n", tmp,
                                              False, self.store_with(tmp, stars)))


if __name__ == "__main__":
    unittest.main()
