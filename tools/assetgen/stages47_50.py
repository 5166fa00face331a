"""Pictures that belong to stages 47 to 50."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, star, stroke_line)
from .registry import picture
from .room import clay_pot


# ---------------------------------------------------------------- stage 47
# Five objects that fall back at their own pace; each reads as light or heavy
# at a glance, though only dropping them tells the order for sure.

@picture("d47_1.png")
def balloon(c, w, h, name):
    # object 0, the slowest faller
    stroke_line(c, [(20, 27), (18.5, 31), (21.5, 34.5), (19.5, 38.5)], "ink_soft", 1.0)
    knot = lambda: poly(c, [(18, 28.5), (22, 28.5), (20, 25.5)])
    shape(c, knot, fill="#c9453c", line="ink", width=1.0)
    body = lambda: (c.move_to(20, 26.5), c.curve_to(9, 23, 6.5, 13, 8.5, 9),
                    c.curve_to(11, 3, 29, 3, 31.5, 9), c.curve_to(33.5, 13, 31, 23, 20, 26.5), c.close_path())
    soft_shadow(c, body, dy=1.0, spread=1.0, alpha=0.2)
    shape(c, body, fill=radial(15, 10, 1, 20, "#ffb0a4", "#ef6a5c", "#c5443a"), line="ink", width=1.5)
    shape(c, lambda: ellipse(c, 14.5, 10.5, 2.6, 4.2), fill="white", alpha=0.7)


@picture("d47_3.png")
def paper_box(c, w, h, name):
    # object 1: a light cardboard box with its flaps folded shut
    front = lambda: poly(c, [(6, 16), (28, 16), (28, 36), (6, 36)])
    side = lambda: poly(c, [(28, 16), (35, 10), (35, 30), (28, 36)])
    top = lambda: poly(c, [(6, 16), (13, 10), (35, 10), (28, 16)])
    soft_shadow(c, lambda: poly(c, [(6, 16), (13, 10), (35, 10), (35, 30), (28, 36), (6, 36)]),
                dy=1.0, spread=1.0, alpha=0.25)
    shape(c, front, fill=linear(0, 16, 0, 36, "#ecd2a4", "#d7b07a"), line="ink", width=1.4)
    shape(c, side, fill=linear(28, 0, 35, 0, "#caa068", "#b68a55"), line="ink", width=1.4)
    shape(c, top, fill="#f4e0b8", line="ink", width=1.4)
    stroke_line(c, [(9.5, 13), (31.5, 13)], "#b68a55", 1.0)           # the flaps' seam
    stroke_line(c, [(17, 16), (17, 23)], "#c9a46e", 2.4, alpha=0.8)  # a strip of tape
    stroke_line(c, [(10, 31), (15, 31)], "#b68a55", 0.9)
    stroke_line(c, [(10, 33), (18, 33)], "#b68a55", 0.9)


@picture("d47_2.png")
def wooden_ball(c, w, h, name):
    # object 2
    ball = lambda: circle(c, 20, 21, 15)
    soft_shadow(c, ball, dy=1.2, spread=1.0, alpha=0.25)
    shape(c, ball, fill=radial(15, 15, 1, 18, "wood_light", "wood", "wood_dark"), line="ink", width=1.6)
    c.save()
    c.new_path()
    ball()
    c.clip()
    for k, a in ((-6, 0.35), (0, 0.45), (6, 0.35)):
        c.new_path()
        c.move_to(5, 21 + k)
        c.curve_to(14, 16 + k, 26, 26 + k, 35, 19 + k)
        source(c, "wood_deep", a)
        c.set_line_width(0.9)
        c.stroke()
    c.restore()
    gloss(c, ball, 6, 20, alpha=0.35)


@picture("d47_0.png")
def iron_cube(c, w, h, name):
    # object 3: a solid block of iron, clearly heavy
    front = lambda: poly(c, [(5, 15), (29, 15), (29, 37), (5, 37)])
    side = lambda: poly(c, [(29, 15), (36, 8), (36, 30), (29, 37)])
    top = lambda: poly(c, [(5, 15), (12, 8), (36, 8), (29, 15)])
    soft_shadow(c, lambda: poly(c, [(5, 15), (12, 8), (36, 8), (36, 30), (29, 37), (5, 37)]),
                dy=1.2, spread=1.0, alpha=0.3)
    shape(c, front, fill=linear(0, 15, 0, 37, "#8c939e", "#5d636d"), line="ink", width=1.5)
    shape(c, side, fill=linear(29, 0, 36, 0, "#555b64", "#444950"), line="ink", width=1.5)
    shape(c, top, fill=linear(0, 8, 0, 15, "#c9ced6", "#a3a9b3"), line="ink", width=1.5)
    for x, y in ((9, 19), (25, 19), (9, 33), (25, 33)):  # rivets
        shape(c, lambda x=x, y=y: circle(c, x, y, 1.3), fill="#d9dde3", line="#3d4148", width=0.6)


def marker_ring(c, x, y, r, colour):
    shape(c, lambda: circle(c, x, y, r), fill=radial(x - r / 3, y - r / 3, 0.5, r * 1.2, "white", colour),
          line="ink", width=1.2)


def ghosts(c, x, ys, painter, size):
    """Stroboscopic copies of a falling object: faint to solid, top to bottom."""
    n = len(ys)
    for k, y in enumerate(ys):
        c.save()
        c.translate(x - size / 2, y - size / 2)
        c.scale(size / 40.0, size / 40.0)
        c.push_group()
        painter(c, 40, 40, "")
        c.pop_group_to_source()
        c.paint_with_alpha(0.25 + 0.75 * (k + 1) / n)
        c.restore()


@picture("d47.png")
def fall_chart(c, w, h, name):
    # Two worked examples on a notice board: the object that falls slowly
    # (its flashes close together) has its marker at the top of the pole, the
    # one that falls fast (flashes far apart) at the bottom.
    board = lambda: rrect(c, 1, 1, w - 2, h - 2, 7)
    soft_shadow(c, board, dy=1.5, spread=1.5, alpha=0.3)
    shape(c, board, fill=linear(0, 0, 0, h, "wood", "wood_dark"), line="ink", width=1.6)
    paper = lambda: rrect(c, 6, 6, w - 12, h - 12, 4)
    shape(c, paper, fill=linear(0, 6, 0, h - 6, "cream", "#f3e6c8"), line="ink_soft", width=1.0)
    grain(c, 6, 6, w - 12, h - 12, "wood_dark", 6, 47, alpha=0.06, vertical=False)

    def example(cx, slow):
        pole_x = cx + 34
        top_y, bottom_y = 22, 98
        stroke_line(c, [(pole_x, top_y - 8), (pole_x, bottom_y + 8)], "ink_soft", 2.2)
        for y in (top_y, (top_y + bottom_y) / 2, bottom_y):
            stroke_line(c, [(pole_x - 4, y), (pole_x + 4, y)], "ink_soft", 1.2)
        marker_y = top_y if slow else bottom_y
        marker_ring(c, pole_x, marker_y, 9, "#f59a3a")
        # the fall, seen in flashes at equal time steps
        if slow:
            ghosts(c, cx - 14, [30, 42, 56, 72, 90], balloon, 20)
        else:
            ghosts(c, cx - 14, [32, 63, 94], clay_pot, 20)
            for dx in (-8, 0, 8):
                stroke_line(c, [(cx - 14 + dx, 42), (cx - 14 + dx, 52)], "ink_soft", 1.0, alpha=0.7)
        stroke_line(c, [(cx - 34, 104), (cx + 6, 104)], "floor_dark", 2.0)  # the floor
        # The words sit between the marker columns (the chart's x 50-70 and
        # 170-190), where no raised marker ever covers them.
        word = "slow" if slow else "fast"
        wx = 60 if slow else 180
        label(c, word, wx, 14, LATIN, fit_size(c, word, LATIN, 10.5, 19.5), fill="ink", line=None, shadow=0)
        # the arrow that ties the fall to the marker's height
        y = marker_y
        c.new_path()
        stroke_line(c, [(cx + 2, y), (pole_x - 13, y)], "red_dark", 2.0)
        poly(c, [(pole_x - 11, y), (pole_x - 17, y - 4), (pole_x - 17, y + 4)])
        source(c, "red_dark")
        c.fill()

    example(80, True)
    example(210, False)


# ---------------------------------------------------------------- stage 49

@picture("d49.png")
def viewer(c, w, h, name):
    # An opaque brass rim from radius 36 to 55 (the grip) round a clear
    # window: the pieces show only through the window, and the rim's knurls
    # say where to hold it.
    cx, cy = w / 2, h / 2
    c.save()
    c.new_path()
    circle(c, cx, cy, 54.2)
    circle(c, cx, cy, 36)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source(radial(cx - 14, cy - 16, 8, 60, "brass_light", "brass", "brass_dark"))
    c.fill()
    c.restore()
    # knurled grip between radius 41 and 51
    for k in range(36):
        a = 2 * math.pi * k / 36
        stroke_line(c, [(cx + 42 * math.cos(a), cy + 42 * math.sin(a)), (cx + 50.5 * math.cos(a), cy + 50.5 * math.sin(a))],
             "brass_dark", 1.3, alpha=0.8)
    shape(c, lambda: circle(c, cx, cy, 54.2), line="ink", width=1.6)
    shape(c, lambda: circle(c, cx, cy, 36.6), line="ink", width=1.6)
    shape(c, lambda: circle(c, cx, cy, 39.5), line="brass_light", width=1.0, alpha=0.9)
    # the glass: faintly tinted, with a highlight; the translucency is in the pixels
    c.save()
    c.new_path()
    circle(c, cx, cy, 35.8)
    c.clip()
    c.set_source(radial(cx - 10, cy - 12, 2, 40, rgba("#ffffff", 0.10), rgba("#b8d8ff", 0.10)))
    c.paint()
    c.new_path()
    c.arc(cx, cy, 30, math.radians(200), math.radians(250))
    source(c, "white", 0.55)
    c.set_line_width(3)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.restore()


# ---------------------------------------------------------------- stage 50

SEGMENTS = {  # a b c d e f g, clockwise from the top, g in the middle
    "0": "abcdef", "1": "bc", "9": "abcdfg",
}


def seven_segment(c, x, y, w, h, digit, on, off):
    t = w * 0.2
    half = h / 2
    bars = {
        "a": (x + t * 0.6, y, w - 1.2 * t, t, False),
        "g": (x + t * 0.6, y + half - t / 2, w - 1.2 * t, t, False),
        "d": (x + t * 0.6, y + h - t, w - 1.2 * t, t, False),
        "f": (x, y + t * 0.6, t, half - 0.9 * t, True),
        "b": (x + w - t, y + t * 0.6, t, half - 0.9 * t, True),
        "e": (x, y + half + 0.3 * t, t, half - 0.9 * t, True),
        "c": (x + w - t, y + half + 0.3 * t, t, half - 0.9 * t, True),
    }
    for seg, (bx, by, bw, bh, upright) in bars.items():
        lit = seg in SEGMENTS[digit]
        c.new_path()
        if upright:
            poly(c, [(bx + bw / 2, by), (bx + bw, by + bw / 2), (bx + bw, by + bh - bw / 2),
                     (bx + bw / 2, by + bh), (bx, by + bh - bw / 2), (bx, by + bw / 2)])
        else:
            poly(c, [(bx, by + bh / 2), (bx + bh / 2, by), (bx + bw - bh / 2, by), (bx + bw, by + bh / 2),
                     (bx + bw - bh / 2, by + bh), (bx + bh / 2, by + bh)])
        source(c, on if lit else off)
        c.fill()


@picture("d50.png")
def desk_clock(c, w, h, name):
    # A desk clock stopped at 01:09: the four digits are the code, read left
    # to right as the panels stand.
    body = lambda: rrect(c, 2, 2, w - 4, h - 8, 12)
    soft_shadow(c, body, dy=2.0, spread=1.8, alpha=0.35)
    shape(c, body, fill=linear(0, 2, 0, h - 6, "wood_light", "wood", "wood_dark"), line="ink", width=1.8)
    grain(c, 4, 4, w - 8, h - 12, "wood_deep", 7, 50, alpha=0.12, vertical=False)
    for fx in (26, w - 26):  # feet
        shape(c, lambda fx=fx: rrect(c, fx - 9, h - 8, 18, 6, 2), fill="wood_deep", line="ink", width=1.2)
    screen = lambda: rrect(c, 11, 12, w - 22, h - 28, 6)
    shape(c, screen, fill=linear(0, 12, 0, h - 16, "#1d2a24", "#0f1613"), line="ink", width=1.6)
    inner_shadow(c, screen, depth=2.5, alpha=0.8, colour="#000000")
    on, off = "#9cff8a", "#22372b"
    # The door, when it shows, stands over x 40-160 of the clock: the digits
    # are spaced so that it hides the middle two whole and leaves the outer
    # two whole, never half a digit that reads as another.
    dw, dh, top = 22, 40, 18
    xs = (15, 62, 116, 163)
    for x, d in zip(xs, "0109"):
        seven_segment(c, x, top, dw, dh, d, on, off)
    for y in (top + 12, top + 28):  # the colon
        shape(c, lambda y=y: circle(c, w / 2 - 1, y, 2.6), fill=on)
    gloss(c, screen, 12, 30, alpha=0.12)


# ---------------------------------------------------------------- stage 47 markers

# One outline per marker, so that they differ without their colours (the code
# tints them magenta, green, black, blue and red; several of those are one grey).
MARKER_SHAPES = {"d47_4.png": "diamond", "d47_5.png": "circle", "d47_6.png": "cross",
                 "d47_7.png": "triangle", "d47_8.png": "star"}


def marker_outline(c, kind, cx, cy):
    if kind == "circle":
        circle(c, cx, cy, 16.5)
    elif kind == "cross":
        a, b = 6.5, 18.0
        poly(c, [(cx - a, cy - b), (cx + a, cy - b), (cx + a, cy - a), (cx + b, cy - a), (cx + b, cy + a),
                 (cx + a, cy + a), (cx + a, cy + b), (cx - a, cy + b), (cx - a, cy + a), (cx - b, cy + a),
                 (cx - b, cy - a), (cx - a, cy - a)])
    elif kind == "diamond":
        poly(c, [(cx, cy - 18.5), (cx + 18.5, cy), (cx, cy + 18.5), (cx - 18.5, cy)])
    elif kind == "triangle":
        poly(c, [(cx, cy - 17.5), (cx + 18.5, cy + 14.5), (cx - 18.5, cy + 14.5)])
    else:
        star(c, cx, cy + 1.5, 19.5, 9.5)


@picture(*MARKER_SHAPES)
def shaped_marker(c, w, h, name):
    # Drawn white like the round button, for the code to tint.
    kind = MARKER_SHAPES[name]
    cx, cy = w / 2, h / 2 - 0.5
    cap = lambda: marker_outline(c, kind, cx, cy)
    soft_shadow(c, cap, dy=1.2, spread=1.0, alpha=0.12)
    shape(c, cap, fill=radial(cx - 4, cy - 6, 2, 20, "#ffffff", "#f7f7f7", "#e6e6e6"), line="#dadada", width=1.5)
    gloss(c, cap, 2, h * 0.45, alpha=0.6)


# ---------------------------------------------------------------- stage 49

@picture("d49_1.png")
def button_held_down(c, w, h, name):
    # The button of stage 49 pushed in: sunk into its bezel and dull, not lit,
    # since the door wants it up.
    from .room import wall_plate
    wall_plate(c, w, h)
    cx, cy = w / 2, h / 2 - 1
    well = lambda: circle(c, cx, cy, 12.5)
    shape(c, well, fill=linear(0, cy - 12, 0, cy + 12, "#6e6358", "#b8ad9d"), line="ink", width=1.0)
    inner_shadow(c, well, depth=3.0, alpha=0.7)
    cap = lambda: circle(c, cx, cy + 1.2, 9.2)
    shape(c, cap, fill=linear(0, cy - 8, 0, cy + 10.4, "#5e1f19", "#7a2a22", "#9c3a2e"), line="ink", width=1.2)
    inner_shadow(c, cap, depth=2.0, alpha=0.5)
