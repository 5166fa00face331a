"""Pictures that belong to single stages.  Stage 1, 6, 8 and 12 use only the
shared pieces in room.py."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source, speed_lines)
from .registry import picture
from .room import paint_key
from .ui import pointing_hand


def dashed_outline(c, w, h, dash, width, colour="ink_soft"):
    c.new_path()
    rrect(c, width / 2 + 0.5, width / 2 + 0.5, w - width - 1, h - width - 1, 3)
    source(c, colour)
    c.set_line_width(width)
    c.set_dash(dash)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.set_dash([])


# ---------------------------------------------------------------- stage 2

@picture("d12_0.png")
def dotted_door(c, w, h, name):
    # Drawn at full strength; the stage shows it faintly (opacity 120).
    dashed_outline(c, w, h, [0.01, 7.0], 3.6)
    c.new_path()
    circle(c, w - 17, h / 2, 5)
    source(c, "ink_soft")
    c.set_line_width(2.4)
    c.set_dash([0.01, 4.0])
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.set_dash([])


# ---------------------------------------------------------------- stage 3

@picture("d3_0.png")
def slider_rail(c, w, h, name):
    slot = lambda: rrect(c, 0.5, 0.5, w - 1, h - 1, (w - 1) / 2)
    shape(c, slot, fill=linear(0, 0, w, 0, "#2a1d16", "#4a372b"), line="ink", width=1.0)
    inner_shadow(c, slot, depth=2.0, alpha=0.7, colour="#000000")


@picture("d3_1.png")
def slider_knob(c, w, h, name):
    knob = lambda: rrect(c, 1, 0.8, w - 2, h - 2.6, 5)
    soft_shadow(c, knob, dy=1.2, spread=1.0, alpha=0.4)
    shape(c, knob, fill=linear(0, 0, 0, h, "orange_light", "orange", "orange_dark"), line="ink", width=1.6)
    gloss(c, knob, 1, h * 0.45, alpha=0.4)
    for k in (-5, 0, 5):
        x = w / 2 + k
        c.move_to(x, 5.5)
        c.line_to(x, h - 7.5)
        source(c, "#9c4e14", 0.9)
        c.set_line_width(1.4)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
        c.move_to(x + 1, 5.5)
        c.line_to(x + 1, h - 7.5)
        source(c, "white", 0.45)
        c.set_line_width(0.8)
        c.stroke()


# ---------------------------------------------------------------- stage 4

def shelf(c, w, h):
    top = h - 7.0
    board = lambda: rrect(c, 0.6, top, w - 1.2, 5.5, 1.2)
    soft_shadow(c, board, dy=1.2, spread=1.0, alpha=0.35)
    shape(c, board, fill=linear(0, top, 0, top + 5.5, "wood_light", "wood_dark"), line="ink", width=1.1)
    return top


BOX = ("#e87a52", "#d35f3a", "#a8442a")


def box_body(c, x0, x1, top, bottom):
    body = lambda: rrect(c, x0, top, x1 - x0, bottom - top, 2)
    shape(c, body, fill=linear(x0, 0, x1, 0, *BOX), line="ink", width=1.5)
    for y in (top + 4, bottom - 4):
        fill_rect(c, x0 + 1, y - 1, x1 - x0 - 2, 2, "brass", 0.9)
    grain(c, x0 + 1, top + 1, x1 - x0 - 2, bottom - top - 2, "#7a2e18", 4, 31, alpha=0.25, vertical=False)


def box_latch(c, x, y):
    shape(c, lambda: rrect(c, x - 3, y - 2, 6, 7, 1.5), fill=linear(0, y - 2, 0, y + 5, "brass_light", "brass_dark"),
          line="ink", width=0.9)


@picture("d4_0.png", "d4_1.png", "d4_2.png")
def shelf_box(c, w, h, name):
    state = int(name[3])                     # 0 closed, 1 lid half open, 2 open
    top = shelf(c, w, h)
    x0, x1 = 9.0, w - 9.0
    body_top = top - 18.0
    if state == 0:
        box_body(c, x0, x1, body_top, top)
        lid = lambda: rrect(c, x0 - 1.5, body_top - 7, x1 - x0 + 3, 8, 2.5)
        shape(c, lid, fill=linear(0, body_top - 7, 0, body_top + 1, "#f2906a", "#c9532f"), line="ink", width=1.5)
        gloss(c, lid, body_top - 7, body_top - 3, alpha=0.35)
        box_latch(c, w / 2, body_top - 1)
    elif state == 1:
        # the lid tipped up about its back hinge: its underside shows, and a
        # glint of something inside
        gap = lambda: poly(c, [(x0, body_top), (x1, body_top), (x1 - 2, body_top - 5), (x0 + 2, body_top - 5)])
        shape(c, gap, fill="#3a1a0c", line="ink", width=1.2)
        shape(c, lambda: (poly(c, [(w / 2 - 1, body_top - 4.2), (w / 2 + 1, body_top - 4.2),
                                    (w / 2 + 0.6, body_top - 0.6), (w / 2 - 0.6, body_top - 0.6)])),
              fill="#fff3a0")
        shape(c, lambda: star_glint(c, w / 2 + 5, body_top - 3, 3.2), fill="#fff6c0")
        lid = lambda: poly(c, [(x0 - 1.5, body_top - 4), (x1 + 1.5, body_top - 4), (x1, body_top - 16), (x0, body_top - 16)])
        shape(c, lid, fill=linear(0, body_top - 16, 0, body_top - 4, "#c9532f", "#9c3c22"), line="ink", width=1.5)
        c.new_path()
        c.move_to(x0 + 1, body_top - 10.5)
        c.line_to(x1 - 1, body_top - 10.5)
        source(c, "brass", 0.9)
        c.set_line_width(1.6)
        c.stroke()
        box_body(c, x0, x1, body_top, top)
    else:
        # lid standing open behind; the box is empty
        lid = lambda: rrect(c, x0 - 0.5, 1.0, x1 - x0 + 1, body_top - 1.0, 2)
        shape(c, lid, fill=linear(0, 1, 0, body_top, "#a9452a", "#7f2f1b"), line="ink", width=1.5)
        fill_rect(c, x0 + 2.5, 4, x1 - x0 - 5, body_top - 7, "#5c2212", 0.6)
        mouth = lambda: poly(c, [(x0 - 1, body_top), (x1 + 1, body_top), (x1 - 2, body_top + 5), (x0 + 2, body_top + 5)])
        shape(c, mouth, fill="#2e1409", line="ink", width=1.2)
        box_body(c, x0, x1, body_top + 4, top)


def star_glint(c, x, y, r):
    poly(c, [(x, y - r), (x + r * 0.28, y - r * 0.28), (x + r, y), (x + r * 0.28, y + r * 0.28),
             (x, y + r), (x - r * 0.28, y + r * 0.28), (x - r, y), (x - r * 0.28, y - r * 0.28)])


# ---------------------------------------------------------------- stage 5

@picture("d5_0.png")
def missing_door(c, w, h, name):
    rrect(c, 2, 2, w - 4, h - 4, 3)
    source(c, "ink_soft", 0.08)
    c.fill()
    dashed_outline(c, w, h, [8.0, 6.0], 3.0)
    c.new_path()
    circle(c, w - 14, h * 0.5, 4.5)
    source(c, "ink_soft")
    c.set_line_width(2.0)
    c.set_dash([3.0, 2.5])
    c.stroke()
    c.set_dash([])


# ---------------------------------------------------------------- stage 7

@picture("d7_5.png", "d7_6.png")
def bolt_knob(c, w, h, name):
    latched = name == "d7_6.png"
    cx, cy, r = w / 2, h / 2 - 0.5, 13.0
    knob = lambda: circle(c, cx, cy, r)
    soft_shadow(c, knob, dy=1.4, spread=1.2, alpha=0.45, colour="#000000")
    if latched:
        face = radial(cx - 4, cy - 5, 1, r + 3, "#fff3b0", "#ffc93a", "#c98a1c")
    else:
        face = radial(cx - 4, cy - 5, 1, r + 3, "#ffffff", "#c6ccd6", "#7c8594")
    shape(c, knob, fill=face, line="ink", width=1.8)
    shape(c, lambda: circle(c, cx, cy, r - 4), line=rgba("white", 0.55), width=1.0)
    # slotted head, turned across when latched
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(90 if latched else 0))
    rrect(c, -7, -1.6, 14, 3.2, 1.2)
    source(c, "#5a3a14" if latched else "#3e4550")
    c.fill()
    c.restore()
    gloss(c, knob, cy - r, cy - 2, alpha=0.4)


# ---------------------------------------------------------------- stage 9

@picture("d9_0.png")
def floor_button(c, w, h, name):
    cx, cy = w / 2, h / 2
    base = lambda: circle(c, cx, cy, 14)
    shape(c, base, fill=linear(0, 1, 0, h - 1, "#e6e0d6", "#9c9386"), line="ink", width=1.2)
    cap = lambda: circle(c, cx, cy - 0.8, 9.5)
    soft_shadow(c, cap, dy=1.2, spread=1.0, alpha=0.45)
    shape(c, cap, fill=radial(cx - 3, cy - 4, 1, 11, "#ff9c8c", "#e8453c", "#a82a24"), line="ink", width=1.5)
    gloss(c, cap, cy - 10, cy - 1, alpha=0.5)


@picture("d9_1.png")
def falling_key_hint(c, w, h, name):
    plate = lambda: rrect(c, 1, 1, w - 2, h - 3, 8)
    soft_shadow(c, plate, dy=1.5, spread=1.2, alpha=0.35)
    shape(c, plate, fill=linear(0, 0, 0, h, "#fff8e6", "#f1dfb8"), line="ink", width=1.6)
    # a key with motion streaks above it: it is falling
    speed_lines(c, (12, 20, 28), 6, 16, 0.6, 1.6)
    paint_key(c, 14, 28, 28.5, scale=0.85)
    # the finger that taps it, with a little burst where they meet
    tip = (40.5, 31.0)
    for a in (200, 245, 290):
        r = math.radians(a)
        c.move_to(tip[0] + math.cos(r) * 4, tip[1] + math.sin(r) * 4)
        c.line_to(tip[0] + math.cos(r) * 8, tip[1] + math.sin(r) * 8)
        source(c, "orange_dark")
        c.set_line_width(1.6)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
    c.save()
    c.translate(*tip)
    c.scale(0.45, 0.45)
    pointing_hand(c, 60, 60, "d1_2.png")
    c.restore()
    size = fit_size(c, "TAP!", LATIN, 22, 34, 16)
    label(c, "TAP!", 89, 28, LATIN, size, fill=linear(0, 20, 0, 36, "#ffd36a", "#f0822a"), width=2.6, shadow=0.2)


# ---------------------------------------------------------------- stage 10

@picture("d10_0.png")
def knock_sign(c, w, h, name):
    board = lambda: rrect(c, 1, 1, w - 2, h - 3.5, 6)
    soft_shadow(c, board, dy=2.0, spread=1.5, alpha=0.35)
    shape(c, board, fill=linear(0, 0, 0, h, "wood_light", "wood", "wood_dark"), line="ink", width=1.6)
    grain(c, 2, 2, w - 4, h - 6, "wood_deep", 6, 41, alpha=0.2, vertical=False)
    for x in (8, w - 8):
        shape(c, lambda x=x: circle(c, x, 7, 1.7), fill="brass", line="ink", width=0.7)
    # ten knock marks (little impact bursts), two hands of five
    cy = h / 2 - 1
    for i in range(10):
        x = 14 + i * 9.6 + (5.0 if i >= 5 else 0.0)
        pts = []
        for k in range(16):
            r = 4.6 if k % 2 == 0 else 2.3
            a = math.radians(k * 22.5 - 90)
            pts.append((x + math.cos(a) * r, cy + math.sin(a) * r))
        shape(c, lambda pts=pts: poly(c, pts), fill="#fff1cf", line="#5a3420", width=0.9)


# ---------------------------------------------------------------- stage 11

def ghost(c, w, h):
    """Path of the floating object: a round-topped little ghost."""
    cx = w / 2
    c.move_to(cx - 15, 17)
    c.arc(cx, 17, 15, math.pi, 2 * math.pi)
    c.line_to(cx + 15, 32)
    for k in range(4):
        x0 = cx + 15 - k * 7.5
        c.curve_to(x0 - 1.5, 37.5, x0 - 6, 37.5, x0 - 7.5, 33 if k < 3 else 32)
    c.close_path()


@picture("d11_0.png")
def floating_ghost(c, w, h, name):
    body = lambda: ghost(c, w, h)
    shape(c, body, fill=radial(w / 2 - 5, 10, 2, 30, "#ffffff", "#f0ecff", "#cfc4ee"), line="#3e2a55", width=1.7)
    gloss(c, body, 2, 16, alpha=0.5)
    for x in (w / 2 - 5.5, w / 2 + 5.5):
        shape(c, lambda x=x: ellipse(c, x, 17, 2.2, 3.2), fill="#2e1f40")
        shape(c, lambda x=x: circle(c, x - 0.7, 15.8, 0.8), fill="white")
    for x in (w / 2 - 10, w / 2 + 10):
        shape(c, lambda x=x: ellipse(c, x, 22, 2.6, 1.5), fill="#ff9fb0", alpha=0.6)


@picture("d11_1.png")
def ghost_double(c, w, h, name):
    # Translucent in its pixels: it flickers over the room with the light.
    c.push_group()
    shape(c, lambda: ghost(c, w, h), fill=linear(0, 2, 0, 38, "#3a2650", "#160c22"), line="#0c0614", width=1.7)
    for x in (w / 2 - 5.5, w / 2 + 5.5):
        shape(c, lambda x=x: ellipse(c, x, 17, 2.2, 3.2), fill="#ff6a6a")
    c.pop_group_to_source()
    c.paint_with_alpha(0.6)


@picture("d11_2.png")
def floor_mark(c, w, h, name):
    c.save()
    c.translate(w / 2, h / 2)
    c.scale(1, h / w)
    circle(c, 0, 0, w / 2 - 0.5)
    c.set_source(radial(0, 0, 0, w / 2 - 0.5, rgba("#1a0e06", 0.5), (0.6, rgba("#1a0e06", 0.35)),
                        (1.0, rgba("#1a0e06", 0.0))))
    c.fill()
    c.restore()


@picture("d11_3.png")
def pull_cord(c, w, h, name):
    # the cord runs to the top edge so it still reaches the ceiling when pulled
    cx = w / 2
    for col, lw in (("ink", 2.6), ("#f3e2c0", 1.2)):
        c.move_to(cx, 0)
        c.line_to(cx, 18)
        source(c, col)
        c.set_line_width(lw)
        c.stroke()
    bead = lambda: (c.move_to(cx, 15), c.curve_to(cx + 4, 16.5, cx + 6.2, 20.5, cx + 6.2, 22.5),
                    c.arc(cx, 22.5, 6.2, 0, math.pi), c.curve_to(cx - 6.2, 20.5, cx - 4, 16.5, cx, 15),
                    c.close_path())
    shape(c, bead, fill=radial(cx - 2, 21, 0.5, 8, "wood_light", "wood", "wood_dark"), line="ink", width=1.5)
    gloss(c, bead, 16, 23, alpha=0.4)
