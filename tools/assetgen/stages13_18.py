"""Pictures that belong to stages 13 to 18."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, stroke_line)
from .registry import picture
from .room import paint_key, up_arrow


def hint_card(c, w, h):
    """The cream card every hint is drawn on."""
    card = lambda: rrect(c, 1, 1, w - 2, h - 3, 8)
    soft_shadow(c, card, dy=1.5, spread=1.2, alpha=0.35)
    shape(c, card, fill=linear(0, 0, 0, h, "#fff8e6", "#f1dfb8"), line="ink", width=1.6)


def arrow_shape(c, x, y, w, h, down=False, fill=("#ff8a5c", "#e8553a", "#c63f2a"), width=1.8):
    """A solid arrow in the box (x, y, w, h), pointing up unless `down`."""
    pts = up_arrow(w, h, 1.0)
    if down:
        pts = [(px, h - py) for px, py in pts]
    pts = [(x + px, y + py) for px, py in pts]
    arrow = lambda: poly(c, pts)
    shape(c, arrow, fill=linear(x, 0, x + w, 0, *fill), line="ink", width=width)


# ---------------------------------------------------------------- stage 14

def phone(c, cx, cy, w, h, upside_down):
    """A small phone seen from the front; the earpiece marks its top."""
    c.save()
    c.translate(cx, cy)
    if upside_down:
        c.rotate(math.pi)
    body = lambda: rrect(c, -w / 2, -h / 2, w, h, 5)
    soft_shadow(c, body, dy=1.2, spread=1.0, alpha=0.35)
    shape(c, body, fill=linear(-w / 2, 0, w / 2, 0, "#4a4f5a", "#2c3038"), line="ink", width=1.6)
    screen = lambda: rrect(c, -w / 2 + 3, -h / 2 + 8, w - 6, h - 17, 1.5)
    shape(c, screen, fill=linear(0, -h / 2, 0, h / 2, "#9fd8f0", "#4f95c8"))
    gloss(c, screen, -h / 2 + 8, 0, alpha=0.35)
    # earpiece and camera at the top, the round button at the bottom
    shape(c, lambda: rrect(c, -5, -h / 2 + 3, 10, 2.2, 1.1), fill="#15171c")
    shape(c, lambda: circle(c, -9, -h / 2 + 4.1, 1.3), fill="#15171c")
    shape(c, lambda: circle(c, 0, h / 2 - 4.5, 3.2), fill="#15171c", line="#9aa1ab", width=1.0)
    # an arrow on the screen that points to the top of the phone
    arrow_shape(c, -6, -h / 2 + 12, 12, 18, fill=("white", "#e6f4fb", "#cfe6f2"), width=1.0)
    c.restore()


@picture("d14_1.png")
def upside_down_hint(c, w, h, name):
    hint_card(c, w, h)
    # The phone turned over: its earpiece is at the bottom.
    phone(c, 36, 64, 30, 54, upside_down=True)
    # A half turn round it, to say it was turned.
    c.new_path()
    c.arc(36, 64, 36, math.radians(200), math.radians(320))
    source(c, "ink")
    c.set_line_width(4.6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke_preserve()
    source(c, "#ffd84a")
    c.set_line_width(2.4)
    c.stroke()
    a = math.radians(320)
    tip = (36 + 36 * math.cos(a), 64 + 36 * math.sin(a))
    head = lambda: poly(c, [(tip[0] + 6, tip[1] - 3), (tip[0] - 2, tip[1] + 7), (tip[0] - 6, tip[1] - 5)])
    shape(c, head, fill="#ffd84a", line="ink", width=1.4)
    size = fit_size(c, "180°", LATIN, 14, 40, 14)
    label(c, "180°", 36, 111, LATIN, size, fill="#ffd84a", width=2.4, shadow=0.2)
    # and the door comes up
    arrow_shape(c, 70, 30, 24, 62)
    fill_rect(c, 66, 100, 32, 3, "floor_seam")
    fill_rect(c, 66, 103, 32, 9, linear(0, 103, 0, 112, "floor", "floor_dark"))


# ---------------------------------------------------------------- stage 15

SLAT = 13.0  # slat pitch; the bottom bar takes the lowest 14 pt


def shutter_slats(c, x0, w, h):
    """Steel slats from the top down to the bottom bar; both parts share one pattern."""
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#c3c9d1", "#a7aeb8"))
    y = 0.0
    while y < h - 14:
        fill_rect(c, 0, y, w, SLAT, linear(0, y, 0, y + SLAT, "#e4e8ec", "#b9bec6", "#8e959f"))
        fill_rect(c, 0, y + SLAT - 1.6, w, 1.6, "#5f6670")
        fill_rect(c, 0, y + 1.0, w, 1.0, "white", 0.55)
        y += SLAT
    # the bottom bar, heavier and darker, rests on the floor
    fill_rect(c, 0, h - 14, w, 14, linear(0, h - 14, 0, h, "#8d949e", "#6c737d", "#4e545c"))
    fill_rect(c, 0, h - 13, w, 1.2, "white", 0.4)
    c.move_to(0, h - 14)
    c.line_to(w, h - 14)
    source(c, "ink")
    c.set_line_width(1.2)
    c.stroke()
    c.move_to(0, h - 0.8)
    c.line_to(w, h - 0.8)
    c.set_line_width(1.6)
    c.stroke()


def shutter_edge(c, x, h):
    """The guide rail down the shutter's outer edge."""
    fill_rect(c, x, 0, 6, h, linear(x, 0, x + 6, 0, "#6c737d", "#b9bec6", "#5f6670"))
    c.rectangle(x + 0.6, -1, 4.8, h + 2)
    source(c, "ink")
    c.set_line_width(1.2)
    c.stroke()


@picture("d15_2.png")
def shutter_left(c, w, h, name):
    shutter_slats(c, 0, w, h)
    shutter_edge(c, 0, h)


@picture("d15_1.png")
def shutter_right(c, w, h, name):
    shutter_slats(c, 130, w, h)
    shutter_edge(c, w - 6, h)
    # The pull handle, just above the bottom bar: the part of the shutter to take hold of.
    cx, top = 95.0, h - 36
    grip = lambda: rrect(c, cx - 34, top, 68, 14, 7)
    soft_shadow(c, grip, dy=2.0, spread=1.5, alpha=0.4)
    for x in (cx - 30, cx + 24):
        shape(c, lambda x=x: rrect(c, x, top + 6, 6, 16, 2), fill=linear(0, top, 0, top + 22, "#d5d9de", "#7d8490"),
              line="ink", width=1.0)
    shape(c, grip, fill=linear(0, top, 0, top + 14, "orange_light", "orange", "orange_dark"), line="ink", width=1.8)
    gloss(c, grip, top, top + 7, alpha=0.45)
    # a little "lift here" chevron above it
    pts = [(cx - 10, top - 5), (cx, top - 14), (cx + 10, top - 5)]
    for width, col in ((5.0, "ink"), (2.6, "#ffd84a")):
        stroke_line(c, pts, col, width)


@picture("d15_0.png")
def shutter_housing(c, w, h, name):
    box = lambda: c.rectangle(0, 0, w, h - 2)
    shape(c, box, fill=linear(0, 0, 0, h, "#d5d9de", "#9aa1ab", "#6c737d"))
    fill_rect(c, 0, h - 8, w, 6, linear(0, h - 8, 0, h - 2, "#5f6670", "#3b4048"))
    fill_rect(c, 0, h - 2, w, 2, "ink")
    fill_rect(c, 0, 3, w, 1.4, "white", 0.6)
    for x in range(12, int(w), 37):
        shape(c, lambda x=x: circle(c, x, 14, 2.2), fill=radial(x - 0.6, 13.4, 0.3, 2.4, "white", "#8e959f"),
              line="ink", width=0.7)
        shape(c, lambda x=x: circle(c, x, h - 20, 2.2), fill=radial(x - 0.6, h - 20.6, 0.3, 2.4, "white", "#8e959f"),
              line="ink", width=0.7)


# ---------------------------------------------------------------- stage 17

@picture("d17_2.png")
def gauge_sheen(c, w, h, name):
    # A faint slanted glint of light running along the track, soft at every
    # edge: a hard bright bar read as a marker to time a tap against.
    c.save()
    poly(c, [(w * 0.55, 2), (w, 2), (w * 0.45, h - 2), (0, h - 2)])
    c.clip()
    c.rectangle(0, 0, w, h)
    c.set_source(linear(0, 0, w, 0, rgba("white", 0.0), (0.5, rgba("white", 0.42)), rgba("white", 0.0)))
    c.fill()
    c.rectangle(0, 0, w, h)
    c.set_source(linear(0, 2, 0, h - 2, rgba("white", 0.0), (0.45, rgba("#fffbe8", 0.18)), rgba("white", 0.0)))
    c.fill()
    c.restore()


def wall_lamp(c, w, h, lit):
    """A small wall lamp: a glass globe in a wire guard on a round base."""
    cx, cy = w / 2, h / 2 + 1
    base = lambda: circle(c, cx, cy, 17.5)
    soft_shadow(c, base, dy=1.5, spread=1.5, alpha=0.35)
    shape(c, base, fill=linear(0, cy - 17, 0, cy + 17, "#e6d3ae", "#b89a6a"), line="ink", width=1.3)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        shape(c, lambda r=r: circle(c, cx + 13.2 * math.cos(r), cy + 13.2 * math.sin(r), 1.2),
              fill="#8a7350", line="ink_soft", width=0.5)
    if lit:
        fill_rect(c, 0, 0, w, h, radial(cx, cy - 1, 4, 20, rgba("#fff6b0", 0.95), (0.6, rgba("#ffd65a", 0.45)),
                                        rgba("#ffc23a", 0.0)))
    globe = lambda: ellipse(c, cx, cy - 1, 10, 11)
    if lit:
        shape(c, globe, fill=radial(cx - 1, cy - 3, 1, 12, "#ffffff", "#fff1a0", "#f5b43a"), line="ink", width=1.2)
    else:
        shape(c, globe, fill=radial(cx - 3, cy - 5, 1, 12, "#f4ead6", "#cdbf9f", "#97876a"), line="ink", width=1.2)
    # the filament inside the glass
    c.new_path()
    c.move_to(cx - 4, cy + 4)
    c.line_to(cx - 4, cy - 1)
    c.curve_to(cx - 2.5, cy - 5, cx - 1, cy + 1, cx, cy - 3)
    c.curve_to(cx + 1, cy + 1, cx + 2.5, cy - 5, cx + 4, cy - 1)
    c.line_to(cx + 4, cy + 4)
    source(c, "#fff8d0" if lit else "#6e5a3e", 1.0)
    c.set_line_width(1.0)
    c.stroke()
    # the wire guard over the globe
    c.save()
    globe()
    c.clip()
    for dx in (-5.5, 0.0, 5.5):
        c.move_to(cx + dx, cy - 13)
        c.line_to(cx + dx, cy + 11)
    c.move_to(cx - 11, cy - 1)
    c.line_to(cx + 11, cy - 1)
    source(c, "#5a4630", 0.85)
    c.set_line_width(1.1)
    c.stroke()
    c.restore()
    shape(c, globe, line="ink", width=1.2)
    gloss(c, globe, cy - 12, cy - 2, alpha=0.5 if lit else 0.35)


@picture("d17_3.png", "d17_4.png")
def stage17_lamp(c, w, h, name):
    wall_lamp(c, w, h, lit=name == "d17_4.png")


# ---------------------------------------------------------------- stage 18

@picture("d18_1.png")
def key_on_floor(c, w, h, name):
    # Only the lower-left 29 x 22 of the canvas: that is where a finger picks it up.
    c.save()
    c.rectangle(0, h - 22, 29, 22)
    c.clip()
    shape(c, lambda: ellipse(c, 14.5, h - 4.5, 13, 3.0), fill="#2a160a", alpha=0.3)
    c.translate(0, h - 22)
    c.rotate(math.radians(-5))
    paint_key(c, 7.2, 11.5, 24, scale=0.8)
    c.restore()


def flick_streaks(c, x, y0, y1):
    for k, dx in enumerate((-7, 0, 7)):
        c.move_to(x + dx, y0 + (k % 2) * 3)
        c.line_to(x + dx, y1 + (k % 2) * 3)
    source(c, "ink_soft", 0.6)
    c.set_line_width(1.6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()


@picture("d18_2.png")
def flick_hint(c, w, h, name):
    hint_card(c, w, h)
    c.move_to(w / 2, 8)
    c.line_to(w / 2, h - 10)
    source(c, "ink_soft", 0.4)
    c.set_line_width(1.2)
    c.set_dash([3, 3])
    c.stroke()
    c.set_dash([])
    # left half: flick up, and the door rises
    arrow_shape(c, 8, 7, 18, 44)
    flick_streaks(c, 17, 51, 56)
    door = lambda: rrect(c, 33, 14, 20, 30, 2)
    shape(c, door, fill=linear(0, 14, 0, 44, "wood_light", "wood", "wood_dark"), line="ink", width=1.4)
    shape(c, lambda: circle(c, 48, 31, 1.6), fill="brass", line="ink", width=0.6)
    fill_rect(c, 30, 44, 26, 2, "floor_seam")
    # right half: flick down, and the key falls
    arrow_shape(c, 94, 7, 18, 44, down=True)
    flick_streaks(c, 103, 3, 8)
    flick_streaks(c, 77, 10, 20)
    paint_key(c, 70, 34, 22, scale=0.8)
