"""Shared room pieces: the backdrop, the doors, switches and small props."""

import math

import cairo

from .paint import (fill_rect, circle, ellipse, gloss, grain, inner_shadow, linear, mix, poly,
                    radial, rgba, rng, rrect, shape, soft_shadow, source, stroke_line)
from .registry import picture

# The backdrop's floor line sits this far above its bottom edge (y 233 on screen).
FLOOR_DEPTH = 93.0


# ---------------------------------------------------------------- backdrop

def paint_wall(c, w, wall_h, seed=1):
    fill_rect(c, 0, 0, w, wall_h, linear(0, 0, 0, wall_h, "wall_top", "wall_bottom"))
    # Wallpaper: soft stripes with a small dot between, barely there.
    for i in range(0, int(w) + 20, 20):
        fill_rect(c, i + 6, 0, 8, wall_h, "wainscot", 0.16)
        for y in range(14, int(wall_h), 28):
            circle(c, i + 0.0, y, 1.1)
            source(c, "rail", 0.16)
            c.fill()
    # Warm light from a lamp somewhere above the centre.
    c.rectangle(0, 0, w, wall_h)
    c.set_source(radial(w / 2, wall_h * 0.15, 0, wall_h * 1.1,
                        rgba("white", 0.32), rgba("white", 0.0)))
    c.fill()
    # Crown moulding.
    fill_rect(c, 0, 0, w, 7, linear(0, 0, 0, 7, "wood_dark", "wood"))
    fill_rect(c, 0, 7, w, 1.5, "wood_deep", 0.55)
    fill_rect(c, 0, 8.5, w, 5, linear(0, 8.5, 0, 13.5, rgba("#6b3a1a", 0.18), rgba("#6b3a1a", 0.0)))


def paint_wainscot(c, w, wall_h):
    top = wall_h - 58.0
    base = wall_h - 9.0
    fill_rect(c, 0, top, w, base - top, linear(0, top, 0, base, "wainscot", "wainscot_dark"))
    # Recessed panels, one every 64 pt.
    for x in range(8, int(w), 64):
        pw = 52.0
        def panel(x=x, pw=pw):
            rrect(c, x, top + 10, pw, base - top - 18, 2.5)
        inner_shadow(c, panel, depth=2.0, alpha=0.35, colour="#7a4f22")
        c.new_path()
        panel()
        source(c, "white", 0.18)
        c.set_line_width(0.8)
        c.stroke()
    # Chair rail with a highlight and a cast shadow below it.
    fill_rect(c, 0, top - 4, w, 5, linear(0, top - 4, 0, top + 1, "wood_light", "rail"))
    fill_rect(c, 0, top + 1, w, 0.8, "wood_deep", 0.6)
    fill_rect(c, 0, top + 1.8, w, 4, linear(0, top + 1.8, 0, top + 5.8, rgba("#5a3414", 0.22), rgba("#5a3414", 0.0)))
    # Baseboard.
    fill_rect(c, 0, base, w, 9, linear(0, base, 0, wall_h, "wood_dark", "baseboard"))
    fill_rect(c, 0, base, w, 1.2, "wood_light", 0.7)


def paint_floor(c, w, top, depth, seed=7):
    """Planks running into the room, drawn toward a centre vanishing point."""
    bottom = top + depth
    fill_rect(c, 0, top, w, depth, linear(0, top, 0, bottom, "floor_dark", "floor", mix("floor", "wood", 0.35)))
    vanish = 186.0
    pitch = 24.0

    def x_at(k, d):
        return w / 2 + k * pitch * (1 + d / vanish)

    c.save()
    c.rectangle(0, top, w, depth)
    c.clip()
    r = rng(seed)
    for k in range(-16, 17):
        # alternate plank tones so the boards read at a glance
        if k % 2 == 0:
            poly(c, [(x_at(k, 0), top), (x_at(k + 1, 0), top),
                     (x_at(k + 1, depth), bottom), (x_at(k, depth), bottom)])
            source(c, "wood_light", 0.10)
            c.fill()
        c.move_to(x_at(k, 0), top)
        c.line_to(x_at(k, depth), bottom)
        source(c, "floor_seam", 0.55)
        c.set_line_width(0.9)
        c.stroke()
        # staggered end joints
        d = 6 + r.next() * (depth - 10)
        while d < depth:
            c.move_to(x_at(k, d), top + d)
            c.line_to(x_at(k + 1, d), top + d)
            source(c, "floor_seam", 0.4)
            c.set_line_width(0.8)
            c.stroke()
            d += 38 + r.next() * 30
    c.restore()
    # Contact shadow under the baseboard, and a slightly darker front edge.
    fill_rect(c, 0, top, w, 12, linear(0, top, 0, top + 12, rgba("#3c1e0a", 0.32), rgba("#3c1e0a", 0.0)))
    fill_rect(c, 0, bottom - 14, w, 14, linear(0, bottom - 14, 0, bottom, rgba("#3c1e0a", 0.0), rgba("#3c1e0a", 0.14)))


def paint_room(c, w, h, floor_depth):
    wall_h = h - floor_depth
    paint_wall(c, w, wall_h)
    paint_wainscot(c, w, wall_h)
    paint_floor(c, w, wall_h, floor_depth)


@picture("d1_bg.png")
def d1_bg(c, w, h, name):
    paint_room(c, w, h, FLOOR_DEPTH)


@picture("d1_top.png")
def d1_top(c, w, h, name):
    """The ceiling above the backdrop's crown moulding, for the band a tall
    screen shows over the room (y 480-568): plaster boards running toward
    the viewer, mirroring the floor, and a flush lamp in the middle, clear
    of the home and restart buttons in the corners."""
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#e6d3ad", "wall_top", "#fbf4e4"))
    vanish = 186.0
    pitch = 40.0

    def x_at(k, d):                        # d: distance up from the far (wall) edge
        return w / 2 + k * pitch * (1 + d / vanish)

    for k in range(-8, 9):
        c.move_to(x_at(k, 0), h)
        c.line_to(x_at(k, h), 0)
        source(c, "wainscot_dark", 0.45)
        c.set_line_width(1.0)
        c.stroke()
    # Cross beams, closer together toward the wall.
    for d in (30.0, 62.0):
        y = h - d
        fill_rect(c, 0, y - 2, w, 4, linear(0, y - 2, 0, y + 2, "wood_light", "wood_dark"))
        fill_rect(c, 0, y + 2, w, 1.5, "wood_deep", 0.35)
    # The lamp that lights the wall below.
    c.rectangle(0, 0, w, h)
    c.set_source(radial(w / 2, h * 0.45, 0, 120, rgba("white", 0.45), rgba("white", 0.0)))
    c.fill()
    shape(c, lambda: ellipse(c, w / 2, h * 0.45, 26, 8), fill=linear(0, h * 0.45 - 8, 0, h * 0.45 + 8,
          "#fffbe8", "#f4d48c"), line="ink", width=1.2)
    shape(c, lambda: ellipse(c, w / 2, h * 0.45 - 1, 16, 4), fill="#fffef6", line=None)
    # Shadow where the ceiling meets the moulding.
    fill_rect(c, 0, h - 8, w, 8, linear(0, h - 8, 0, h, rgba("#5a3414", 0.0), rgba("#5a3414", 0.28)))


@picture("d14_0.png")
def d14_0(c, w, h, name):
    # The very same pixels as the backdrop's lowest strip: a whole-pixel shift
    # of the same painting, so the sunk door hides without a seam.
    c.translate(0, h - 340.0)
    paint_room(c, w, 340.0, FLOOR_DEPTH)


# ---------------------------------------------------------------- doors

def paint_door(c, w, h, body=("wood_light", "wood", "wood_dark"), seed=3):
    """A panelled wooden door filling the whole canvas.

    Stage 36 cuts the door into three 60-pt bands and stacks them in other
    orders, so every detail stays inside one band: a panel in the top band,
    the handle (and a short panel) in the middle one, a panel in the bottom.
    """
    light, mid, dark = body
    fill_rect(c, 0, 0, w, h, linear(0, 0, w, 0, light, mid, (1.0, dark)))
    grain(c, 0, 0, w, h, "wood_deep", 14, seed, alpha=0.16)

    def panel(x, y, pw, ph):
        def p():
            rrect(c, x, y, pw, ph, 3)
        c.new_path()
        p()
        c.set_source(linear(x, y, x + pw, y + ph, mix(mid, dark, 0.35), mid))
        c.fill()
        inner_shadow(c, p, depth=3.0, alpha=0.5, colour="#5a2c10")
        c.new_path()
        rrect(c, x - 1.2, y - 1.2, pw + 2.4, ph + 2.4, 4)
        source(c, "white", 0.28)
        c.set_line_width(1.0)
        c.stroke()
        c.new_path()
        p()
        source(c, "wood_deep", 0.55)
        c.set_line_width(0.9)
        c.stroke()

    band = h / 3.0
    panel(13, 10, w - 26, band - 18)
    panel(13, band + 8, w - 46, band - 16)
    panel(13, 2 * band + 6, w - 26, band - 16)

    # Hinges on the left, each inside its own band.
    for hy in (16, 2 * band + 30):
        shape(c, lambda hy=hy: rrect(c, 1.5, hy, 5, 16, 1.5),
              fill=linear(0, hy, 0, hy + 16, "brass_light", "brass_dark"), line="ink", width=0.8)

    paint_handle(c, w - 17, band * 1.5)

    # Bottom kick shade and the outline that makes the door read as a thing.
    fill_rect(c, 0, h - 5, w, 5, "wood_deep", 0.25)
    c.rectangle(1, 1, w - 2, h - 2)
    source(c, "ink")
    c.set_line_width(2.0)
    c.stroke()


def paint_handle(c, x, y):
    """Brass escutcheon with a round knob and a keyhole, centred on (x, y)."""
    plate = lambda: rrect(c, x - 6, y - 16, 12, 32, 6)
    soft_shadow(c, plate, dx=0.8, dy=1.2, spread=1.5, alpha=0.35)
    shape(c, plate, fill=linear(x - 6, 0, x + 6, 0, "brass_light", "brass", "brass_dark"),
          line="ink", width=1.0)
    knob = lambda: circle(c, x, y - 5, 5.2)
    soft_shadow(c, knob, dx=0.8, dy=1.5, spread=1.5, alpha=0.35)
    shape(c, knob, fill=radial(x - 1.8, y - 7, 0.5, 6.5, "brass_light", "brass", "brass_dark"),
          line="ink", width=1.1)
    shape(c, lambda: (circle(c, x, y + 7, 1.6), c.rectangle(x - 0.8, y + 7, 1.6, 4)), fill="ink")


@picture("d1_0.png")
def d1_0(c, w, h, name):
    paint_door(c, w, h)


@picture("d16_2.png")
def d16_2(c, w, h, name):
    # The door the sliding panels cover is an ordinary door (the panels are
    # the lock): a lock plate promised a key no stage gives, and the open
    # door, the one every room shares, is this wood with this handle.
    paint_door(c, w, h, seed=11)


@picture("d1_1.png")
def d1_1(c, w, h, name):
    """The opened door: dark doorway in its frame, the leaf swung toward us."""
    sill = h - 28.0                      # the threshold; the leaf's foot goes below
    # Doorway: the night beyond, with the frame's inner reveal.
    fill_rect(c, 5, 0, w - 10, sill, linear(0, 0, 0, sill, "#141726", "night", "#2c3150"))
    fill_rect(c, 5, 0, w - 10, sill, radial(w / 2 + 12, sill - 10, 4, 90, rgba("#56608f", 0.55), rgba("#56608f", 0.0)))
    poly(c, [(w - 5, 0), (w - 14, 7), (w - 14, sill - 4), (w - 5, sill)])   # right reveal
    c.set_source(linear(w - 14, 0, w - 5, 0, "wood_deep", "wood_dark"))
    c.fill()
    poly(c, [(5, 0), (w - 5, 0), (w - 14, 7), (14, 7)])                      # lintel reveal
    source(c, "#6e3f1f")
    c.fill()
    poly(c, [(14, sill - 4), (w - 14, sill - 4), (w - 5, sill), (5, sill)])  # sill
    c.set_source(linear(0, sill - 4, 0, sill, "wood_dark", "wood"))
    c.fill()
    # Side jambs of the casing.
    for x in (0, w - 5):
        fill_rect(c, x, 0, 5, sill, linear(x, 0, x + 5, 0, "wood", "wood_dark"))
    c.rectangle(0.75, 0, w - 1.5, sill)
    source(c, "ink")
    c.set_line_width(1.5)
    c.stroke()
    # The open leaf, hinged on the left, its near edge taller in perspective.
    near = 36.0
    leaf = lambda: poly(c, [(5, 0), (near, 0), (near, h - 1.5), (5, sill)])
    # its shadow on the floor
    poly(c, [(5, sill), (near, h - 1.5), (near + 26, h - 1.5), (18, sill)])
    source(c, "#2a160a", 0.22)
    c.fill()
    shape(c, leaf, fill=linear(5, 0, near, 0, "wood_dark", "wood", "wood_light"))
    c.save()
    leaf()
    c.clip()
    grain(c, 5, 0, near - 5, h, "wood_deep", 6, 5, alpha=0.18)
    for top, bottom in ((0.06, 0.31), (0.37, 0.62), (0.68, 0.92)):
        # panels foreshortened along the leaf
        def y_at(x, t):
            return t * (sill + (h - 1.5 - sill) * (x - 5) / (near - 5))
        x0, x1 = 11.0, near - 6
        poly(c, [(x0, y_at(x0, top)), (x1, y_at(x1, top)), (x1, y_at(x1, bottom)), (x0, y_at(x0, bottom))])
        source(c, "wood_deep", 0.28)
        c.fill_preserve()
        source(c, "wood_deep", 0.6)
        c.set_line_width(0.8)
        c.stroke()
    c.restore()
    shape(c, lambda: circle(c, near - 4.5, (sill + 14) * 0.5, 3.4),
          fill=radial(near - 5.5, (sill + 14) * 0.5 - 1, 0.3, 4, "brass_light", "brass_dark"),
          line="ink", width=0.9)
    # leaf's near edge shows the door's thickness
    fill_rect(c, near, 0, 4, h - 1.5, linear(near, 0, near + 4, 0, "wood_light", "wood_dark"))
    c.new_path()
    poly(c, [(5, 0), (near + 4, 0), (near + 4, h - 1.5), (5, sill)])
    source(c, "ink")
    c.set_line_width(1.5)
    c.stroke()


# ---------------------------------------------------------------- switches

def wall_plate(c, w, h, colour=("cream", "#ead7b0")):
    plate = lambda: rrect(c, 2, 1.5, w - 4, h - 4.5, 5)
    soft_shadow(c, plate, dy=1.5, spread=1.5, alpha=0.35)
    shape(c, plate, fill=linear(0, 1.5, 0, h - 3, *colour), line="ink", width=1.4)
    gloss(c, plate, 1.5, h * 0.5, alpha=0.4)
    for sx, sy in ((6, 5.5), (w - 6, 5.5), (6, h - 7), (w - 6, h - 7)):
        shape(c, lambda sx=sx, sy=sy: circle(c, sx, sy, 1.3), fill="#b49a74", line="ink_soft", width=0.5)


@picture("d2_2.png", "d2_1.png")
def push_button(c, w, h, name):
    lit = name == "d2_1.png"
    wall_plate(c, w, h)
    cx, cy = w / 2, h / 2 - 1
    if lit:
        fill_rect(c, 2, 1.5, w - 4, h - 4.5, radial(cx, cy, 6, 17, rgba("#fff1a0", 0.9), rgba("#ffd65a", 0.0)))
    shape(c, lambda: circle(c, cx, cy, 12.5), fill=linear(0, cy - 12, 0, cy + 12, "#8d8173", "#d8cdbd"),
          line="ink", width=1.0)
    if lit:
        # pressed in and glowing
        cap = lambda: circle(c, cx, cy + 0.6, 9.8)
        shape(c, cap, fill=radial(cx - 1, cy - 1, 1, 11, "#fffbe0", "#ffe26a", "#f6a92a"),
              line="ink", width=1.3)
        gloss(c, cap, cy - 9, cy + 2, alpha=0.55)
    else:
        # a raised cap standing out of its bezel: its side shows below a flat,
        # slightly dished top, which is what says "press me" rather than "lamp"
        side = lambda: (c.move_to(cx - 10, cy - 2.6), c.line_to(cx - 10, cy + 1.4),
                        c.arc_negative(cx, cy + 1.4, 10, math.pi, 0), c.line_to(cx + 10, cy - 2.6),
                        c.close_path())
        soft_shadow(c, side, dx=0.6, dy=1.8, spread=1.4, alpha=0.45)
        shape(c, side, fill=linear(cx - 10, 0, cx + 10, 0, "#9c3a2e", "#7a2a22", "#5e1f19"),
              line="ink", width=1.3)
        top = lambda: circle(c, cx, cy - 2.6, 10)
        shape(c, top, fill=linear(0, cy - 12.6, 0, cy + 7.4, "#a8402f", "#d2604f", "#e98a78"),
              line="ink", width=1.4)
        shape(c, lambda: circle(c, cx, cy - 2.6, 6.2), line=rgba("#7a2a22", 0.6), width=1.0)


@picture("d7_2.png", "d7_1.png")
def toggle_switch(c, w, h, name):
    on = name == "d7_1.png"
    wall_plate(c, w, h, colour=("#f3ece0", "#dccbb0"))
    cx = w / 2
    # indicator lamp above the rocker
    if on:
        fill_rect(c, 2, 1.5, w - 4, 14, radial(cx, 8.5, 1, 11, rgba("#d8ff9c", 0.9), rgba("#9be86a", 0.0)))
        shape(c, lambda: circle(c, cx, 8.5, 3.2), fill=radial(cx, 8, 0.5, 3.5, "#ffffff", "#b5f57a", "#5fbf3a"),
              line="ink", width=0.9)
    else:
        shape(c, lambda: circle(c, cx, 8.5, 3.2), fill=radial(cx - 1, 7.5, 0.5, 3.5, "#8da58a", "#4c5e4a"),
              line="ink", width=0.9)
    well = lambda: rrect(c, cx - 9, 13.5, 18, 20, 3)
    shape(c, well, fill="#6b5a48", line="ink", width=1.0)
    inner_shadow(c, well, depth=2, alpha=0.6)
    top, bottom = 14.5, 32.5
    mid = (top + bottom) / 2
    if on:
        # rocker tipped down, its face lit from within
        low = lambda: poly(c, [(cx - 8, mid - 1), (cx + 8, mid - 1), (cx + 8, bottom), (cx - 8, bottom)])
        high = lambda: poly(c, [(cx - 7, top + 1), (cx + 7, top + 1), (cx + 8, mid - 1), (cx - 8, mid - 1)])
        shape(c, high, fill=linear(0, top, 0, mid, "#7cc98a", "#a6e39a"), line="ink", width=1.0)
        shape(c, low, fill=radial(cx, mid + 5, 1, 12, "#f4ffd8", "#c6f58e", "#7fd35f"), line="ink", width=1.2)
    else:
        high = lambda: poly(c, [(cx - 8, top), (cx + 8, top), (cx + 8, mid + 1), (cx - 8, mid + 1)])
        low = lambda: poly(c, [(cx - 8, mid + 1), (cx + 8, mid + 1), (cx + 7, bottom - 1), (cx - 7, bottom - 1)])
        shape(c, low, fill=linear(0, mid, 0, bottom, "#3e9490", "#2f7c78"), line="ink", width=1.0)
        shape(c, high, fill=linear(0, top, 0, mid, "#8fe0da", "#4ba3a0"), line="ink", width=1.2)


# ---------------------------------------------------------------- marks and arrows

@picture("d3_2.png")
def hint_chevron(c, w, h, name):
    # spans the full height so two at 0.6 scale, 18 pt apart, join up
    pts = [(4.5, 8), (w / 2, h - 8.5), (w - 4.5, 8)]
    for width, col in ((9.0, "ink"), (5.6, "#ffe066")):
        stroke_line(c, pts, col, width)
    poly(c, [(6, 7.2), (w / 2, h - 10.5)], close=False)
    source(c, "white", 0.7)
    c.set_line_width(1.4)
    c.stroke()


def up_arrow(w, h, inset=2.0):
    head = h * 0.45
    shaft = w * 0.2
    return [(w / 2, inset), (w - inset, head), (w / 2 + shaft, head), (w / 2 + shaft, h - inset),
            (w / 2 - shaft, h - inset), (w / 2 - shaft, head), (inset, head)]


@picture("d6_0.png")
def big_arrow(c, w, h, name):
    pts = up_arrow(w, h, 2.0)
    arrow = lambda: poly(c, pts)
    shape(c, arrow, fill=linear(0, 0, w, 0, "#ff8a5c", "#e8553a", "#c63f2a"), line="ink", width=2.2)
    gloss(c, arrow, 0, h * 0.5, alpha=0.35)


# ---------------------------------------------------------------- plates and panels

def metal_plate(c, w, h, light_from_left=True):
    plate = lambda: rrect(c, 0.75, 0.75, w - 1.5, h - 1.5, 6)
    a, b = ("#e4ded4", "#a9a094") if light_from_left else ("#a9a094", "#e4ded4")
    shape(c, plate, fill=linear(0, 0, w, h, a, mix(a, b, 0.5), b), line="ink", width=1.5)
    gloss(c, plate, 0, h * 0.4, alpha=0.3)
    for x, y in ((5, 5), (w - 5, 5), (5, h - 5), (w - 5, h - 5)):
        shape(c, lambda x=x, y=y: circle(c, x, y, 2.3), fill=radial(x - 0.6, y - 0.6, 0.2, 2.6, "#ffffff", "#8c8478"),
              line="ink_soft", width=0.6)


def track(c, x, y, size, radius):
    rec = lambda: rrect(c, x, y, size, size, radius)
    shape(c, rec, fill=linear(0, y, 0, y + size, "#4b443d", "#6a6158"))
    inner_shadow(c, rec, depth=3, alpha=0.7)
    c.new_path()
    rrect(c, x - 0.8, y - 0.8, size + 1.6, size + 1.6, radius + 0.8)
    source(c, "white", 0.45)
    c.set_line_width(1.0)
    c.stroke()


@picture("d7_3.png")
def plate_left(c, w, h, name):
    metal_plate(c, w, h, True)
    track(c, 10, 10, 65, 15)


@picture("d7_4.png")
def plate_right(c, w, h, name):
    # The mirror of d7_3, but its track follows the bolt's travel, which
    # sits 2 pt right of the plate's centre.
    metal_plate(c, w, h, False)
    track(c, 12, 10, 65, 15)


@picture("d8_0.png")
def sliding_wall(c, w, h, name):
    """A wall-coloured sliding panel that hides the door, grip on the right."""
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#f1e2c2", "#e4cc9c"))
    # boards
    for x in range(0, int(w), 40):
        fill_rect(c, x, 0, 40, h, "white" if (x // 40) % 2 else "wainscot", 0.10)
        c.move_to(x + 0.5, 0)
        c.line_to(x + 0.5, h)
        source(c, "wood_dark", 0.35)
        c.set_line_width(1.0)
        c.stroke()
    grain(c, 0, 0, w, h, "wood_dark", 26, 21, alpha=0.08)
    # frame
    for y0, hh in ((0, 8), (h - 10, 10)):
        fill_rect(c, 0, y0, w, hh, linear(0, y0, 0, y0 + hh, "wood", "wood_dark"))
    c.rectangle(1, 1, w - 2, h - 2)
    source(c, "ink")
    c.set_line_width(2.0)
    c.stroke()
    # grip: 280-320 x 67-117 from the lower-left, i.e. rows h-117 .. h-67
    gx, gy, gw, gh = 286.0, h - 115.0, 26.0, 46.0
    well = lambda: rrect(c, gx, gy, gw, gh, 8)
    shape(c, well, fill=linear(gx, 0, gx + gw, 0, "wood_deep", "#6e3f1f"), line="ink", width=1.6)
    inner_shadow(c, well, depth=4, alpha=0.7)
    bar = lambda: rrect(c, gx + 8, gy + 6, 10, gh - 12, 5)
    shape(c, bar, fill=linear(gx + 8, 0, gx + 18, 0, "brass_light", "brass", "brass_dark"), line="ink", width=1.3)
    for k in range(3):
        c.move_to(gx + 10, gy + 16 + k * 7)
        c.line_to(gx + 16, gy + 16 + k * 7)
        source(c, "brass_dark")
        c.set_line_width(1.0)
        c.stroke()


def sliding_panel(c, w, h, emblem_on_right):
    fill_rect(c, 0, 0, w, h, linear(0, 0, w, 0, *(("#8fa6b8", "#6d869b") if emblem_on_right else ("#6d869b", "#8fa6b8"))))
    for y in (30, 60, 120, 150):
        fill_rect(c, 0, y, w, 2, "#4d6275", 0.6)
        fill_rect(c, 0, y + 2, w, 1, "white", 0.3)
    for y in (8, h - 8):
        for x in (8, w - 8):
            shape(c, lambda x=x, y=y: circle(c, x, y, 2.2), fill="#c9d4dd", line="#3b4a58", width=0.7)
    # half of the round lock emblem on the meeting edge
    ex = w if emblem_on_right else 0.0
    c.save()
    c.rectangle(0, 0, w, h)
    c.clip()
    shape(c, lambda: circle(c, ex, h / 2, 24), fill=radial(ex, h / 2 - 4, 2, 25, "brass_light", "brass", "brass_dark"),
          line="ink", width=1.6)
    shape(c, lambda: circle(c, ex, h / 2, 16), line="brass_dark", width=1.5)
    shape(c, lambda: (circle(c, ex, h / 2 - 4, 4.5), poly(c, [(ex - 3.3, h / 2 - 2), (ex + 3.3, h / 2 - 2),
                                                                (ex + 5, h / 2 + 10), (ex - 5, h / 2 + 10)])),
          fill="#2a1a10")
    c.restore()
    # the steel edge the panel leads with, drawn over its half of the emblem,
    # so the emblem is plainly on the panel and the panel in front of the door
    ex0 = w - 3.0 if emblem_on_right else 0.0
    fill_rect(c, ex0, 0, 3, h, linear(ex0, 0, ex0 + 3, 0, *(("#c9d4dd", "#6d869b") if emblem_on_right
                                                             else ("#6d869b", "#c9d4dd"))))
    c.rectangle(1, 1, w - 2, h - 2)
    source(c, "ink")
    c.set_line_width(2.0)
    c.stroke()


@picture("d16_0.png")
def panel_left(c, w, h, name):
    sliding_panel(c, w, h, True)


@picture("d16_1.png")
def panel_right(c, w, h, name):
    sliding_panel(c, w, h, False)


@picture("d17_0.png")
def gauge_track(c, w, h, name):
    inner = lambda: c.rectangle(6, 2, w - 12, h - 4)
    shape(c, inner, fill=linear(0, 2, 0, h - 2, "#3b302a", "#54463c"))
    inner_shadow(c, inner, depth=3, alpha=0.7)
    for x in (0.0, w - 6):
        cap = lambda x=x: rrect(c, x + 0.6, 0.6, 5.4 - 0.6, h - 1.2, 2)
        shape(c, cap, fill=linear(x, 0, x + 6, 0, "brass_light", "brass", "brass_dark"), line="ink", width=1.0)
    c.rectangle(6, 1.2, w - 12, h - 2.4)
    source(c, "ink")
    c.set_line_width(1.2)
    c.stroke()


@picture("d17_1.png")
def gauge_fill(c, w, h, name):
    # scaled from 0 in x, so no end caps: just a bright bar
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#c9f59a", "#7fd35f", "#3f9b43"))
    fill_rect(c, 0, 2.5, w, 3, "white", 0.45)
    for y in (0.6, h - 0.6):
        c.move_to(0, y)
        c.line_to(w, y)
        source(c, "#2f5e28")
        c.set_line_width(1.2)
        c.stroke()


# ---------------------------------------------------------------- small props

def paint_key(c, x, y, length, scale=1.0):
    """Brass key lying horizontally: ring on the left at (x, y)."""
    c.save()
    c.translate(x, y)
    c.scale(scale, scale)
    r = 8.2
    body = lambda: (circle(c, 0, 0, r),
                    rrect(c, r - 1.5, -2.4, length - r - 0.5, 4.8, 1.2),
                    c.rectangle(length - 10.5, 1.0, 3.6, 7.0),
                    c.rectangle(length - 5.2, 1.0, 4.2, 9.0))
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    shape(c, body, line="ink", width=2.4)
    shape(c, body, fill=linear(0, -r, 0, r, "brass_light", "brass", "brass_dark"))
    shape(c, lambda: circle(c, 0, 0, 3.4), fill="#5a3a14", line="ink", width=1.0)
    c.move_to(-4.5, -4.5)
    c.arc(0, 0, 6.2, math.pi * 1.1, math.pi * 1.6)
    source(c, "white", 0.6)
    c.set_line_width(1.2)
    c.stroke()
    c.restore()


@picture("d18_0.png")
def key_flying(c, w, h, name):
    paint_key(c, 9.8, 12.5, 28.5)


def paint_hammer(c):
    handle = lambda: rrect(c, -22, -3, 34, 6, 2.5)
    shape(c, handle, fill=linear(0, -3, 0, 3, "wood_light", "wood", "wood_dark"), line="ink", width=1.4)
    head = lambda: (rrect(c, 10, -12, 12, 24, 2.5), c.rectangle(22, -8, 5, 16))
    shape(c, head, fill=linear(10, 0, 27, 0, "steel_light", "steel", "steel_dark"), line="ink", width=1.4)
    fill_rect(c, 11.5, -10.5, 3, 21, "white", 0.45)


@picture("d23_1.png")
def hammer_on_floor(c, w, h, name):
    shape(c, lambda: ellipse(c, w / 2 + 2, h - 6, w / 2 - 4, 4.5), fill="#2a160a", alpha=0.25)
    c.save()
    c.translate(w / 2 - 4, h / 2 + 2)
    c.rotate(math.radians(-8))
    paint_hammer(c)
    c.restore()


@picture("d28_7.png")
def white_button(c, w, h, name):
    # Drawn white: the code tints it to every colour it needs, black included.
    cap = lambda: circle(c, w / 2, h / 2 - 0.5, 17.5)
    soft_shadow(c, cap, dy=1.2, spread=1.0, alpha=0.18)
    shape(c, cap, fill=radial(w / 2 - 4, h / 2 - 6, 2, 20, "#ffffff", "#f7f7f7", "#e6e6e6"),
          line="#d4d4d4", width=1.5)
    shape(c, lambda: circle(c, w / 2, h / 2 - 0.5, 13.5), line="#e2e2e2", width=1.2)
    gloss(c, cap, 2, h * 0.45, alpha=0.6)


@picture("d29_0.png")
def clay_pot(c, w, h, name):
    body = lambda: (c.move_to(12, 10), c.curve_to(3, 16, 2, 33, 11, 37.5), c.line_to(29, 37.5),
                    c.curve_to(38, 33, 37, 16, 28, 10), c.close_path())
    shape(c, body, fill=radial(15, 18, 2, 26, "#f0a070", "#d36f41", "#9c4a26"), line="ink", width=1.6)
    rim = lambda: rrect(c, 9.5, 4.5, 21, 7, 3)
    shape(c, rim, fill=linear(0, 4.5, 0, 11.5, "#eb9463", "#b75a31"), line="ink", width=1.4)
    c.move_to(7, 22)
    c.curve_to(14, 25, 26, 25, 33, 22)
    source(c, "#8e3f1f", 0.6)
    c.set_line_width(1.2)
    c.stroke()
    gloss(c, body, 10, 26, alpha=0.25)


@picture("d29_1.png")
def floor_shadow_oval(c, w, h, name):
    # a ring of shadow, darker toward its rim, so it can pass for a 0 among
    # the digit-shaped shadows of the same stage
    paint_oval_shadow(c, w, h, "#1a0e06", 0.3, 0.6)


def paint_oval_shadow(c, w, h, colour, middle, rim):
    """An oval filling the picture, `colour` at `middle` alpha in its middle,
    `rim` at 0.72 of the way out, clear at its edge."""
    c.save()
    c.translate(w / 2, h / 2)
    c.scale(1, h / w)
    r = w / 2 - 1
    circle(c, 0, 0, r)
    c.set_source(radial(0, 0, 0, r, rgba(colour, middle), (0.72, rgba(colour, rim)), (1.0, rgba(colour, 0.0))))
    c.fill()
    c.restore()


@picture("d29_5.png")
def number_panel(c, w, h, name):
    face = lambda: rrect(c, 0.75, 0.75, w - 1.5, h - 1.5, 5)
    shape(c, face, fill=linear(0, 0, 0, h, "#3a302b", "#1d1714"), line="brass_dark", width=1.5)
    inner_shadow(c, lambda: rrect(c, 2.5, 2.5, w - 5, h - 5, 4), depth=2.5, alpha=0.6, colour="#000000")
    c.new_path()
    rrect(c, 2.5, 2.5, w - 5, h - 5, 4)
    source(c, "white", 0.08)
    c.set_line_width(0.8)
    c.stroke()


@picture("d33_5.png")
def board_blue(c, w, h, name):
    paint_board(c, w, h, "#74a9e6", "#4f86c6", "#335f99")


def paint_board(c, w, h, light, mid, dark):
    board = lambda: rrect(c, 1, 1, w - 2, h - 2, 3)
    shape(c, board, fill=linear(0, 0, w, 0, light, mid, dark), line="ink", width=1.6)
    for y in (h / 3, 2 * h / 3):
        c.move_to(2, y)
        c.line_to(w - 2, y)
        source(c, dark, 0.9)
        c.set_line_width(1.0)
        c.stroke()
    grain(c, 2, 2, w - 4, h - 4, dark, 6, 9, alpha=0.3, vertical=False)
    for y in (6, h - 6):
        for x in (6, w - 6):
            shape(c, lambda x=x, y=y: circle(c, x, y, 1.3), fill="#e8e2d6", line="ink", width=0.5)


# Each lamp of stage 39 (and its window there) carries a shape as well as a
# colour, so that a lamp can be matched to its window without telling colours
# apart: red a diamond, blue a ring, green a triangle, yellow a square.
LAMP_SYMBOL = {"red": "diamond", "blue": "ring", "green": "triangle", "yellow": "square"}


def lamp_symbol(c, kind, cx, cy, r, fill, line=None, width=0.8):
    """A small shape of radius about r centred on (cx, cy)."""
    if kind == "ring":
        c.new_path()
        circle(c, cx, cy, r)
        circle(c, cx, cy, r * 0.45)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        source(c, fill)
        c.fill_preserve()
        c.set_fill_rule(cairo.FILL_RULE_WINDING)
        if line:
            source(c, line)
            c.set_line_width(width)
            c.stroke()
        c.new_path()
        return
    if kind == "diamond":
        path = lambda: poly(c, [(cx, cy - r * 1.15), (cx + r, cy), (cx, cy + r * 1.15), (cx - r, cy)])
    elif kind == "triangle":
        path = lambda: poly(c, [(cx, cy - r * 1.05), (cx + r * 1.1, cy + r * 0.8), (cx - r * 1.1, cy + r * 0.8)])
    else:
        path = lambda: c.rectangle(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6)
    shape(c, path, fill=fill, line=line, width=width)


def paint_flash(c, w, h, core, glow, deep, symbol=None):
    fill_rect(c, 0, 0, w, h, radial(w / 2, h / 2, 0, w / 2, rgba(glow, 0.85), (0.55, rgba(glow, 0.45)), (1.0, rgba(glow, 0.0))))
    bulb = lambda: circle(c, w / 2, h / 2, 8.5)
    shape(c, bulb, fill=radial(w / 2 - 2, h / 2 - 2, 0.5, 10, core, glow, deep), line="ink", width=1.0)
    gloss(c, bulb, h / 2 - 8, h / 2, alpha=0.6)
    if symbol:
        # the shape shows dark on the lit glass
        lamp_symbol(c, symbol, w / 2, h / 2 + 0.3, 5.0, rgba("#2a1208", 0.85))


@picture("d39_3.png")
def flash_red(c, w, h, name):
    paint_flash(c, w, h, "#fff0ea", "#ff5a44", "#c52a1e", LAMP_SYMBOL["red"])


@picture("d39_4.png")
def flash_blue(c, w, h, name):
    paint_flash(c, w, h, "#eef6ff", "#4aa0ff", "#1f5fc4", LAMP_SYMBOL["blue"])
