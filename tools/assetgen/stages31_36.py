"""Pictures that belong to stages 31 to 36.  Stages 34 and 36 use only the
shared pieces in room.py (the sliding wall, the door cut into strips)."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, star, mix, LATIN_SERIF)
from .registry import picture


# ---------------------------------------------------------------- stage 31

def paint_frame_tile(c, w, h, seed, keystone=False):
    """One carved block of the door's frame, drawn upright.

    The player turns each tile until it stands upright, so "up" must read at
    a glance: a lit top bevel, a shaded foot, and a brass arrowhead (or, on the
    lintel's middle, a crowned keystone) pointing at the ceiling.
    """
    block = lambda: rrect(c, 1, 1, w - 2, h - 2, 3)
    shape(c, block, fill=linear(0, 0, 0, h, "wood_light", "wood", "wood_dark"))
    grain(c, 1, 1, w - 2, h - 2, "wood_deep", 5, seed, alpha=0.18, vertical=False)
    # lit top, shaded foot: the bevels turn with the tile
    fill_rect(c, 3, 2.5, w - 6, 3, "white", 0.45)
    fill_rect(c, 3, h - 6, w - 6, 3.5, "wood_deep", 0.45)
    c.new_path()
    block()
    source(c, "ink")
    c.set_line_width(1.6)
    c.stroke()

    cx = w / 2
    if keystone:
        crown = lambda: poly(c, [(cx - 11, 31), (cx - 11, 17), (cx - 6, 22), (cx, 9), (cx + 6, 22),
                                 (cx + 11, 17), (cx + 11, 31)])
        soft_shadow(c, crown, dy=1.2, spread=1.0, alpha=0.35)
        shape(c, crown, fill=linear(0, 9, 0, 31, "brass_light", "brass", "brass_dark"), line="ink", width=1.2)
        shape(c, lambda: circle(c, cx, 26, 2.2), fill="red", line="ink", width=0.7)
    else:
        arrow = lambda: poly(c, [(cx, 7), (cx + 11, 20), (cx + 4.5, 20), (cx + 4.5, 32),
                                 (cx - 4.5, 32), (cx - 4.5, 20), (cx - 11, 20)])
        soft_shadow(c, arrow, dy=1.2, spread=1.0, alpha=0.35)
        shape(c, arrow, fill=linear(0, 7, 0, 32, "brass_light", "brass", "brass_dark"), line="ink", width=1.2)
    gloss(c, block, 1, h * 0.35, alpha=0.25)


TILE_NAMES = ["d31_%d.png" % i for i in range(11)]


@picture(*TILE_NAMES)
def frame_tile(c, w, h, name):
    i = int(name[4:-4])
    paint_frame_tile(c, w, h, 40 + i, keystone=(i == 1))


# ---------------------------------------------------------------- stage 32

@picture("d32_0.png")
def code_mural(c, w, h, name):
    """A long painted board behind the door: 8 0 on its left, 7 3 on its right.

    The door hides 85-195 of it, so each pair of numerals sits in the part
    that shows, on a roundel of its own so they read as one row of four.
    """
    board = lambda: rrect(c, 1, 4, w - 2, h - 8, 5)
    soft_shadow(c, board, dy=2, spread=2, alpha=0.3)
    shape(c, board, fill=linear(0, 4, 0, h - 4, "wood", "wood_dark"), line="ink", width=1.8)
    canvas = lambda: rrect(c, 7, 10, w - 14, h - 20, 3)
    shape(c, canvas, fill=linear(0, 10, 0, h - 10, "#3f6f63", "#2c5248"))
    inner_shadow(c, canvas, depth=3, alpha=0.55)
    c.new_path()
    canvas()
    source(c, "ink")
    c.set_line_width(1.1)
    c.stroke()
    # a painted vine along the board, behind the numerals
    c.move_to(9, h / 2 + 8)
    for k in range(1, 15):
        x = 9 + k * (w - 18) / 14.0
        c.line_to(x, h / 2 + 8 + (5 if k % 2 else -5))
    source(c, "#8fc48a", 0.45)
    c.set_line_width(1.6)
    c.stroke()
    for x, digit in ((26, "8"), (64, "0"), (216, "7"), (254, "3")):
        disc = lambda x=x: circle(c, x, h / 2, 16)
        shape(c, disc, fill=radial(x - 4, h / 2 - 5, 2, 18, "cream", "#eadcb8"), line="ink", width=1.4)
        label(c, digit, x, h / 2 + 0.5, LATIN_SERIF, 21, fill="#2c3a6a", line=None, width=0, shadow=0)
    # a brass stud joins each pair, so the two halves read as one row
    for x in (45, 235):
        shape(c, lambda x=x: circle(c, x, h / 2, 1.8), fill="brass", line="ink", width=0.6)


# ---------------------------------------------------------------- stage 33

# Board windows and piece homes in the cover's own frame (top-left origin):
# the cover stands with its top at y 410 and its left at x 10 on screen.
WINDOW_XS = (25, 95, 165, 235)
WINDOW_TOP, WINDOW_BOTTOM = 72.0, 135.0          # screen y 338 and 275
PIECE_HOMES = ((25, 18), (100, 13), (170, 3), (235, 8))   # piece boxes' top-left
CLUES = ("4", "8", "0", "7")


@picture("d33_0.png")
def board_cover(c, w, h, name):
    """Cover over the four boards: windows they rise in, a tenths scale by
    each window, and under each slide piece a small numeral."""
    ww = 40.0
    def body():
        rrect(c, 1, 1, w - 2, h - 2, 5)
        for x in WINDOW_XS:
            c.rectangle(x, WINDOW_TOP, ww, WINDOW_BOTTOM - WINDOW_TOP)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    soft_shadow(c, lambda: rrect(c, 1, 1, w - 2, h - 2, 5), dy=2, spread=2, alpha=0.25)
    # the shadow must not darken the boards seen through the windows
    c.save()
    for x in WINDOW_XS:
        c.rectangle(x, WINDOW_TOP, ww, WINDOW_BOTTOM - WINDOW_TOP)
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.fill()
    c.restore()
    c.new_path()
    body()
    c.set_source(linear(0, 0, 0, h, "#f0d9ad", "#dcbb82"))
    c.fill()
    grain(c, 2, 2, w - 4, h - 4, "wood_dark", 10, 33, alpha=0.12, vertical=False)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)

    for i, x in enumerate(WINDOW_XS):
        # window rim
        c.rectangle(x - 1, WINDOW_TOP - 1, ww + 2, WINDOW_BOTTOM - WINDOW_TOP + 2)
        source(c, "ink")
        c.set_line_width(1.6)
        c.stroke()
        # tenths: a tick every 7 points from the window's foot, the fifth longer
        for k in range(1, 10):
            y = WINDOW_BOTTOM - 7 * k
            long_tick = k == 5
            c.move_to(x - 2, y)
            c.line_to(x - (9 if long_tick else 6), y)
            source(c, "ink_soft")
            c.set_line_width(1.2 if long_tick else 0.9)
            c.stroke()
        # the piece's pocket, ten points deeper than the piece, with the numeral at its top
        px, py = PIECE_HOMES[i]
        pocket = lambda px=px, py=py: rrect(c, px - 1, py - 1, 32, 36, 3)
        shape(c, pocket, fill=linear(0, py, 0, py + 36, "#6e3f1f", "#4a2a14"))
        inner_shadow(c, pocket, depth=2.5, alpha=0.6)
        c.new_path()
        pocket()
        source(c, "ink")
        c.set_line_width(1.1)
        c.stroke()
        label(c, CLUES[i], px + 15, py + 5.2, LATIN, 9.5, fill="#fff3c4", line=None, width=0, shadow=0)

    c.new_path()
    rrect(c, 1, 1, w - 2, h - 2, 5)
    source(c, "ink")
    c.set_line_width(1.8)
    c.stroke()
    # screws
    for x, y in ((7, 7), (w - 7, 7), (7, h - 7), (w - 7, h - 7)):
        shape(c, lambda x=x, y=y: circle(c, x, y, 2), fill="brass", line="ink", width=0.7)


@picture("d33_1.png", "d33_2.png", "d33_3.png", "d33_4.png")
def slide_piece(c, w, h, name):
    """A brass slide with grip ridges and a small arrow hinting it goes down."""
    body = lambda: rrect(c, 1, 1, w - 2, h - 2, 3)
    soft_shadow(c, body, dy=1.2, spread=1.0, alpha=0.35)
    shape(c, body, fill=linear(0, 0, w, h, "brass_light", "brass", "brass_dark"), line="ink", width=1.3)
    gloss(c, body, 1, h * 0.45, alpha=0.4)
    for k in range(3):
        y = 5 + 2.2 * k
        c.move_to(6, y)
        c.line_to(w - 6, y)
        source(c, "brass_dark")
        c.set_line_width(0.9)
        c.stroke()
    shape(c, lambda: poly(c, [(w / 2 - 5, 13), (w / 2 + 5, 13), (w / 2, 19.5)]), fill="#8a5a1a", line="ink",
          width=0.7)


# ---------------------------------------------------------------- stage 35

# Eight pictures; the cabinet shows 2 7 / 1 3 as its clue.
SYMBOL_COLOURS = {
    1: ("#fff2a0", "#e3b53a"),    # moon
    2: ("#fff4b0", "#f2b92c"),    # star
    3: ("#ff8a80", "#c9362c"),    # heart
    4: ("#a6dbff", "#3b85d0"),    # drop
    5: ("#a8e39a", "#3f8f45"),    # leaf
    6: ("#d8b6ff", "#7a4fc0"),    # diamond
    7: ("#ffc46e", "#e2641e"),    # sun
}


def symbol(c, s, cx, cy, r):
    """Picture s (1 to 7) centred on (cx, cy), about r in radius; 0 is blank."""
    if s == 0:
        shape(c, lambda: circle(c, cx, cy, r * 0.22), fill="#b9a88c")
        return
    light, dark = SYMBOL_COLOURS[s]
    fill = radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.2, light, dark)
    lw = max(0.8, r * 0.12)
    if s == 1:
        path = lambda: (c.new_sub_path(), c.arc(cx, cy, r, math.radians(40), math.radians(320)),
                        c.arc_negative(cx + r * 0.45, cy - r * 0.1, r * 0.78, math.radians(290), math.radians(70)),
                        c.close_path())
    elif s == 2:
        path = lambda: star(c, cx, cy + r * 0.08, r * 1.05, r * 0.45)
    elif s == 3:
        path = lambda: (c.move_to(cx, cy + r * 0.95),
                        c.curve_to(cx - r * 1.3, cy - r * 0.05, cx - r * 0.6, cy - r * 1.1, cx, cy - r * 0.4),
                        c.curve_to(cx + r * 0.6, cy - r * 1.1, cx + r * 1.3, cy - r * 0.05, cx, cy + r * 0.95),
                        c.close_path())
    elif s == 4:
        path = lambda: (c.move_to(cx, cy - r * 1.05),
                        c.curve_to(cx + r * 0.35, cy - r * 0.45, cx + r * 0.85, cy, cx + r * 0.8, cy + r * 0.35),
                        c.curve_to(cx + r * 0.75, cy + r * 1.05, cx - r * 0.75, cy + r * 1.05, cx - r * 0.8, cy + r * 0.35),
                        c.curve_to(cx - r * 0.85, cy, cx - r * 0.35, cy - r * 0.45, cx, cy - r * 1.05),
                        c.close_path())
    elif s == 5:
        path = lambda: (c.move_to(cx - r * 0.8, cy + r * 0.8),
                        c.curve_to(cx - r * 0.9, cy - r * 0.5, cx + r * 0.2, cy - r * 1.0, cx + r * 0.9, cy - r * 0.9),
                        c.curve_to(cx + r * 0.9, cy + r * 0.1, cx + r * 0.1, cy + r * 0.9, cx - r * 0.8, cy + r * 0.8),
                        c.close_path())
    elif s == 6:
        path = lambda: poly(c, [(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)])
    else:
        def path():
            for k in range(8):
                a = k * math.pi / 4
                c.move_to(cx + math.cos(a - 0.3) * r * 0.6, cy + math.sin(a - 0.3) * r * 0.6)
                c.line_to(cx + math.cos(a) * r * 1.12, cy + math.sin(a) * r * 1.12)
                c.line_to(cx + math.cos(a + 0.3) * r * 0.6, cy + math.sin(a + 0.3) * r * 0.6)
                c.close_path()
            circle(c, cx, cy, r * 0.62)
    shape(c, path, fill=fill, line="ink", width=lw)
    if s == 5:   # the leaf's vein
        c.move_to(cx - r * 0.6, cy + r * 0.6)
        c.line_to(cx + r * 0.6, cy - r * 0.6)
        source(c, "#2a6a30")
        c.set_line_width(lw * 0.8)
        c.stroke()


@picture("d35_1.png")
def picture_strip(c, w, h, name):
    """Eight 30 x 25 cards side by side; each is drawn inside its own cell."""
    for s in range(8):
        x = 30.0 * s
        card = lambda x=x: rrect(c, x + 0.8, 0.8, 28.4, 23.4, 3)
        shape(c, card, fill=linear(0, 0, 0, 25, "#fffaf0", "#efe3c8"), line="ink", width=1.2)
        symbol(c, s, x + 15, 12.5, 8.2)


@picture("d35_0.png")
def picture_cabinet(c, w, h, name):
    """Wall cabinet: four windows for the picture panels near the top, and
    below them the same four cells painted with the pictures they want."""
    body = lambda: rrect(c, 1, 1, w - 2, h - 2, 5)
    soft_shadow(c, body, dy=2, spread=2, alpha=0.3)
    shape(c, body, fill=linear(0, 0, w, 0, "wood_light", "wood", "wood_dark"), line="ink", width=1.8)
    grain(c, 2, 2, w - 4, h - 4, "wood_deep", 8, 35, alpha=0.15)
    # the windows: centres (32, 120), (68, 120), (32, 84), (68, 84) from the lower-left
    for cx, cy in ((32, 20), (68, 20), (32, 56), (68, 56)):
        well = lambda cx=cx, cy=cy: rrect(c, cx - 17, cy - 14.5, 34, 29, 3)
        shape(c, well, fill="#3a2417", line="ink", width=1.2)
        inner_shadow(c, well, depth=2, alpha=0.6)
    # the clue: the same 2 x 2 cells, painted
    plate = lambda: rrect(c, 12, 78, w - 24, 52, 4)
    shape(c, plate, fill=linear(0, 78, 0, 130, "cream", "#eadcb8"), line="ink", width=1.3)
    c.move_to(w / 2, 82)
    c.line_to(w / 2, 126)
    c.move_to(16, 104)
    c.line_to(w - 16, 104)
    source(c, "ink_soft", 0.6)
    c.set_line_width(0.9)
    c.stroke()
    for s, cx, cy in ((2, 32, 91), (7, 68, 91), (1, 32, 117), (3, 68, 117)):
        symbol(c, s, cx, cy, 8.5)
    for x, y in ((7, 7), (w - 7, 7), (7, h - 7), (w - 7, h - 7)):
        shape(c, lambda x=x, y=y: circle(c, x, y, 1.8), fill="brass", line="ink", width=0.6)


# ---------------------------------------------------------------- stage 36

@picture("d36_0.png")
def strip_clamps(c, w, h, name):
    # Laid over a strip of the door once a tap has stopped it: a steel clamp
    # on each edge, holding it in place.  Clear in the middle.
    for x in (1.0, w - 13.0):
        clamp = lambda x=x: rrect(c, x, 15, 12, h - 30, 2.5)
        soft_shadow(c, clamp, dy=1.2, spread=1.2, alpha=0.4)
        shape(c, clamp, fill=linear(x, 0, x + 12, 0, "steel_light", "steel", "steel_dark"), line="ink", width=1.2)
        for y in (20, h - 20):
            shape(c, lambda x=x, y=y: circle(c, x + 6, y, 1.8), fill="steel_dark", line="ink", width=0.6)
        # a red pin across the clamp: this strip is held
        shape(c, lambda x=x: rrect(c, x - 1.5, h / 2 - 2.2, 15, 4.4, 2), fill="red", line="red_dark", width=0.8)
