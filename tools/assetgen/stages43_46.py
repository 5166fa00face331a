"""Pictures that belong to stages 43 to 46."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, speed_lines)
from .registry import picture


# ---------------------------------------------------------------- stage 43

def note_paper(c, pts, seed):
    """A sheet of notepaper through four corners, with faint ruled lines."""
    sheet = lambda: poly(c, pts)
    soft_shadow(c, sheet, dy=1.5, spread=1.4, alpha=0.3)
    shape(c, sheet, fill=linear(pts[0][0], pts[0][1], pts[2][0], pts[2][1], "#fffdf4", "#f4ead0"),
          line="ink", width=1.3)
    return sheet


@picture("d45_0.png")
def note_falling(c, w, h, name):
    # Tumbling: a tilted, curled sheet with speed lines above it.
    speed_lines(c, (18, 30, 42), 1.5, 8, 0.55, 1.4)
    c.save()
    c.translate(w / 2, h / 2 + 4)
    c.rotate(math.radians(-12))
    sheet = lambda: (c.move_to(-20, -11), c.curve_to(-8, -15, 8, -9, 20, -12), c.line_to(19, 12),
                     c.curve_to(8, 15, -8, 9, -20, 12), c.close_path())
    soft_shadow(c, sheet, dy=1.2, spread=1.0, alpha=0.25)
    shape(c, sheet, fill=linear(-20, -12, 20, 12, "#fffdf4", "#efe2c2"), line="ink", width=1.3)
    for y in (-4, 1, 6):
        c.move_to(-15, y)
        c.curve_to(-5, y - 2, 5, y + 2, 15, y - 1)
        source(c, "#9fb7d6", 0.8)
        c.set_line_width(0.8)
        c.stroke()
    c.restore()


@picture("d45_1.png")
def note_on_floor(c, w, h, name):
    # Lying flat, seen a little from above: the code must read at a glance.
    pts = [(6, 6), (w - 4, 3), (w - 2, h - 6), (3, h - 3)]
    note_paper(c, pts, 43)
    for y in (14, 24, 34):
        c.move_to(9, y)
        c.line_to(w - 7, y - 1.5)
        source(c, "#9fb7d6", 0.55)
        c.set_line_width(0.7)
        c.stroke()
    # a red margin line
    c.move_to(14, 6)
    c.line_to(12, h - 4)
    source(c, "#e08a8a", 0.7)
    c.set_line_width(0.8)
    c.stroke()
    size = fit_size(c, "3 3 8 1", LATIN, 22, w - 22, h - 16)
    label(c, "3 3 8 1", w / 2 + 3, h / 2 - 0.5, LATIN, size, fill="#2b3e70", line=None, width=0,
          shadow=0)


# ---------------------------------------------------------------- stage 44

def outward_arrow(c, x, y, dx, dy, size):
    """A small filled arrow at (x, y) pointing along (dx, dy), each -1 or 1."""
    c.save()
    c.translate(x, y)
    c.rotate(math.atan2(dy, dx))
    poly(c, [(size, 0), (size * 0.1, -size * 0.55), (size * 0.1, -size * 0.2), (-size * 0.8, -size * 0.2),
             (-size * 0.8, size * 0.2), (size * 0.1, size * 0.2), (size * 0.1, size * 0.55)])
    c.restore()


@picture("d44.png")
def full_door_outline(c, w, h, name):
    # The full-size door is 110 x 180 in the middle: the dashes run just inside
    # its edge, so the grown door hides them.
    inset = 6.5
    rrect(c, inset, inset, w - 2 * inset, h - 2 * inset, 3)
    source(c, "ink_soft", 0.08)
    c.fill()
    c.new_path()
    rrect(c, inset, inset, w - 2 * inset, h - 2 * inset, 3)
    source(c, "ink_soft")
    c.set_line_width(2.4)
    c.set_dash([7.0, 5.0])
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.set_dash([])
    # arrows in the corners pointing outwards: spread it to this size
    for sx in (-1, 1):
        for sy in (-1, 1):
            x = w / 2 + sx * (w / 2 - 22)
            y = h / 2 + sy * (h / 2 - 22)
            arrow = lambda x=x, y=y, sx=sx, sy=sy: outward_arrow(c, x, y, sx, sy, 10)
            shape(c, arrow, fill="ink_soft", alpha=0.45)


# ---------------------------------------------------------------- stage 45

BAR_OFF = ("#8c7a6a", "#6e5d50", "#4f4239")
BAR_ON = ("#ffe07a", "#f5b03a", "#d07d22")


def figure_bar(c, x, y, bw, bh, on, knob):
    """One bar of the figure in its cell, with the knob that is tapped."""
    light, mid, dark = BAR_ON if on else BAR_OFF
    bar = lambda: rrect(c, x + 2, y + 2, bw - 4, bh - 4, 4)
    soft_shadow(c, bar, dy=1.0, spread=0.8, alpha=0.3)
    if bw < bh:
        fill = linear(x, 0, x + bw, 0, light, mid, dark)
    else:
        fill = linear(0, y, 0, y + bh, light, mid, dark)
    shape(c, bar, fill=fill, line="ink", width=1.3)
    gloss(c, bar, y + 2, y + min(bw, bh) * 0.5 + 2 if bw > bh else y + bh, alpha=0.25)
    kx, ky = knob
    cap = lambda: circle(c, x + kx, y + ky, 5.0)
    shape(c, cap, fill=radial(x + kx - 1.5, y + ky - 1.5, 0.5, 6, "#ffffff", "steel", "steel_dark"),
          line="ink", width=1.0)


def figure_dial(c, cx, cy, r, state):
    """The centre piece: a round dial whose arrow turns a quarter each tap."""
    face = lambda: circle(c, cx, cy, r)
    soft_shadow(c, face, dy=1.4, spread=1.2, alpha=0.35)
    shape(c, face, fill=radial(cx - r * 0.3, cy - r * 0.35, 1, r * 1.2, "#fffaf0", "#efe2c8", "#cdb992"),
          line="ink", width=1.6)
    shape(c, lambda: circle(c, cx, cy, r - 4), line="ink_soft", width=0.8)
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(90 * state))
    k = r / 26.0
    arrow = lambda: poly(c, [(0, -19 * k), (11 * k, -5 * k), (4.5 * k, -5 * k), (4.5 * k, 15 * k),
                              (-4.5 * k, 15 * k), (-4.5 * k, -5 * k), (-11 * k, -5 * k)])
    shape(c, arrow, fill=linear(0, -19 * k, 0, 15 * k, "#ff8a6a", "red", "red_dark"), line="ink", width=1.2)
    c.restore()


def figure(c, x, y, size, states):
    """The whole figure (bars 0-3 and the dial) drawn small inside a size x size square."""
    u = size / 100.0
    c.save()
    c.translate(x, y)
    c.scale(u, u)
    # cells in figure space (top-left origin), matching the room's layout
    cells = [(0, 0, 20, 80), (20, 0, 80, 20), (80, 20, 20, 80), (0, 80, 80, 20)]
    for k, (bx, by, bw, bh) in enumerate(cells):
        light, mid, dark = BAR_ON if states[k] else BAR_OFF
        shape(c, lambda bx=bx, by=by, bw=bw, bh=bh: rrect(c, bx + 3, by + 3, bw - 6, bh - 6, 5),
              fill=mid, line="ink", width=3.0)
    figure_dial(c, 50, 50, 24, states[4])
    c.restore()


@picture("d43.png")
def figure_sheet(c, w, h, name):
    # bar 0 (left, knob at its top end) and bar 2 (right, knob at its bottom end)
    for s in (0, 1):
        figure_bar(c, 20 * s, 0, 20, 80, s == 1, (10, 10))
        figure_bar(c, 40 + 20 * s, 0, 20, 80, s == 1, (10, 70))
    # bar 1 (top, knob at its right end) and bar 3 (bottom, knob at its left end)
    for s in (0, 1):
        figure_bar(c, 0, 90 + 20 * s, 80, 20, s == 1, (70, 10))
        figure_bar(c, 0, 130 + 20 * s, 80, 20, s == 1, (10, 10))
    # the dial's four turns; its inner 60 x 60 clears the bars it overlaps
    for s, (dx, dy) in enumerate(((95, 0), (165, 0), (95, 90), (165, 90))):
        figure_dial(c, dx + 35, dy + 35, 27, s)
    # the clue card: the figure as it must be set, then the switch turned on
    cx0, cy0, cw, ch = 245 + 4, 3, 42, 94
    card = lambda: rrect(c, cx0, cy0, cw, ch, 3)
    soft_shadow(c, card, dy=1.5, spread=1.2, alpha=0.3)
    shape(c, card, fill=linear(0, cy0, 0, cy0 + ch, "#fffdf4", "#f1e6cc"), line="ink", width=1.2)
    shape(c, lambda: circle(c, cx0 + cw / 2, cy0 + 5, 1.8), fill="red_dark", line="ink", width=0.6)  # the pin
    figure(c, cx0 + 4, cy0 + 11, cw - 8, (0, 1, 0, 1, 1))
    # a down arrow, then the switch with its lamp lit
    ax, ay = cx0 + cw / 2, cy0 + 55
    shape(c, lambda: poly(c, [(ax - 5, ay), (ax + 5, ay), (ax, ay + 6)]), fill="ink_soft")
    sx, sy = ax - 8, cy0 + 64
    shape(c, lambda: rrect(c, sx, sy, 16, 22, 2.5), fill="#efe6d6", line="ink", width=1.0)
    shape(c, lambda: circle(c, sx + 8, sy + 5, 2.4), fill="#8de060", line="ink", width=0.7)
    shape(c, lambda: rrect(c, sx + 4, sy + 9, 8, 10, 1.5), fill="#b5f57a", line="ink", width=0.8)


# ---------------------------------------------------------------- stage 46

@picture("d46_0.png")
def rod_guide(c, w, h, name):
    plate = lambda: rrect(c, 1, 0.5, w - 2, h - 1, 5)
    soft_shadow(c, plate, dy=1.5, spread=1.4, alpha=0.35)
    shape(c, plate, fill=linear(0, 0, w, 0, "steel_light", "steel", "steel_dark"), line="ink", width=1.4)
    gloss(c, plate, 0, h * 0.4, alpha=0.3)
    # the slot the rod rises in: 18 in from the left, 8 wide, from 2 above the foot
    slot = lambda: rrect(c, 16.5, 2, 11, h - 3.5, 4)
    shape(c, slot, fill=linear(0, 0, 0, h, "#2a2f38", "#454c58"), line="ink", width=1.0)
    inner_shadow(c, slot, depth=2.0, alpha=0.7, colour="#000000")
    # up chevrons on both sides: pull it all the way up
    for x in (8.2, w - 8.2):
        for k in range(3):
            y = 14 + k * 11
            c.move_to(x - 4, y + 4)
            c.line_to(x, y)
            c.line_to(x + 4, y + 4)
            source(c, "orange_dark", 0.95 - 0.2 * k)
            c.set_line_width(2.0)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.stroke()
    # Where the pull counts: the red end of the slot, which only the rod at
    # its full height covers, and red pointers at it from both sides.
    shape(c, lambda: rrect(c, 17.5, 2.5, 9, 7, 3), fill="red")
    rod_marks(c, w, "red", "red_dark")
    for sy in (h - 10, h - 30):
        for sx in (6, w - 6):
            shape(c, lambda sx=sx, sy=sy: circle(c, sx, sy, 1.4), fill="steel_dark", line="ink_soft", width=0.5)


def rod_marks(c, w, fill, line):
    for x, d in ((14.5, 1), (w - 14.5, -1)):
        shape(c, lambda x=x, d=d: poly(c, [(x, 6), (x - 8 * d, 1.5), (x - 8 * d, 10.5)]), fill=fill, line=line,
              width=0.9)


@picture("d46_2.png")
def rod_counted(c, w, h, name):
    # Laid over the guide once the pull has counted: the pointers turn green
    # and light up.  Clear over the slot, where the rod stands.
    for x in (8.5, w - 8.5):
        fill_rect(c, x - 8, 0, 16, 13, radial(x, 6, 1, 9, rgba("#d8ff9c", 0.9), rgba("#9be86a", 0.0)))
    rod_marks(c, w, "#7fe05a", "#2f7f36")


@picture("d46_1.png")
def stretch_rod(c, w, h, name):
    # Plain along its length: the code stretches it from 16 to 80 tall.
    rod = lambda: rrect(c, 0.6, 0.6, w - 1.2, h - 1.2, 2.5)
    shape(c, rod, fill=linear(0, 0, w, 0, "orange_light", "orange", "orange_dark"), line="ink", width=1.1)
    c.rectangle(1.8, 1, 1.6, h - 2)
    source(c, "white", 0.45)
    c.fill()
