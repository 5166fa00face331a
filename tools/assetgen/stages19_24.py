"""Pictures that belong to stages 19 to 24."""

import math

import cairo

from .paint import (fill_rect, LATIN, star, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source)
from .registry import picture
from .room import paint_door, paint_key


# ---------------------------------------------------------------- stage 19

def open_box(c, x0, y0, x1, y1, seed=19):
    """A small wooden crate seen from the front, its open side facing the viewer."""
    body = lambda: rrect(c, x0, y0, x1 - x0, y1 - y0, 2.5)
    soft_shadow(c, body, dy=1.4, spread=1.2, alpha=0.35)
    shape(c, body, fill=linear(x0, 0, x1, 0, "wood_light", "wood", "wood_dark"), line="ink", width=1.4)
    grain(c, x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2, "wood_deep", 4, seed, alpha=0.22, vertical=False)
    inset = 4.5
    mouth = lambda: rrect(c, x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset, 1.5)
    shape(c, mouth, fill=linear(0, y0, 0, y1, "#3a1c0c", "#5c3018"), line="ink", width=1.0)
    inner_shadow(c, mouth, depth=3.0, alpha=0.6)
    # brass corner caps
    for cx, cy in ((x0 + 1.5, y0 + 1.5), (x1 - 1.5, y0 + 1.5), (x0 + 1.5, y1 - 1.5), (x1 - 1.5, y1 - 1.5)):
        shape(c, lambda cx=cx, cy=cy: circle(c, cx, cy, 1.6), fill="brass", line="ink", width=0.5)


@picture("d19_6.png")
def box_on_floor(c, w, h, name):
    shape(c, lambda: ellipse(c, w / 2, h - 4, w / 2 - 3, 3.5), fill="#2a160a", alpha=0.25)
    open_box(c, 5, 9, w - 5, h - 4)


def holder_bracket(c, w, h):
    """Wall plate and a small shelf whose top is at canvas y 50 (20 above the bottom)."""
    shelf_y = h - 20.0
    plate = lambda: rrect(c, 4, 4, w - 8, shelf_y - 2, 4)
    soft_shadow(c, plate, dy=1.2, spread=1.2, alpha=0.25)
    shape(c, plate, fill=linear(0, 4, 0, shelf_y, "#f3e6cb", "#e0c99d"), line="ink_soft", width=1.0)
    for sx, sy in ((8, 8), (w - 8, 8)):
        shape(c, lambda sx=sx, sy=sy: circle(c, sx, sy, 1.4), fill="#b49a74", line="ink_soft", width=0.5)
    board = lambda: rrect(c, 2, shelf_y, w - 4, 5, 1.2)
    soft_shadow(c, board, dy=1.5, spread=1.0, alpha=0.35)
    shape(c, board, fill=linear(0, shelf_y, 0, shelf_y + 5, "wood_light", "wood_dark"), line="ink", width=1.2)
    for bx in (10, w - 10):
        arm = lambda bx=bx: poly(c, [(bx - 3, shelf_y + 5), (bx + 3, shelf_y + 5), (bx + 1, h - 3), (bx - 1, h - 3)])
        shape(c, arm, fill=linear(0, shelf_y, 0, h, "brass_light", "brass_dark"), line="ink", width=0.9)
    return shelf_y


@picture("d19_8.png")
def empty_holder(c, w, h, name):
    shelf_y = holder_bracket(c, w, h)
    # a dashed outline of the box it was made for
    c.new_path()
    rrect(c, 11, 10, w - 22, shelf_y - 12, 2.5)
    source(c, "ink_soft", 0.8)
    c.set_line_width(1.4)
    c.set_dash([3.5, 2.5])
    c.stroke()
    c.set_dash([])


@picture("d19_7.png")
def holder_with_box(c, w, h, name):
    shelf_y = holder_bracket(c, w, h)
    open_box(c, 10, 9, w - 10, shelf_y)


@picture("d19_9.png")
def key_in_box(c, w, h, name):
    # Drawn as seen on screen, after the sprite's clockwise quarter turn:
    # 30 wide, 40 high, the key standing in the box's dark mouth.
    c.transform(cairo.Matrix(0, -1, 1, 0, 0, h))
    sw, sh = h, w
    c.save()
    c.translate(sw / 2 + 1, 9)
    c.rotate(math.radians(90))
    paint_key(c, 0, 0, 24, scale=0.85)
    c.restore()
    # motion lines: it came in from the right
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for y, l in ((sh * 0.55, 6), (sh * 0.68, 8), (sh * 0.81, 5)):
        c.move_to(sw - 1.5, y)
        c.line_to(sw - 1.5 - l, y)
        source(c, "white", 0.85)
        c.set_line_width(1.4)
        c.stroke()


# ---------------------------------------------------------------- stage 20

_DOOR_CACHE = {}


def door_surface(scale=4):
    """The standing door drawn flat once, to be warped into the lying and rising frames."""
    if scale not in _DOOR_CACHE:
        w, h = 110, 180
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * scale, h * scale)
        dc = cairo.Context(s)
        dc.scale(scale, scale)
        paint_door(dc, w, h)
        # a brass grip near the door's top: once it lies flat this is the part
        # nearest the viewer, where the finger lifts it (screen y 145-185)
        gy = 22.0
        shape(dc, lambda: rrect(dc, w / 2 - 14, gy, 28, 11, 4.5),
              fill=linear(0, gy, 0, gy + 11, "brass_light", "brass", "brass_dark"), line="ink", width=1.3)
        shape(dc, lambda: rrect(dc, w / 2 - 9, gy + 3.5, 18, 4, 2), fill="#5a3a14")
        _DOOR_CACHE[scale] = s
    return _DOOR_CACHE[scale]


def warp_door(c, cx, hinge_y, top_y, top_w, shade=0.0, foot_w=110.0):
    """Draws the door as a trapezoid: its foot (110 wide) on the hinge line,
    its top edge `top_w` wide at `top_y` (below the hinge when it leans towards
    the viewer). Each thin row shows one row of the flat door."""
    src = door_surface()
    scale = src.get_width() / 110.0
    pat = cairo.SurfacePattern(src)
    pat.set_filter(cairo.FILTER_BILINEAR)
    span = hinge_y - top_y
    rows = max(1, int(abs(span) * 4))
    for i in range(rows):
        t0, t1 = i / rows, (i + 1) / rows              # 0 at the door's top edge
        ya, yb = top_y + span * t0, top_y + span * t1
        y0, y1 = min(ya, yb), max(ya, yb)
        t = (t0 + t1) / 2
        rw = top_w + (foot_w - top_w) * t
        left = cx - rw / 2
        v0, v1 = t0 * 180.0, t1 * 180.0
        # user (x, y) -> pattern pixels: x across the row, y along the door
        dy = (yb - ya) or 1e-6
        m = cairo.Matrix(scale * 110.0 / rw, 0, 0, scale * (v1 - v0) / dy,
                         -left * scale * 110.0 / rw, scale * (v0 - ya * (v1 - v0) / dy))
        pat.set_matrix(m)
        c.save()
        c.rectangle(left - 0.3, y0 - 0.05, rw + 0.6, (y1 - y0) + 0.1)
        c.clip()
        c.set_source(pat)
        c.paint()
        if shade:
            source(c, "#2a160a", shade)
            c.paint()
        c.restore()
    outline = lambda: poly(c, [(cx - foot_w / 2, hinge_y), (cx + foot_w / 2, hinge_y),
                               (cx + top_w / 2, top_y), (cx - top_w / 2, top_y)])
    shape(c, outline, line="ink", width=1.8)


@picture("d19_0.png")
def door_lying(c, w, h, name):
    # the foot on the floor line (top edge), the top edge nearest the viewer
    poly(c, [(w / 2 - 55, 2), (w / 2 + 55, 2), (w, h), (0, h)])
    source(c, "#2a160a", 0.2)
    c.fill()
    warp_door(c, w / 2, 1.0, h - 2.5, w - 3.0, shade=0.05)
    # the thickness of its near edge
    fill_rect(c, 1.5, h - 3.0, w - 3.0, 3.0, linear(0, h - 3, 0, h, "wood_dark", "wood_deep"))


# frame: (height of the top edge above the hinge, width of the top edge, shade)
_RISING = {
    "d19_1.png": (-34.0, 152.0, 0.10),
    "d19_2.png": (62.0, 140.0, 0.12),
    "d19_3.png": (128.0, 126.0, 0.08),
    "d19_4.png": (168.0, 115.0, 0.04),
}


@picture(*_RISING)
def door_rising(c, w, h, name):
    lift, top_w, shade = _RISING[name]
    hinge = h - 43.0                      # screen y 233
    top = hinge - lift
    # its shadow on the floor, shorter the higher it stands
    depth = 30.0 * (1 - lift / 180.0) + 4
    poly(c, [(w / 2 - 55, hinge), (w / 2 + 55, hinge), (w / 2 + 62, hinge + depth), (w / 2 - 62, hinge + depth)])
    source(c, "#2a160a", 0.18)
    c.fill()
    warp_door(c, w / 2, hinge, top, top_w, shade=shade)


@picture("d19_5.png")
def door_wedge(c, w, h, name):
    shape(c, lambda: ellipse(c, w / 2, h - 3, w / 2 - 2, 3), fill="#2a160a", alpha=0.25)
    block = lambda: poly(c, [(6, 8), (w - 6, 8), (w - 1.5, h - 4), (1.5, h - 4)])
    shape(c, block, fill=linear(0, 8, 0, h - 4, "wood_light", "wood", "wood_dark"), line="ink", width=1.5)
    grain(c, 3, 9, w - 6, h - 14, "wood_deep", 5, 20, alpha=0.25, vertical=False)
    top = lambda: poly(c, [(8, 2), (w - 8, 2), (w - 6, 8), (6, 8)])
    shape(c, top, fill=linear(0, 2, 0, 8, "#fbd9a6", "wood_light"), line="ink", width=1.2)
    for x in (18, w - 18):
        shape(c, lambda x=x: circle(c, x, (8 + h - 4) / 2, 2.0), fill="brass", line="ink", width=0.7)


# ---------------------------------------------------------------- stage 21

# Deep red, mid green and light yellow: the three also differ in lightness,
# so the order reads without telling red from green.
CHIP = {
    "red": ("#b83a2e", "#8a1c12", "#5a0e08"),
    "yellow": ("#fff6b8", "#ffe04a", "#d0a21c"),
    "green": ("#70d070", "#40b048", "#23802a"),
}
ORDER = ["red", "yellow", "green", "red", "yellow", "red", "yellow", "red", "green", "yellow"]


@picture("d21_0.png")
def order_board(c, w, h, name):
    board = lambda: rrect(c, 1.5, 1.5, w - 3, h - 4, 5)
    soft_shadow(c, board, dy=1.5, spread=1.5, alpha=0.35)
    shape(c, board, fill=linear(0, 0, 0, h, "panel", "panel_deep"), line="ink", width=1.6)
    shape(c, lambda: rrect(c, 4.5, 4.5, w - 9, h - 10, 3.5), line=rgba("brass", 0.9), width=1.0)
    # two rows of five, read like a line of text; a faint thread joins them in order
    xs = [16 + i * 23.5 for i in range(5)]
    ys = [19.0, 40.0]
    pts = [(x, ys[0]) for x in xs] + [(x, ys[1]) for x in xs]
    c.new_path()
    c.move_to(*pts[0])
    for p in pts[1:5]:
        c.line_to(*p)
    c.curve_to(pts[4][0] + 12, ys[0], pts[4][0] + 12, ys[1] - 11, (pts[4][0] + pts[0][0]) / 2, ys[1] - 10)
    c.curve_to(pts[0][0] - 12, ys[1] - 10, pts[0][0] - 10, ys[1], *pts[5])
    for p in pts[6:]:
        c.line_to(*p)
    source(c, "cream", 0.35)
    c.set_line_width(1.2)
    c.stroke()
    for i, ((x, y), col) in enumerate(zip(pts, ORDER)):
        light, mid, dark = CHIP[col]
        dot = lambda x=x, y=y: circle(c, x, y, 7.2)
        shape(c, dot, fill=radial(x - 2, y - 2.5, 0.5, 8.5, light, mid, dark), line="ink", width=1.2)
        gloss(c, dot, y - 7, y, alpha=0.4)
    # the first dot is marked as the start
    poly(c, [(5.5, ys[0] - 3.5), (5.5, ys[0] + 3.5), (8.3, ys[0])])
    source(c, "brass_light")
    c.fill()


def floor_chip(c, w, h, colour):
    light, mid, dark = CHIP[colour]
    cx, cy = w / 2, h / 2 + 1
    shape(c, lambda: ellipse(c, cx + 1, cy + 3.5, w / 2 - 2.5, 5.5), fill="#2a160a", alpha=0.25)
    side = lambda: (ellipse(c, cx, cy + 1.8, w / 2 - 3, 6.5))
    shape(c, side, fill=dark, line="ink", width=1.2)
    face = lambda: ellipse(c, cx, cy - 1.2, w / 2 - 3, 6.5)
    shape(c, face, fill=radial(cx - 4, cy - 4, 0.5, 13, light, mid), line="ink", width=1.3)
    shape(c, lambda: ellipse(c, cx, cy - 1.2, w / 2 - 8, 3.6), line=rgba("white", 0.7), width=1.0)


@picture("d21_1.png", "d21_2.png", "d21_3.png")
def chip_on_floor(c, w, h, name):
    floor_chip(c, w, h, {"d21_1.png": "green", "d21_2.png": "yellow", "d21_3.png": "red"}[name])


# ---------------------------------------------------------------- stage 23

@picture("d23_2.png")
def glass_case(c, w, h, name):
    # metal frame with the red button inside, seen through the glass
    frame = lambda: rrect(c, 0.8, 0.8, w - 1.6, h - 1.6, 3.5)
    shape(c, frame, fill=linear(0, 0, 0, h, "steel_light", "steel", "steel_dark"), line="ink", width=1.4)
    inside = lambda: rrect(c, 5, 4, w - 10, h - 8, 2)
    shape(c, inside, fill="#4a4f58")
    inner_shadow(c, inside, depth=3, alpha=0.6)
    cx, cy = w / 2, h / 2
    shape(c, lambda: circle(c, cx, cy, 12), fill=linear(0, cy - 12, 0, cy + 12, "#8d8173", "#d8cdbd"),
          line="ink", width=1.0)
    shape(c, lambda: circle(c, cx, cy - 0.6, 9.5), fill=radial(cx - 3, cy - 4, 1, 11, "#e27f70", "#c05446", "#8e3329"),
          line="ink", width=1.2)
    # the glass front: pale, translucent, with two bright streaks
    c.new_path()
    inside()
    source(c, "#cfe8f2", 0.38)
    c.fill()
    c.save()
    inside()
    c.clip()
    for x0, wd in ((10, 6), (20, 2.5)):
        poly(c, [(x0, 4), (x0 + wd, 4), (x0 + wd - 14, h - 4), (x0 - 14, h - 4)])
        source(c, "white", 0.55)
        c.fill()
    c.restore()
    shape(c, inside, line=rgba("white", 0.8), width=0.8)
    for sx, sy in ((3, 2.6), (w - 3, 2.6), (3, h - 2.6), (w - 3, h - 2.6)):
        shape(c, lambda sx=sx, sy=sy: circle(c, sx, sy, 1.0), fill="steel_dark")


@picture("d23_3.png")
def glass_shards(c, w, h, name):
    shards = [
        [(6, 10), (16, 4), (13, 18)], [(22, 2), (34, 6), (26, 16)], [(40, 4), (52, 2), (46, 14)],
        [(56, 10), (67, 14), (58, 22)], [(4, 28), (14, 24), (10, 38)], [(20, 26), (30, 22), (28, 36), (19, 34)],
        [(38, 24), (48, 30), (40, 40)], [(52, 28), (64, 30), (57, 42)], [(30, 38), (36, 44), (26, 44)],
    ]
    for pts in shards:
        p = lambda pts=pts: poly(c, pts)
        shape(c, p, fill=rgba("#dff3fa", 0.75), line="#5b7f8c", width=0.9)
        c.move_to(*pts[0])
        c.line_to((pts[1][0] + pts[0][0]) / 2, (pts[1][1] + pts[0][1]) / 2)
        source(c, "white", 0.9)
        c.set_line_width(0.8)
        c.stroke()


# ---------------------------------------------------------------- stage 24

def dial_plate(c, w, h):
    """Plate for one dial: a small door and the stage's number up top, the dial's window below."""
    plate = lambda: rrect(c, 1.5, 1.5, w - 3, h - 3.5, 6)
    soft_shadow(c, plate, dy=1.5, spread=1.5, alpha=0.35)
    shape(c, plate, fill=linear(0, 0, 0, h, "wood_light", "wood", "wood_dark"), line="ink", width=1.5)
    grain(c, 3, 3, w - 6, h - 7, "wood_deep", 5, 24, alpha=0.18, vertical=False)
    # the dial's window (the dial face is 66 x 24, centred at canvas (39, 42))
    window = lambda: rrect(c, 4, 28.5, w - 8, 27, 4)
    shape(c, window, fill="#4a2e1c")
    inner_shadow(c, window, depth=2.5, alpha=0.6)


def tiny_door(c, x, y, dw, dh):
    d = lambda: rrect(c, x, y, dw, dh, 1.2)
    shape(c, d, fill=linear(x, 0, x + dw, 0, "wood_light", "wood_dark"), line="ink", width=1.0)
    shape(c, lambda: circle(c, x + dw - 2.6, y + dh * 0.55, 1.1), fill="brass", line="ink", width=0.4)


@picture("d24_0.png")
def dial_plate_right(c, w, h, name):
    dial_plate(c, w, h)
    # the label sits at canvas x 33-45: the little door goes to its left
    tiny_door(c, 18, 6, 11, 19)


@picture("d24_1.png")
def dial_plate_left(c, w, h, name):
    c.save()
    c.translate(w, 0)
    c.scale(-1, 1)
    dial_plate(c, w, h)
    c.restore()
    # mirrored, the label is at canvas x 33-45 too: the door on its left
    tiny_door(c, 18, 6, 11, 19)


@picture("d24_2.png", "d24_3.png", "d24_4.png", "d24_5.png")
def dial_face(c, w, h, name):
    filled = int(name[4]) - 2
    face = lambda: rrect(c, 1, 1, w - 2, h - 2, 5)
    shape(c, face, fill=linear(0, 0, 0, h, "cream", "#e8d6b2"), line="ink", width=1.3)
    gloss(c, face, 1, h / 2, alpha=0.5)
    for i in range(3):
        x = w / 2 + (i - 1) * 19.0
        s = lambda x=x: star(c, x, h / 2 + 0.6, 8.5, 3.6)
        if i < filled:
            shape(c, s, fill=radial(x - 2, h / 2 - 3, 0.5, 9, "brass_light", "brass", "brass_dark"),
                  line="ink", width=1.1)
        else:
            shape(c, s, fill=rgba("#b8a584", 0.45), line="ink_soft", width=0.9)


@picture("d24_6.png", "d24_7.png", "d24_8.png", "d24_9.png")
def dial_label(c, w, h, name):
    digit = str(int(name[4]) - 5)
    label(c, digit, w / 2, h / 2, LATIN, fit_size(c, digit, LATIN, 16, w - 3, h - 3), fill="cream",
          width=2.2, shadow=0.3)
