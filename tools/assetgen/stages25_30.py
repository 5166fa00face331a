"""Pictures that belong to stages 25 to 30."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source)
from .registry import picture


# ---------------------------------------------------------------- stage 25

@picture("d25_0.png", "d25_1.png")
def rolling_ball(c, w, h, name):
    # A glass marble; once set it glows warm so both set balls read as done.
    set_ = name == "d25_1.png"
    cx, cy, r = w / 2, h / 2, 12.5
    if set_:
        fill_rect(c, 0, 0, w, h, radial(cx, cy, 0, w / 2, rgba("#ffe680", 0.8), (0.6, rgba("#ffd040", 0.35)),
                                        (1.0, rgba("#ffd040", 0.0))))
    ball = lambda: circle(c, cx, cy, r)
    soft_shadow(c, ball, dy=1.4, spread=1.0, alpha=0.4, colour="#000000")
    if set_:
        face = radial(cx - 4, cy - 5, 1, r + 4, "#fffbe0", "#ffd23a", "#d98a10")
    else:
        face = radial(cx - 4, cy - 5, 1, r + 4, "#e6f2ff", "#6aa6e8", "#2f5f9e")
    shape(c, ball, fill=face, line="ink", width=1.7)
    # a swirl inside the glass
    c.new_path()
    c.arc(cx + 1, cy + 1, r - 5, math.radians(200), math.radians(330))
    source(c, "white", 0.55)
    c.set_line_width(1.6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    shape(c, lambda: circle(c, cx - 4.5, cy - 5, 2.6), fill="white", alpha=0.85)


# ---------------------------------------------------------------- stage 26

@picture("d26_0.png")
def long_plank(c, w, h, name):
    board = lambda: rrect(c, 1, 2, w - 2, h - 4, 3)
    soft_shadow(c, board, dy=1.6, spread=1.4, alpha=0.4)
    shape(c, board, fill=linear(0, 2, 0, h - 2, "wood_light", "wood", "wood_dark"), line="ink", width=1.6)
    grain(c, 2, 3, w - 4, h - 6, "wood_deep", 9, 26, alpha=0.3, vertical=False)
    gloss(c, board, 2, h * 0.45, alpha=0.3)
    # nail heads near both ends, and a worn grip in the middle of each end
    for x in (9, w - 9):
        for y in (8, h - 8):
            shape(c, lambda x=x, y=y: circle(c, x, y, 1.6), fill="steel", line="ink", width=0.6)
        shape(c, lambda x=x: rrect(c, x - 4 if x < w / 2 else x - 2, h / 2 - 3, 6, 6, 2), fill="wood_deep",
              alpha=0.35)


# ---------------------------------------------------------------- stage 27

def square_piece(c, x, y, s):
    tile = lambda: rrect(c, x, y, s, s, 4)
    shape(c, tile, fill=linear(x, y, x + s, y + s, "#8fd3cf", "teal", "#2f6f6c"), line="ink", width=1.8)
    inner = lambda: rrect(c, x + 7, y + 7, s - 14, s - 14, 2.5)
    shape(c, inner, fill=linear(x, y + 7, x, y + s - 7, "#5bb7b2", "#3c8a86"), line=rgba("#1f4e4c", 0.7), width=1.0)
    shape(c, lambda: star_path(c, x + s / 2, y + s / 2, 7, 3), fill="brass_light", line="ink", width=0.9)
    gloss(c, tile, y, y + s * 0.45, alpha=0.35)


def star_path(c, x, y, r_out, r_in, points=4):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    poly(c, pts)


@picture("d27_0.png")
def square_frame(c, w, h, name):
    frame = lambda: rrect(c, 1, 1, w - 2, h - 2, 6)
    soft_shadow(c, frame, dy=1.5, spread=1.4, alpha=0.35)
    shape(c, frame, fill=linear(0, 0, w, h, "brass_light", "brass", "brass_dark"), line="ink", width=1.8)
    recess = lambda: rrect(c, 10, 10, 40, 40, 4)
    shape(c, recess, fill=linear(0, 10, 0, 50, "#3a2a20", "#5a4334"), line="ink", width=1.4)
    inner_shadow(c, recess, depth=3.0, alpha=0.7, colour="#000000")
    # the piece's star, faintly, says what belongs here
    shape(c, lambda: star_path(c, w / 2, h / 2, 7, 3), line=rgba("#e8d9a0", 0.45), width=1.2)
    for x in (5, w - 5):
        for y in (5, h - 5):
            shape(c, lambda x=x, y=y: circle(c, x, y, 1.5), fill="brass_dark", line="ink", width=0.6)


@picture("d27_1.png")
def loose_square(c, w, h, name):
    soft_shadow(c, lambda: rrect(c, 1, 1, w - 2, h - 2, 4), dy=1.5, spread=1.2, alpha=0.45, colour="#000000")
    square_piece(c, 1, 1, w - 2)
