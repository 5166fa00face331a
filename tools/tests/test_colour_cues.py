"""Cues that stages 21, 39 and 47 give by colour must also read in grey.

A screenshot turned grey (or a player who cannot tell red from green) keeps
only lightness and shape. Stage 21's three chip colours must differ by at
least 60 grey levels, on the order board and on the chips alike. Stage 39's
lamps and stage 47's markers are too many to part by lightness, so they part
by shape: each of stage 39's lamps (lit and unlit) carries the shape of its
board's window, and stage 47's five markers have five outlines. Reads the
committed PNGs; standard library only.
"""

import itertools
import math
import os
import sys
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_assets  # noqa: E402

ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")
SCALE = 2
MIN_GREY_STEP = 60


def image(name):
    return check_assets.Image(os.path.join(ASSETS, name))


def grey(p):
    return check_assets.luma(*p[:3])


def disc(img, cx, cy, r):
    """Pixels (x, y, rgba) within r points of (cx, cy), in pixels."""
    x0, x1 = int((cx - r) * SCALE), int(math.ceil((cx + r) * SCALE))
    y0, y1 = int((cy - r) * SCALE), int(math.ceil((cy + r) * SCALE))
    for y in range(max(0, y0), min(img.h, y1)):
        for x in range(max(0, x0), min(img.w, x1)):
            if math.hypot((x + 0.5) / SCALE - cx, (y + 0.5) / SCALE - cy) <= r:
                i = (y * img.w + x) * 4
                yield x, y, img.px[i:i + 4]


def mean_grey(img, cx, cy, r):
    """Mean grey of the coloured pixels round (cx, cy): white marks, alike on every chip, are left out."""
    values = [grey(p) for _, _, p in disc(img, cx, cy, r) if p[3] >= 200 and min(p[:3]) < 215]
    return sum(values) / len(values)


def centred(points):
    """A shape's pixels moved so that its centroid is at the origin, to the nearest pixel."""
    mx = sum(x for x, _ in points) / len(points)
    my = sum(y for _, y in points) / len(points)
    return frozenset((math.floor(x - mx + 0.5), math.floor(y - my + 0.5)) for x, y in points)


def shape_distance(a, b):
    """Share of pixels two centred shapes do not have in common (0 alike, 1 nothing shared)."""
    return 1 - len(a & b) / len(a | b)


class Stage21ChipColours(unittest.TestCase):
    # The board's dots (two rows of five) in the order the chips are tapped.
    ORDER = ["red", "yellow", "green", "red", "yellow", "red", "yellow", "red", "green", "yellow"]
    CHIPS = {"red": ("item_redc.png", "d21_3.png"), "yellow": ("item_yellowc.png", "d21_2.png"),
             "green": ("item_greenc.png", "d21_1.png")}

    def assert_apart(self, greys, where):
        for (a, ga), (b, gb) in itertools.combinations(sorted(greys.items()), 2):
            self.assertGreaterEqual(abs(ga - gb), MIN_GREY_STEP,
                                    "%s: %s (%.0f) and %s (%.0f) are too close in grey" % (where, a, ga, b, gb))

    def test_board_dots_differ_in_lightness_and_agree_by_colour(self):
        board = image("d21_0.png")
        dots = [(16 + i * 23.5, y) for y in (19.0, 40.0) for i in range(5)]
        by_colour = {}
        for (x, y), colour in zip(dots, self.ORDER):
            by_colour.setdefault(colour, []).append(mean_grey(board, x, y, 4.5))
        for colour, values in by_colour.items():
            self.assertLess(max(values) - min(values), 10, "the %s dots should all be one grey" % colour)
        self.assert_apart({c: sum(v) / len(v) for c, v in by_colour.items()}, "d21_0.png")

    def test_item_and_floor_chips_differ_in_lightness(self):
        items = {c: mean_grey(image(item), 30, 29.5, 18) for c, (item, _) in self.CHIPS.items()}
        self.assert_apart(items, "item chips")
        floor = {c: mean_grey(image(chip), 15, 9.8, 5) for c, (_, chip) in self.CHIPS.items()}
        self.assert_apart(floor, "floor chips")

    def test_chips_are_as_light_as_their_dots(self):
        # a chip and the dots it answers must keep their order in lightness
        board = image("d21_0.png")
        dot = {c: mean_grey(board, 16 + i * 23.5, 19.0, 4.5) for i, c in enumerate(self.ORDER[:3])}
        item = {c: mean_grey(image(self.CHIPS[c][0]), 30, 29.5, 18) for c in dot}
        self.assertEqual(sorted(dot, key=dot.get), sorted(item, key=item.get))


class Stage39LampShapes(unittest.TestCase):
    # Lamp colour: its flash picture, its unlit picture, and its window (0-3 from the left).
    LAMPS = {"red": ("d39_3.png", "d39_11.png", 3), "blue": ("d39_4.png", "d39_12.png", 0),
             "green": ("d39_5.png", "d39_13.png", 1), "yellow": ("d39_6.png", "d39_14.png", 2)}

    def lamp_shape(self, name, dark):
        # the shape is dark in a lit bulb and pale in an unlit one, inside the glass (radius 8.5)
        img = image(name)
        pick = (lambda g: g < 75) if dark else (lambda g: g > 150)
        return centred([(x, y) for x, y, p in disc(img, 15, 15.3, 6.2) if p[3] >= 128 and pick(grey(p))])

    def badge_shape(self, window):
        img = image("d39_15.png")
        cx = 45 + 70 * window
        return centred([(x, y) for x, y, p in disc(img, cx, 7, 6.8) if p[3] >= 200 and min(p[:3]) >= 230])

    def test_every_lamp_carries_its_windows_shape_and_no_other(self):
        badges = {colour: self.badge_shape(window) for colour, (_, _, window) in self.LAMPS.items()}
        for colour, (flash, unlit, _) in self.LAMPS.items():
            for name, shape in ((flash, self.lamp_shape(flash, True)), (unlit, self.lamp_shape(unlit, False))):
                nearest = min(badges, key=lambda c: shape_distance(shape, badges[c]))
                self.assertEqual(nearest, colour, "%s (%s lamp) looks most like the %s window's shape"
                                 % (name, colour, nearest))

    def test_window_shapes_are_far_apart(self):
        badges = [self.badge_shape(w) for w in range(4)]
        for a, b in itertools.combinations(range(4), 2):
            self.assertGreater(shape_distance(badges[a], badges[b]), 0.3, "windows %d and %d" % (a, b))


class Stage47MarkerShapes(unittest.TestCase):
    # The code tints the markers (200, 0, 200), (0, 200, 0), (0, 0, 0), (0, 0, 200), (200, 0, 0):
    # in grey about 83, 117, 0, 23 and 60, too close to tell apart, so the outlines do it.
    MARKERS = ["d47_4.png", "d47_5.png", "d47_6.png", "d47_7.png", "d47_8.png"]

    def silhouette(self, name):
        img = image(name)
        return frozenset(i for i, a in enumerate(img.alphas()) if a >= 200)

    def test_the_tints_alone_are_too_close_in_grey(self):
        greys = sorted(check_assets.luma(*t) for t in ((200, 0, 200), (0, 200, 0), (0, 0, 0), (0, 0, 200), (200, 0, 0)))
        self.assertLess(min(b - a for a, b in zip(greys, greys[1:])), MIN_GREY_STEP)

    def test_markers_have_five_different_outlines(self):
        shapes = {name: self.silhouette(name) for name in self.MARKERS}
        for a, b in itertools.combinations(self.MARKERS, 2):
            overlap = len(shapes[a] & shapes[b]) / len(shapes[a] | shapes[b])
            self.assertLess(overlap, 0.8, "%s and %s have nearly the same outline" % (a, b))


if __name__ == "__main__":
    unittest.main()
