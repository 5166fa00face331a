"""Pictures that belong to stages 37 to 42."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source)
from .registry import picture
from .room import LAMP_SYMBOL, lamp_symbol, paint_board, paint_flash


# ---------------------------------------------------------------- stage 37

@picture("d37_0.png")
def gauge_cap(c, w, h, name):
    # A brass collar the two gauges stand in; it hides their lowest 6 points.
    cap = lambda: (c.move_to(3, h - 0.75), c.line_to(5, 2.5), c.curve_to(5, 1, 6, 0.75, 8, 0.75),
                   c.line_to(w - 8, 0.75), c.curve_to(w - 6, 0.75, w - 5, 1, w - 5, 2.5),
                   c.line_to(w - 3, h - 0.75), c.close_path())
    shape(c, cap, fill=linear(0, 0, w, 0, "brass_dark", "brass_light", "brass", "brass_dark"), line="ink", width=1.3)
    c.move_to(5, 5)
    c.line_to(w - 5, 5)
    source(c, "brass_dark", 0.9)
    c.set_line_width(0.9)
    c.stroke()


@picture("d37_1.png")
def gauge_liquid(c, w, h, name):
    # Only the liquid: it is stretched from its foot, so it carries no marks.
    column = lambda: (c.move_to(2, h), c.line_to(2, 4), c.curve_to(2, 1, 5, 0.6, w / 2, 0.6),
                      c.curve_to(w - 5, 0.6, w - 2, 1, w - 2, 4), c.line_to(w - 2, h), c.close_path())
    shape(c, column, fill=linear(0, 0, w, 0, "#2f9e8f", "#7ff0d8", "#43c2ae", "#237a6f"), line="#1f5c55", width=1.2)
    fill_rect(c, 4.5, 3, 2.2, h - 3, "white", 0.45)


@picture("d37_4.png")
def gauge_tube(c, w, h, name):
    # The empty glass behind a gauge, with the band where the lock answers
    # (from 0.6 to 0.8 of the column's 160 points), so the player can aim.
    tube = lambda: rrect(c, 1, 0.5, w - 2, h - 1, (w - 2) / 2)
    shape(c, tube, fill=rgba("#dff3ee", 0.35), line="#5f7f78", width=1.2)
    foot = h - 2.0  # the column's foot, 2 points above the picture's bottom
    band_top, band_bottom = foot - 160 * 0.8, foot - 160 * 0.6
    fill_rect(c, 1.5, band_top, w - 3, band_bottom - band_top, "#ffb347", 0.55)
    for y in (band_top, band_bottom):
        fill_rect(c, 0, y - 0.8, w, 1.6, "#c0392b")
    for k in range(1, 10):
        y = foot - 16 * k
        fill_rect(c, w - 6, y - 0.4, 5, 0.8, "ink_soft", 0.7)


def paint_shade(c, w, top):
    """Cord and dome of the ceiling lamp; `top` is where the dome begins."""
    fill_rect(c, w / 2 - 0.8, 0, 1.6, top + 1, "ink")
    dome = lambda: (c.move_to(6, top + 22), c.curve_to(8, top + 6, 18, top, w / 2, top),
                    c.curve_to(w - 18, top, w - 8, top + 6, w - 6, top + 22), c.close_path())
    soft_shadow(c, dome, dy=1.5, spread=1.5, alpha=0.3)
    shape(c, dome, fill=linear(0, top, 0, top + 22, "#7fc0b0", "teal", "#2f726f"), line="ink", width=1.5)
    gloss(c, dome, top, top + 12, alpha=0.4)
    rim = lambda: rrect(c, 4, top + 20, w - 8, 4, 2)
    shape(c, rim, fill=linear(0, top + 20, 0, top + 24, "brass_light", "brass_dark"), line="ink", width=1.1)


@picture("d37_2.png")
def lamp_shade(c, w, h, name):
    paint_shade(c, w, 4)
    # the bulb, unlit, under the rim (world y 414.5, where the light's bulb lies)
    shape(c, lambda: ellipse(c, w / 2, 31.5, 5, 3.2), fill="#cfc6b4", line="ink_soft", width=0.8)


@picture("d37_3.png")
def lamp_light(c, w, h, name):
    # Lies 5 points higher than the shade: the bulb under its rim is at y 36.5 here.
    cx, cy = w / 2, 36.5
    # An oval halo that has faded out before it reaches the canvas' edges.
    c.save()
    c.translate(w / 2, 21)
    c.scale(1, 19 / 29.5)
    c.rectangle(-w, -h * 2, w * 2, h * 4)
    c.set_source(radial(0, 14, 1, 29.5, rgba("#fff6c8", 0.95), (0.3, rgba("#ffe27a", 0.6)),
                        (1.0, rgba("#ffd04a", 0.0)), cx1=0, cy1=0))
    c.fill()
    c.restore()
    shape(c, lambda: ellipse(c, cx, cy, 5.2, 3.2), fill=radial(cx - 1, cy - 1, 0.5, 7, "#ffffff", "#fff1a0", "#ffc84a"),
          line="#b8862a", width=0.8)


# ---------------------------------------------------------------- stage 38

@picture("d38_0.png")
def code_picture(c, w, h, name):
    # A framed note with the four digits, set out like the four panels.
    frame = lambda: rrect(c, 1.5, 1.5, w - 3, h - 3.5, 4)
    soft_shadow(c, frame, dy=2.0, spread=1.5, alpha=0.35)
    shape(c, frame, fill=linear(0, 0, w, h, "wood_light", "wood", "wood_dark"), line="ink", width=1.6)
    grain(c, 2, 2, w - 4, h - 5, "wood_deep", 6, 38, alpha=0.2, vertical=False)
    paper = lambda: rrect(c, 9, 9, w - 18, h - 19, 2)
    shape(c, paper, fill=linear(0, 9, 0, h - 10, "cream", "#f1e2c2"), line="ink_soft", width=1.0)
    inner_shadow(c, paper, depth=2.0, alpha=0.3)
    size = fit_size(c, "8", LATIN, 24, 20, 24)
    for i, digit in enumerate("8607"):
        cx = 16.5 + i * 15.6
        shape(c, lambda cx=cx: rrect(c, cx - 6.5, 23, 13, 24, 2.5), fill="panel", line="ink", width=0.8)
        label(c, digit, cx, 35, LATIN, size * 0.72, fill="white", line=None, width=0, shadow=0)
    for y in (54, 60):  # a few scribbled lines of the note
        c.move_to(14, y)
        c.line_to(w - 14 - (y - 54) * 2, y)
    source(c, "ink_soft", 0.5)
    c.set_line_width(1.0)
    c.stroke()


# ---------------------------------------------------------------- stage 39

@picture("d39_0.png")
def progress_frame(c, w, h, name):
    frame = lambda: rrect(c, 0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 1)
    soft_shadow(c, frame, dy=1.2, spread=1.2, alpha=0.3)
    shape(c, frame, fill=linear(0, 0, 0, h, "brass_light", "brass", "brass_dark"), line="ink", width=1.4)
    # the groove the bar grows in: x 5-205, y 3-15
    groove = lambda: rrect(c, 4.5, 2.5, w - 9, 13, 3)
    shape(c, groove, fill=linear(0, 2.5, 0, 15.5, "#1d1714", "#3a302b"), line="ink", width=0.8)
    inner_shadow(c, groove, depth=2.0, alpha=0.6, colour="#000000")


@picture("d39_1.png")
def progress_fill(c, w, h, name):
    bar = lambda: rrect(c, 0.5, 0.5, w - 1, h - 1, 3)
    shape(c, bar, fill=linear(0, 0, 0, h, "#fff3b0", "#ffc84a", "#e08a2a"))
    gloss(c, bar, 0.5, h * 0.5, alpha=0.5)


UNLIT_LAMPS = {"d39_11.png": "red", "d39_12.png": "blue", "d39_13.png": "green", "d39_14.png": "yellow"}


@picture("d39_2.png", *UNLIT_LAMPS)
def unlit_lamp(c, w, h, name):
    bezel = lambda: circle(c, w / 2, h / 2, 12.5)
    soft_shadow(c, bezel, dy=1.2, spread=1.0, alpha=0.3)
    shape(c, bezel, fill=radial(w / 2 - 3, h / 2 - 4, 1, 14, "brass_light", "brass", "brass_dark"), line="ink",
          width=1.2)
    glass = lambda: circle(c, w / 2, h / 2, 8.5)
    shape(c, glass, fill=radial(w / 2 - 2, h / 2 - 2, 0.5, 10, "#8a8f98", "#4c5058", "#2a2d33"), line="ink",
          width=1.0)
    if name in UNLIT_LAMPS:
        # the lamp's shape, pale in the dark glass, for matching it unlit too
        lamp_symbol(c, LAMP_SYMBOL[UNLIT_LAMPS[name]], w / 2, h / 2 + 0.3, 5.0, rgba("#f2e6cc", 0.85))
    gloss(c, glass, h / 2 - 8, h / 2, alpha=0.35)


@picture("d39_5.png")
def flash_green(c, w, h, name):
    paint_flash(c, w, h, "#f0fff0", "#4fdc5a", "#23902c", LAMP_SYMBOL["green"])


@picture("d39_6.png")
def flash_yellow(c, w, h, name):
    paint_flash(c, w, h, "#fffdea", "#ffd83a", "#c79a12", LAMP_SYMBOL["yellow"])


# The windows' frames wear the colours of the lamps their boards count.
BOARD_WINDOW_COLOURS = (("#74a9e6", "#3568a8"), ("#7fd87a", "#3f8f45"), ("#ffe07a", "#c79a12"),
                        ("#f07a6a", "#a83a30"))


@picture("d39_7.png")
def board_cover(c, w, h, name):
    # Windows at x 25-65, 95-135, 165-205, 235-275 and y 2-65: the boards rise in them.
    def windows():
        for k in range(4):
            c.rectangle(25 + 70 * k, 2, 40, 63)

    def body():
        rrect(c, 0.75, 0.75, w - 1.5, h - 1.5, 6)

    c.save()
    c.new_path()
    body()
    windows()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.clip()
    c.set_source(linear(0, 0, 0, h, "wood_light", "wood", "wood_dark"))
    c.paint()
    grain(c, 0, 0, w, h, "wood_deep", 14, 39, alpha=0.22, vertical=False)
    c.restore()
    c.new_path()
    body()
    source(c, "ink")
    c.set_line_width(1.5)
    c.stroke()
    for k, (light, dark) in enumerate(BOARD_WINDOW_COLOURS):
        x = 25 + 70 * k
        c.new_path()
        c.rectangle(x - 4.5, 0.5, 49, 68.5)
        c.rectangle(x, 2, 40, 63)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.set_source(linear(x - 4.5, 0, x + 44.5, 0, light, dark))
        c.fill()
        c.set_fill_rule(cairo.FILL_RULE_WINDING)
        for r in ((x - 4.5, 0.5, 49, 68.5), (x, 2, 40, 63)):
            c.rectangle(*r)
            source(c, "ink")
            c.set_line_width(1.0)
            c.stroke()
        # a tick at every tenth of a board's height (7 points), counted from the foot
        for t in range(1, 10):
            y = 65 - 7 * t
            ln = 5 if t == 5 else 3
            for x0, x1 in ((x - 4.5 - ln, x - 4.5), (x + 44.5, x + 44.5 + ln)):
                c.move_to(x0, y)
                c.line_to(x1, y)
            source(c, "ink", 0.8)
            c.set_line_width(0.9)
            c.stroke()


WINDOW_SYMBOLS = ("blue", "green", "yellow", "red")  # the windows from the left


@picture("d39_15.png")
def window_badges(c, w, h, name):
    # A badge over each window's top edge with its lamp's shape: centred on
    # the windows (x 45 + 70k), laid just above the cover.
    for k, colour in enumerate(WINDOW_SYMBOLS):
        cx, cy = 45 + 70 * k, h / 2
        light, dark = BOARD_WINDOW_COLOURS[k]
        badge = lambda cx=cx: rrect(c, cx - 7.5, 0.75, 15, h - 1.5, 3.5)
        soft_shadow(c, badge, dy=0.8, spread=0.8, alpha=0.3)
        shape(c, badge, fill=linear(0, 0, 0, h, light, dark), line="ink", width=1.0)
        lamp_symbol(c, LAMP_SYMBOL[colour], cx, cy + 0.3, 5.0, "white", line="ink", width=0.7)


@picture("d39_8.png")
def board_red(c, w, h, name):
    paint_board(c, w, h, "#f08a7a", "#e0574a", "#a83a30")


@picture("d39_9.png")
def board_yellow(c, w, h, name):
    paint_board(c, w, h, "#ffe88a", "#f2c62a", "#b8900f")


@picture("d39_10.png")
def board_green(c, w, h, name):
    paint_board(c, w, h, "#9be08f", "#5cbc5a", "#3a8a3e")


# ---------------------------------------------------------------- stage 40

@picture("d40_0.png")
def empty_door_frame(c, w, h, name):
    # The full door's place: its casing 5 points round an empty dark doorway.
    fill_rect(c, 5, 5, w - 10, h - 5, linear(0, 5, 0, h, "#1a1620", "#2c2630", "#3a3036"))
    inner_shadow(c, lambda: c.rectangle(5, 5, w - 10, h - 5), depth=5, alpha=0.7, colour="#000000")
    casing = lambda: (c.rectangle(0.75, 0.75, w - 1.5, h - 0.75), c.rectangle(5, 5, w - 10, h - 5))
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shape(c, casing, fill=linear(0, 0, w, 0, "wood_dark", "wood", "wood_dark"), line="ink", width=1.3)
    c.restore()
    # dashed outline of the door that belongs here
    c.new_path()
    c.rectangle(9, 9, w - 18, h - 13)
    source(c, "#8a7a70", 0.7)
    c.set_line_width(1.2)
    c.set_dash([4, 3])
    c.stroke()
    c.set_dash([])


# ---------------------------------------------------------------- stage 42

def paint_piece(c, x, y, w, h, turned, seed):
    """One wooden block of the sheet: plain side up, or turned to its dark side."""
    block = lambda: rrect(c, x + 2, y + 2, w - 4, h - 5, 4)
    soft_shadow(c, block, dy=1.5, spread=1.2, alpha=0.35)
    if turned:
        shape(c, block, fill=linear(x, y, x + w, y + h, "#6a4a36", "#4a2f20", "#2e1c12"), line="ink", width=1.6)
        grain(c, x + 3, y + 3, w - 6, h - 7, "#1a0e06", 7, seed, alpha=0.35, vertical=True)
        # its brass star shows it has been turned
        cx, cy = x + w / 2, y + h / 2 - 1
        pts = []
        for k in range(10):
            r = 13 if k % 2 == 0 else 5.5
            a = math.radians(k * 36 - 90)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        shape(c, lambda: poly(c, pts), fill=radial(cx - 3, cy - 4, 1, 14, "brass_light", "brass", "brass_dark"),
              line="ink", width=1.0)
    else:
        shape(c, block, fill=linear(x, y, x + w, y + h, "wood_light", "wood", "wood_dark"), line="ink", width=1.6)
        grain(c, x + 3, y + 3, w - 6, h - 7, "wood_deep", 7, seed, alpha=0.3, vertical=True)
        # a dent where the hammer should land
        shape(c, lambda: circle(c, x + w / 2, y + h / 2 - 1, 6), fill="wood_dark", alpha=0.5)
        inner_shadow(c, lambda: circle(c, x + w / 2, y + h / 2 - 1, 6), depth=1.5, alpha=0.5)
    gloss(c, block, y + 2, y + h * 0.4, alpha=0.25)


@picture("d42_0.png")
def wood_sheet(c, w, h, name):
    # Column 0 the plain side, column 1 the turned side, one row per piece.
    for i in range(7):
        for s in (0, 1):
            c.save()
            c.rectangle(60 * s, 64 * i, 60, 64)
            c.clip()
            paint_piece(c, 60 * s, 64 * i, 60, 64, s == 1, 50 + i)
            c.restore()
    # the nail at (1, 449, 27, 9)
    c.save()
    c.rectangle(1, 449, 27, 9)
    c.clip()
    shape(c, lambda: rrect(c, 2, 451.5, 20, 4, 1.5), fill=linear(0, 451.5, 0, 455.5, "steel_light", "steel_dark"),
          line="ink", width=0.8)
    shape(c, lambda: rrect(c, 21, 449.5, 6, 8, 1.5), fill=linear(0, 449.5, 0, 457.5, "steel_light", "steel", "steel_dark"),
          line="ink", width=0.8)
    c.restore()
