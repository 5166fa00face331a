"""Pictures that belong to stages 25 to 30."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, star)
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
    shape(c, lambda: star(c, x + s / 2, y + s / 2, 7, 3, points=4), fill="brass_light", line="ink", width=0.9)
    gloss(c, tile, y, y + s * 0.45, alpha=0.35)


@picture("d27_0.png")
def square_frame(c, w, h, name):
    frame = lambda: rrect(c, 1, 1, w - 2, h - 2, 6)
    soft_shadow(c, frame, dy=1.5, spread=1.4, alpha=0.35)
    shape(c, frame, fill=linear(0, 0, w, h, "brass_light", "brass", "brass_dark"), line="ink", width=1.8)
    recess = lambda: rrect(c, 10, 10, 40, 40, 4)
    shape(c, recess, fill=linear(0, 10, 0, 50, "#3a2a20", "#5a4334"), line="ink", width=1.4)
    inner_shadow(c, recess, depth=3.0, alpha=0.7, colour="#000000")
    # the piece's star, faintly, says what belongs here
    shape(c, lambda: star(c, w / 2, h / 2, 7, 3, points=4), line=rgba("#e8d9a0", 0.45), width=1.2)
    for x in (5, w - 5):
        for y in (5, h - 5):
            shape(c, lambda x=x, y=y: circle(c, x, y, 1.5), fill="brass_dark", line="ink", width=0.6)


@picture("d27_1.png")
def loose_square(c, w, h, name):
    soft_shadow(c, lambda: rrect(c, 1, 1, w - 2, h - 2, 4), dy=1.5, spread=1.2, alpha=0.45, colour="#000000")
    square_piece(c, 1, 1, w - 2)


# ---------------------------------------------------------------- stage 28

def flap_board(c, w, h, hinge):
    """A light card flap with its hinge along one edge ('left', 'right' or 'bottom')."""
    board = lambda: rrect(c, 1, 1, w - 2, h - 2, 3)
    soft_shadow(c, board, dy=1.2, spread=1.0, alpha=0.35)
    shape(c, board, fill=linear(0, 0, 0, h, "cream", "#f1e2bf"), line="ink", width=1.4)
    c.save()
    if hinge == "left":
        fill_rect(c, 1.5, 3, 3, h - 6, "brass", 0.9)
    elif hinge == "right":
        fill_rect(c, w - 4.5, 3, 3, h - 6, "brass", 0.9)
    else:
        fill_rect(c, 3, h - 4.5, w - 6, 3, "brass", 0.9)
    c.restore()


def arrow_path(c, cx, cy, length, width, angle):
    """A fat arrow centred on (cx, cy), pointing at `angle` (0 right, pi/2 down)."""
    hl, hw, sw = length * 0.42, width, width * 0.42
    pts = [(-length / 2, -sw / 2), (length / 2 - hl, -sw / 2), (length / 2 - hl, -hw / 2),
           (length / 2, 0), (length / 2 - hl, hw / 2), (length / 2 - hl, sw / 2), (-length / 2, sw / 2)]
    ca, sa = math.cos(angle), math.sin(angle)
    poly(c, [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts])


def tilt_hint(c, cx, cy, angle, size=1.0):
    """'Tilt this way': an arrow with a marble rolling toward its head."""
    shape(c, lambda: arrow_path(c, cx, cy, 34 * size, 18 * size, angle), fill="orange", line="ink", width=1.6)
    bx, by = cx + math.cos(angle) * 25 * size, cy + math.sin(angle) * 25 * size
    ball = lambda: circle(c, bx, by, 5 * size)
    shape(c, ball, fill=radial(bx - 1.5, by - 1.5, 0.5, 6 * size, "#e6f2ff", "#6aa6e8", "#2f5f9e"), line="ink",
          width=1.1)


def tilt_word(c, cx, cy, size=11):
    label(c, "TILT", cx, cy, LATIN, size, fill="ink", line=None, width=0, shadow=0)


def order_number(c, text, cx, cy):
    disc = lambda: circle(c, cx, cy, 11)
    shape(c, disc, fill=radial(cx - 3, cy - 3, 1, 13, "#ffe98a", "brass", "brass_dark"), line="ink", width=1.4)
    label(c, text, cx, cy + 0.5, LATIN, 14, fill="ink", line=None, width=0, shadow=0)


@picture("d28_0.png")
def flap_panel(c, w, h, name):
    panel = lambda: rrect(c, 1, 1, w - 2, h - 2, 5)
    soft_shadow(c, panel, dy=2.0, spread=2.0, alpha=0.35)
    shape(c, panel, fill=linear(0, 0, w, h, "wood_dark", "wood_deep"), line="ink", width=2.0)
    grain(c, 3, 3, w - 6, h - 6, "#5a3018", 14, 28, alpha=0.35)
    inner = lambda: rrect(c, 9, 9, w - 18, h - 18, 3)
    shape(c, inner, fill="#7a4626", line=rgba("#4a2e1c", 0.8), width=1.0)
    inner_shadow(c, inner, depth=3.0, alpha=0.5)
    # hinges where the flaps fold out: both sides and the top
    for y in (h / 2 - 24, h / 2 + 24):
        for x in (2, w - 8):
            shape(c, lambda x=x, y=y: rrect(c, x, y - 6, 6, 12, 1.5), fill="brass", line="ink", width=0.8)
    for x in (w / 2 - 40, w / 2 + 40):
        shape(c, lambda x=x: rrect(c, x - 6, 2, 12, 6, 1.5), fill="brass", line="ink", width=0.8)


@picture("d28_1.png")
def tilt_plaque(c, w, h, name):
    # The first hint: tilt the right edge down.
    plaque = lambda: rrect(c, 1, 1, w - 2, h - 2, 4)
    shape(c, plaque, fill=linear(0, 0, 0, h, "brass_light", "brass", "brass_dark"), line="ink", width=1.4)
    gloss(c, plaque, 1, h * 0.5, alpha=0.35)
    label(c, "TILT", 32, h / 2, LATIN, 12, fill="ink", line=None, width=0, shadow=0)
    shape(c, lambda: arrow_path(c, 66, h / 2, 28, 14, 0), fill="orange", line="ink", width=1.3)
    shape(c, lambda: circle(c, 88, h / 2, 4.5), fill=radial(86.5, h / 2 - 1.5, 0.5, 5.5, "#e6f2ff", "#6aa6e8",
                                                           "#2f5f9e"), line="ink", width=1.0)


@picture("d28_2.png")
def flap_tilt_forward(c, w, h, name):
    # Opens on the left tilt; next, tip the top edge down.
    flap_board(c, w, h, "right")
    tilt_word(c, 26, h / 2)
    tilt_hint(c, 62, h / 2 + 6, -math.pi / 2, 0.85)


@picture("d28_3.png")
def flap_tilt_left(c, w, h, name):
    # Opens on the right tilt; next, the left edge down.
    flap_board(c, w, h, "left")
    tilt_word(c, 64, h / 2 - 15)
    tilt_hint(c, 50, h / 2 + 8, math.pi, 0.9)


@picture("d28_4.png")
def flap_top_order(c, w, h, name):
    flap_board(c, w, h, "bottom")
    order_number(c, "1", 20, 20)
    order_number(c, "4", w - 20, 20)


@picture("d28_5.png", "d28_6.png")
def flap_side_order(c, w, h, name):
    right = name == "d28_6.png"
    flap_board(c, w, h, "left" if right else "right")
    top, bottom = ("2", "6") if right else ("3", "5")
    order_number(c, top, w / 2, 15)
    order_number(c, bottom, w / 2, h - 15)


# ---------------------------------------------------------------- stage 29

@picture("d29_2.png", "d29_3.png", "d29_4.png")
def digit_shadow(c, w, h, name):
    # The pot's shadow held high over a panel: a soft dark digit on the floor,
    # squashed a little as a shadow would be.
    paint_digit_shadow(c, w, h, {"d29_2.png": "5", "d29_3.png": "4", "d29_4.png": "3"}[name])


@picture("d29_6.png")
def zero_shadow(c, w, h, name):
    # Laid over the plain oval while the pot is held high over panel 0, so the
    # 0 reads as a digit like the others: first the floor's colour over the
    # oval's dark middle, then a "0" in the style of the other digits.
    from .room import paint_oval_shadow
    paint_oval_shadow(c, w, h, "floor", 0.7, 0.88)
    paint_digit_shadow(c, w, h, "0")


def paint_digit_shadow(c, w, h, digit):
    from .paint import text_box
    xb, yb, tw, th = text_box(c, digit, LATIN, 20)
    k = (h - 3) / th
    c.save()
    c.translate(w / 2, h / 2)
    c.scale(1.25 * k, k)
    c.move_to(-tw / 2 - xb, -th / 2 - yb)
    c.text_path(digit)
    c.restore()
    path = c.copy_path()
    for i, (alpha, width) in enumerate(((0.12, 5.0), (0.18, 3.0), (0.3, 1.4))):
        c.new_path()
        c.append_path(path)
        source(c, "#1a0e06", alpha)
        c.set_line_width(width)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    c.new_path()
    c.append_path(path)
    source(c, "#1a0e06", 0.62)
    c.fill()


# ---------------------------------------------------------------- stage 30

DIRECTIONS = {"up": -math.pi / 2, "right": 0.0, "down": math.pi / 2, "left": math.pi}


def swipe_arrow(c, cx, cy, angle, length, fill="orange"):
    """An arrow with speed lines behind it: a quick flick that way."""
    ux, uy = math.cos(angle), math.sin(angle)
    px, py = -uy, ux
    for k, off in enumerate((-4.0, 0.0, 4.0)):
        start = length * (0.55 + 0.12 * (k % 2))
        x0, y0 = cx - ux * start + px * off, cy - uy * start + py * off
        x1, y1 = cx - ux * (length * 0.28) + px * off, cy - uy * (length * 0.28) + py * off
        c.move_to(x0, y0)
        c.line_to(x1, y1)
        source(c, "ink_soft", 0.7)
        c.set_line_width(1.3)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
    shape(c, lambda: arrow_path(c, cx + ux * length * 0.12, cy + uy * length * 0.12, length * 0.8, length * 0.55,
                                angle), fill=fill, line="ink", width=1.4)


@picture("d30_0.png")
def swipe_poster(c, w, h, name):
    paper = lambda: (c.move_to(5, 7), c.line_to(w - 4, 4), c.line_to(w - 6, h - 5), c.line_to(4, h - 3),
                     c.close_path())
    soft_shadow(c, paper, dy=1.6, spread=1.4, alpha=0.35)
    shape(c, paper, fill=linear(0, 0, 0, h, "#fffaf0", "#f3e6c8"), line="ink", width=1.4)
    shape(c, lambda: circle(c, w / 2, 9, 3.2), fill=radial(w / 2 - 1, 8, 0.5, 4, "#ff9a8a", "red", "red_dark"),
          line="ink", width=0.8)
    order = ("up", "down", "right", "down", "left", "up")
    for i, d in enumerate(order):
        col, row = i % 3, i // 3
        cx, cy = 20 + col * 30, 36 + row * 38
        label(c, str(i + 1), cx - 11, cy - 13, LATIN, 8, fill="ink_soft", line=None, width=0, shadow=0)
        swipe_arrow(c, cx + 1, cy + 2, DIRECTIONS[d], 22)
    # a thin rule between the two rows keeps the order reading left to right
    c.move_to(10, 56)
    c.line_to(w - 10, 56)
    source(c, "ink_soft", 0.3)
    c.set_line_width(0.8)
    c.stroke()


@picture("d30_1.png", "d30_2.png", "d30_3.png", "d30_4.png")
def swipe_mark(c, w, h, name):
    d = {"d30_1.png": "up", "d30_2.png": "right", "d30_3.png": "down", "d30_4.png": "left"}[name]
    cx, cy = w / 2, h / 2
    fill_rect(c, 0, 0, w, h, radial(cx, cy, 0, w / 2, rgba("#fff2a0", 0.7), (0.7, rgba("#ffd84a", 0.25)),
                                    (1.0, rgba("#ffd84a", 0.0))))
    disc = lambda: circle(c, cx, cy, 15)
    shape(c, disc, fill=radial(cx - 4, cy - 5, 1, 17, "#a6ec9e", "green", "green_dark"), line="ink", width=1.6)
    gloss(c, disc, cy - 15, cy, alpha=0.4)
    shape(c, lambda: arrow_path(c, cx, cy, 20, 16, DIRECTIONS[d]), fill="white", line="ink", width=1.2)
