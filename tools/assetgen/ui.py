"""Shared UI pictures and the front-end scenes: footer, buttons, result panel,
title, stage select and ending."""

import math

import cairo

from .paint import (fill_rect, JAPANESE, LATIN, LATIN_NARROW, LATIN_SERIF, circle, fit_size, gloss,
                    inner_shadow, label, linear, poly, radial, rgba, rrect, shape,
                    soft_shadow, source, star, text_path_centred)
from .registry import picture
from .room import paint_door, paint_hammer, paint_key, paint_room, up_arrow

# Item slot centres on the footer, in points from the footer's top-left.
SLOT_CENTRES = ((135.0, 46.0), (201.0, 46.0), (267.0, 46.0))
STAGE_NUMBER_CENTRE = (47.0, 45.0)


# ---------------------------------------------------------------- footer and item bar

@picture("footer.png")
def footer(c, w, h, name):
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#46382f", "#2e2520", "#201915"))
    # wooden trim where the footer meets the room's floor
    fill_rect(c, 0, 0, w, 6, linear(0, 0, 0, 6, "wood", "wood_deep"))
    fill_rect(c, 0, 0, w, 1, "wood_light", 0.8)
    fill_rect(c, 0, 6, w, 4, linear(0, 6, 0, 10, rgba("#000000", 0.35), rgba("#000000", 0.0)))
    # plain dark plate for the white stage number
    cx, cy = STAGE_NUMBER_CENTRE
    plate = lambda: rrect(c, cx - 29, cy - 24, 58, 48, 10)
    shape(c, plate, fill="#241c18")
    inner_shadow(c, plate, depth=2.0, alpha=0.5, colour="#000000")
    c.new_path()
    rrect(c, cx - 29.5, cy - 24.5, 59, 49, 10.5)
    source(c, "white", 0.09)
    c.set_line_width(1.0)
    c.stroke()
    for sx, sy in SLOT_CENTRES:
        well = lambda sx=sx, sy=sy: rrect(c, sx - 30, sy - 30, 60, 60, 9)
        shape(c, well, fill=linear(0, sy - 30, 0, sy + 30, "#161110", "#231b17"))
        inner_shadow(c, well, depth=4.0, alpha=0.75, colour="#000000")
        c.new_path()
        rrect(c, sx - 30.5, sy - 30.5, 61, 61, 9.5)
        c.set_source(linear(0, sy - 30, 0, sy + 31, rgba("white", 0.02), rgba("white", 0.16)))
        c.set_line_width(1.2)
        c.stroke()
    # a faint rule under the wells tidies the lower half
    fill_rect(c, 14, 92, w - 28, 1, "white", 0.05)


@picture("none.png")
def empty_slot(c, w, h, name):
    """Fully transparent: the footer draws the well."""


@picture("item_bg.png")
def item_cursor(c, w, h, name):
    ring = lambda: (rrect(c, 0.5, 0.5, w - 1, h - 1, 10), rrect(c, 4.5, 4.5, w - 9, h - 9, 7))
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shape(c, ring, fill=linear(0, 0, 0, h, "#fff7b8", "#ffd84a", "#ffb52e"))
    c.new_path()
    rrect(c, 0.5, 0.5, w - 1, h - 1, 10)
    rrect(c, 4.5, 4.5, w - 9, h - 9, 7)
    source(c, "ink")
    c.set_line_width(0.9)
    c.stroke()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)


def item_shadow(c, path):
    soft_shadow(c, path, dy=1.8, spread=2.0, alpha=0.45, colour="#000000")


@picture("item_key.png")
def item_key(c, w, h, name):
    c.save()
    c.translate(w / 2, h / 2)
    c.rotate(math.radians(-38))
    c.scale(1.18, 1.18)
    c.translate(-10.2, -1)
    c.save()
    c.translate(0.6, 1.2)
    shape(c, lambda: (circle(c, 0, 0, 9.5), c.rectangle(6, -3.5, 23.5, 9)), fill="#000000", alpha=0.3)
    c.restore()
    paint_key(c, 0, 0, 28.5)
    c.restore()


@picture("item_box.png")
def item_box(c, w, h, name):
    front = lambda: c.rectangle(12, 27, 29, 22)
    side = lambda: poly(c, [(41, 27), (49, 21), (49, 43), (41, 49)])
    opening = lambda: poly(c, [(12, 27), (41, 27), (49, 21), (20, 21)])
    item_shadow(c, lambda: (front(), side(), opening()))
    shape(c, opening, fill="#5a3418", line="ink", width=1.3)
    shape(c, lambda: poly(c, [(20, 21), (49, 21), (46, 11), (23, 11)]),
          fill=linear(0, 11, 0, 21, "#f2c890", "#d89c5c"), line="ink", width=1.3)      # back flap
    shape(c, front, fill=linear(12, 0, 41, 0, "#f3bd78", "#e09d55"), line="ink", width=1.5)
    shape(c, side, fill=linear(41, 0, 49, 0, "#c9813f", "#ad6a31"), line="ink", width=1.5)
    shape(c, lambda: poly(c, [(12, 27), (4, 18), (12, 14), (20, 21)]),
          fill=linear(4, 0, 20, 0, "#f7cf97", "#e3a862"), line="ink", width=1.3)       # left flap
    fill_rect(c, 21, 34, 11, 4, "#b97a3f", 0.8)


def paint_chip(c, w, h, rim, face, dark):
    cx, cy, r = w / 2, h / 2 - 0.5, 19.0
    disc = lambda: circle(c, cx, cy, r)
    item_shadow(c, disc)
    shape(c, disc, fill=radial(cx - 5, cy - 6, 2, r + 4, face, rim, dark), line="ink", width=1.6)
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        c.save()
        c.translate(cx + math.cos(a) * (r - 4), cy + math.sin(a) * (r - 4))
        c.rotate(a)
        rrect(c, -2.2, -3.2, 4.4, 6.4, 1.2)
        source(c, "white", 0.9)
        c.fill()
        c.restore()
    inner = lambda: circle(c, cx, cy, 11.5)
    shape(c, inner, fill=radial(cx - 3, cy - 3, 1, 13, face, rim), line=dark, width=1.2)
    shape(c, lambda: star(c, cx, cy + 0.3, 6.5, 2.8), fill="white", line=dark, width=0.8)
    gloss(c, disc, cy - r, cy, alpha=0.35)


@picture("item_greenc.png")
def item_green_chip(c, w, h, name):
    paint_chip(c, w, h, "#40b048", "#90e890", "#23802a")  # lightness between the red and the yellow


@picture("item_yellowc.png")
def item_yellow_chip(c, w, h, name):
    paint_chip(c, w, h, "#ffe04a", "#fff4b0", "#d0a21c")  # the lightest of the three


@picture("item_redc.png")
def item_red_chip(c, w, h, name):
    paint_chip(c, w, h, "#8a1c12", "#b83a2e", "#5a0e08")  # deep, the darkest of the three


@picture("item_hammer.png")
def item_hammer(c, w, h, name):
    c.save()
    c.translate(w / 2 + 1, h / 2 + 1)
    c.rotate(math.radians(-40))
    c.scale(1.02, 1.02)
    c.translate(-2.5, 0)
    c.save()
    c.translate(0.8, 1.4)
    shape(c, lambda: (rrect(c, -22, -3, 34, 6, 2.5), rrect(c, 10, -12, 17, 24, 2.5)), fill="#000000", alpha=0.3)
    c.restore()
    paint_hammer(c)
    c.restore()


# ---------------------------------------------------------------- buttons

def round_button(c, size, icon, face=("orange_light", "orange", "orange_dark")):
    s = size
    k = s / 40.0
    cx, cy, r = s / 2, s / 2 - 0.6 * k, s / 2 - 2.2 * k
    disc = lambda: circle(c, cx, cy, r)
    soft_shadow(c, disc, dy=1.4 * k, spread=1.4 * k, alpha=0.4)
    shape(c, disc, fill=radial(cx - r * 0.35, cy - r * 0.45, r * 0.1, r * 1.25, *face), line="ink", width=1.9 * k)
    shape(c, lambda: circle(c, cx, cy, r - 3.2 * k), line=rgba("white", 0.35), width=1.0 * k)
    gloss(c, disc, cy - r, cy, alpha=0.35)
    c.save()
    c.translate(cx, cy)
    c.scale(k, k)
    # icon: white with an ink rim and a drop of shadow under it
    c.save()
    c.translate(0, 1.1)
    icon(c)
    source(c, "#6a2f08", 0.45)
    c.set_line_width(2.6)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke_preserve()
    c.fill()
    c.restore()
    icon(c)
    source(c, "ink")
    c.set_line_width(2.2)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    source(c, "white")
    c.fill()
    c.restore()
    c.new_path()


def house_icon(c):
    poly(c, [(0, -10), (11, 0), (7.5, 0), (7.5, 9), (2.5, 9), (2.5, 3.5), (-2.5, 3.5),
             (-2.5, 9), (-7.5, 9), (-7.5, 0), (-11, 0)])


def restart_icon(c):
    # a ring open at the top, its arrow head carrying on clockwise
    r_out, r_in = 10.0, 5.6
    a0, a1 = math.radians(-62), math.radians(218)
    c.new_sub_path()
    c.arc(0, 0.5, r_out, a0, a1)
    c.arc_negative(0, 0.5, r_in, a1, a0)
    c.close_path()
    mid = (r_out + r_in) / 2
    ux, uy = math.cos(a1), math.sin(a1)                 # radial at the head's base
    tx, ty = -math.sin(a1), math.cos(a1)                # clockwise tangent
    bx, by = ux * mid, uy * mid + 0.5
    poly(c, [(bx - ux * 6.2, by - uy * 6.2), (bx + ux * 6.2, by + uy * 6.2),
             (bx + tx * 7.5, by + ty * 7.5)])


def play_icon(c):
    poly(c, [(-6.5, -10), (10.5, 0), (-6.5, 10)])


def next_icon(c):
    poly(c, [(-8, -5), (0, -5), (0, -10.5), (10.5, 0), (0, 10.5), (0, 5), (-8, 5)])


def prev_icon(c):
    poly(c, [(8, -5), (0, -5), (0, -10.5), (-10.5, 0), (0, 10.5), (0, 5), (8, 5)])


@picture("backhomebt.png", "backhomebtl.png")
def home_button(c, w, h, name):
    round_button(c, w, house_icon)


@picture("restartbt.png")
def restart_button(c, w, h, name):
    round_button(c, w, restart_icon)


@picture("playbutton.png")
def play_button(c, w, h, name):
    round_button(c, w, play_icon, face=("#9be87a", "#5cc25a", "#2f8f3a"))


@picture("nextbutton.png")
def next_button(c, w, h, name):
    round_button(c, w, next_icon)


@picture("prevbutton.png")
def prev_button(c, w, h, name):
    round_button(c, w, prev_icon)


def pill(c, x, y, w, h, r, face):
    body = lambda: rrect(c, x, y, w, h, r)
    soft_shadow(c, body, dy=1.5, spread=1.5, alpha=0.4)
    shape(c, body, fill=linear(0, y, 0, y + h, *face), line="ink", width=1.9)
    c.new_path()
    rrect(c, x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5)
    source(c, "white", 0.3)
    c.set_line_width(1.0)
    c.stroke()
    gloss(c, body, y, y + h * 0.5, alpha=0.3)


def white_icon(c, path, width=2.0):
    for col, lw in (("ink", width), ("white", 0)):
        c.new_path()
        path()
        if lw:
            source(c, col)
            c.set_line_width(lw)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.stroke_preserve()
        source(c, "white")
        c.fill()
    c.new_path()


@picture("sharebt.png")
def share_button(c, w, h, name):
    pill(c, 2, 1.5, w - 4, h - 4.5, (h - 4.5) / 2, ("#7cc2f2", "#4a9ce0", "#2f78bf"))
    ix, iy = 24.0, 18.0
    nodes = [(ix - 7, iy), (ix + 6, iy - 7.5), (ix + 6, iy + 7.5)]
    for a, b in ((0, 1), (0, 2)):
        for col, lw in (("ink", 5.0), ("white", 2.4)):
            c.move_to(*nodes[a])
            c.line_to(*nodes[b])
            source(c, col)
            c.set_line_width(lw)
            c.stroke()
    for x, y in nodes:
        white_icon(c, lambda x=x, y=y: circle(c, x, y, 4.0), width=2.0)
    size = fit_size(c, "SHARE", LATIN, 17, 76)
    label(c, "SHARE", 82, iy, LATIN, size, width=3.0)


def grid_icon(c, x, y):
    for dx in (-5.5, 5.5):
        for dy in (-5.5, 5.5):
            white_icon(c, lambda dx=dx, dy=dy: rrect(c, x + dx - 4.5, y + dy - 4.5, 9, 9, 2.5), width=1.8)


def bulb_icon(c, x, y):
    white_icon(c, lambda: (circle(c, x, y - 3, 8), c.rectangle(x - 4.5, y + 3, 9, 5)), width=1.8)
    shape(c, lambda: rrect(c, x - 4.5, y + 7.5, 9, 5, 1.5), fill="#d8d8d8", line="ink", width=1.4)
    for k in range(3):
        a = math.radians(-150 + k * 60)
        c.move_to(x + math.cos(a) * 11, y - 3 + math.sin(a) * 11)
        c.line_to(x + math.cos(a) * 14, y - 3 + math.sin(a) * 14)
        for col, lw in (("ink", 3.2), ("#fff3a0", 1.5)):
            source(c, col)
            c.set_line_width(lw)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.stroke_preserve()
        c.new_path()


def wide_button(c, w, h, text, family, face, icon):
    pill(c, 2, 2, w - 4, h - 5.5, 12, face)
    cy = (h - 3.5) / 2 + 0.5
    icon(c, 23, cy)
    size = fit_size(c, text, family, 22 if family == JAPANESE else 17, w - 52, 24)
    label(c, text, 23 + 16 + (w - 4 - 39) / 2, cy, family, size, width=3.0)


@picture("othergamejp.png")
def other_games_jp(c, w, h, name):
    wide_button(c, w, h, "他のゲーム", JAPANESE, ("#96dc78", "#5cba55", "#3b8f3d"), grid_icon)


@picture("othergame.png")
def other_games(c, w, h, name):
    wide_button(c, w, h, "MORE GAMES", LATIN_NARROW, ("#96dc78", "#5cba55", "#3b8f3d"), grid_icon)


@picture("walkt.png")
def walkthrough(c, w, h, name):
    wide_button(c, w, h, "攻略", JAPANESE, ("#b3a6f0", "#8777d8", "#5e4fb0"), bulb_icon)


# ---------------------------------------------------------------- result panel

@picture("blacktile.png")
def black_tile(c, w, h, name):
    # The dimming is in the pixels: the overlay fades in to full opacity.
    c.set_source_rgba(0, 0, 0, 0.6)
    c.paint()


@picture("blackpanel130.png")
def black_panel(c, w, h, name):
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, rgba("#120c08", 0.8), rgba("#000000", 0.76), rgba("#120c08", 0.8)))
    for y in (3.5, h - 3.5):
        fill_rect(c, 0, y - 0.5, w, 1, "brass", 0.45)


RESULT_SLOTS = (25.0, 75.0, 125.0)


def result_star(c, x, y, filled):
    path = lambda: star(c, x, y, 22, 9.6)
    if filled:
        soft_shadow(c, path, dy=1.5, spread=1.5, alpha=0.4, colour="#000000")
        shape(c, path, fill=radial(x - 5, y - 8, 1, 26, "#fff6b0", "#ffd23f", "#f09a25"), line="ink", width=2.2)
        gloss(c, path, y - 22, y, alpha=0.4)
    else:
        shape(c, path, fill=rgba("#000000", 0.35), line="#f6d67a", width=2.2)


@picture("resultstar0.png", "resultstar1.png", "resultstar2.png", "resultstar3.png")
def result_stars(c, w, h, name):
    filled = int(name[len("resultstar")])
    for i, x in enumerate(RESULT_SLOTS):
        if filled == 0:
            result_star(c, x, h / 2, False)
        elif i < filled:
            result_star(c, x, h / 2, True)


@picture("highscore.png")
def new_record(c, w, h, name):
    body = lambda: rrect(c, 1.5, 1.5, w - 3, h - 4.5, 8)
    soft_shadow(c, body, dy=1.3, spread=1.2, alpha=0.4, colour="#000000")
    shape(c, body, fill=linear(0, 0, 0, h, "#ff8a78", "#e8453c", "#b92a2a"), line="ink", width=1.5)
    gloss(c, body, 1.5, h * 0.5, alpha=0.35)
    size = fit_size(c, "NEW RECORD", LATIN, 14, w - 16, h - 12)
    label(c, "NEW RECORD", w / 2, (h - 3) / 2, LATIN, size, width=2.4, shadow=0.25)


@picture("bestscore.png")
def best_caption(c, w, h, name):
    body = lambda: rrect(c, 1, 1, w - 2, h - 3, 7)
    shape(c, body, fill=linear(0, 0, 0, h, "#5c4131", "#3b2a20"), line="brass", width=1.3)
    size = fit_size(c, "BEST", LATIN, 13, w - 20, h - 9)
    label(c, "BEST", w / 2, (h - 2) / 2, LATIN, size,
          fill=linear(0, 4, 0, h - 6, "#fff3b0", "#ffc940"), width=2.0, shadow=0.0)


# ---------------------------------------------------------------- title

def logo(c, cx, cy, height):
    text = "Reverin"
    size = fit_size(c, text, LATIN_SERIF, 60, 230, height)
    for lw, col in ((9.0, "cream"), (5.0, "ink")):
        c.new_path()
        text_path_centred(c, text, cx, cy, LATIN_SERIF, size)
        source(c, col)
        c.set_line_width(lw)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    c.new_path()
    text_path_centred(c, text, cx, cy, LATIN_SERIF, size)
    c.set_source(linear(0, cy - height / 2, 0, cy + height / 2, "#ffe9a0", "#ffb347", "#e8742a"))
    c.fill()
    c.save()
    c.new_path()
    text_path_centred(c, text, cx, cy, LATIN_SERIF, size)
    c.clip()
    fill_rect(c, 0, cy - height / 2, 400, height * 0.42, "white", 0.35)
    c.restore()
    c.new_path()


def margin_lamp(c, x, y):
    """A slim sconce for the side margins, its glow kept small so it stays
    beside the stage tiles and the ending's pictures."""
    fill_rect(c, x - 22, y - 26, 44, 52, radial(x, y, 1, 24, rgba("#fff0b0", 0.5), rgba("#fff0b0", 0.0)))
    shape(c, lambda: rrect(c, x - 2.5, y + 5, 5, 12, 2), fill="brass_dark", line="ink", width=1.0)
    shade = lambda: poly(c, [(x - 5, y - 8), (x + 5, y - 8), (x + 8, y + 6), (x - 8, y + 6)])
    shape(c, shade, fill=linear(x - 8, 0, x + 8, 0, "#fff4d0", "#f4d48c"), line="ink", width=1.1)


def logo_plaque(c, x0, y0, x1, y1):
    """A dark wooden sign on the floor, brass-rimmed, for the logo."""
    sign = lambda: rrect(c, x0, y0, x1 - x0, y1 - y0, 9)
    soft_shadow(c, sign, dy=2.5, spread=3, alpha=0.45)
    shape(c, sign, fill=linear(0, y0, 0, y1, "#7a4424", "#5a2f18", "#48250f"), line="brass_dark", width=2.4)
    c.new_path()
    rrect(c, x0 + 4, y0 + 4, x1 - x0 - 8, y1 - y0 - 8, 6)
    source(c, "brass", 0.55)
    c.set_line_width(0.9)
    c.stroke()
    for sx in (x0 + 10, x1 - 10):
        shape(c, lambda sx=sx: circle(c, sx, (y0 + y1) / 2, 2.2), fill="brass", line="ink", width=0.7)


@picture("titlebg.png")
def title(c, w, h, name):
    """The scenes put their labels and buttons in fixed places (in design
    points, y up): share at 93-227 x 390-430 / 467-507, the stage select's
    tiles over 28-292 x 150-444 and its total score round (160, 460), the
    ending's home and share at y 435-475 / 515-555, its pictures over
    52-310 x 140-440, and the Japanese title's two buttons at 7-313 x 68-118.
    Only the floor below y 62 and the side margins are clear in every scene,
    so the logo stands on the floor and the lamps hang in the margins; the
    rest of the wall stays plain."""
    floor_line = h - 140.0                 # the start door stands on y 140
    paint_room(c, w, h, 140.0)
    for x in (13.0, w - 13.0):
        margin_lamp(c, x, h - 300.0)

    # The start door, centred in the start zone (x 82-228, y 138-378).
    fx0, fx1, ftop = 90.0, 220.0, h - 378.0
    fill_rect(c, 0, 0, w, floor_line, radial((fx0 + fx1) / 2, ftop + 60, 10, 150, rgba("#fff3c4", 0.7), rgba("#fff3c4", 0.0)))
    casing = lambda: c.rectangle(fx0, ftop, fx1 - fx0, floor_line - ftop)
    soft_shadow(c, casing, dy=0, dx=0, spread=3, alpha=0.25)
    shape(c, casing, fill=linear(fx0, 0, fx1, 0, "wood_dark", "wood", "wood_dark"), line="ink", width=1.8)
    keystone = lambda: poly(c, [((fx0 + fx1) / 2 - 9, ftop), ((fx0 + fx1) / 2 + 9, ftop),
                                ((fx0 + fx1) / 2 + 6, ftop + 8), ((fx0 + fx1) / 2 - 6, ftop + 8)])
    shape(c, keystone, fill="brass", line="ink", width=1.2)
    c.save()
    c.translate(fx0 + 8, ftop + 8)
    paint_door(c, fx1 - fx0 - 16, floor_line - ftop - 8, seed=17)
    c.restore()
    # doormat in front of it
    mat = lambda: poly(c, [(112, floor_line + 2), (198, floor_line + 2), (206, floor_line + 16), (104, floor_line + 16)])
    shape(c, mat, fill=linear(0, floor_line + 2, 0, floor_line + 16, "#c0553f", "#97392c"), line="ink", width=1.2)
    c.new_path()
    poly(c, [(115, floor_line + 5), (195, floor_line + 5), (201, floor_line + 13), (109, floor_line + 13)])
    source(c, "#f3c08a", 0.7)
    c.set_line_width(0.9)
    c.set_dash([2.5, 2])
    c.stroke()
    c.set_dash([])

    # The logo on its sign, y 8-60 on screen.
    logo_plaque(c, 40.0, h - 60.0, w - 40.0, h - 8.0)
    logo(c, w / 2, h - 34.5, 30.0)


@picture("icon.png")
def app_icon(c, w, h, name):
    """The desktop's icon for the game: the start door of the title in a
    rounded tile of the title's wall, the logo's R on the lintel."""
    tile = lambda: rrect(c, 4, 4, w - 8, h - 8, 22)
    c.save()
    tile()
    c.clip()
    paint_room(c, w, h, 30.0)
    c.restore()
    shape(c, tile, line="ink", width=3.0)
    icon_door(c, w, h - 30.0)


def icon_door(c, w, floor):
    """The icon's door standing on y `floor`, its R on the lintel; it takes
    the middle 0.44 w and rises to 0.2 w from the top of a w-high tile."""
    dx0, dx1, dtop = w * 0.28, w * 0.72, w * 0.2
    casing = lambda: c.rectangle(dx0, dtop, dx1 - dx0, floor - dtop)
    shape(c, casing, fill=linear(dx0, 0, dx1, 0, "wood_dark", "wood", "wood_dark"), line="ink", width=2.0)
    c.save()
    c.translate(dx0 + 5, dtop + 5)
    paint_door(c, dx1 - dx0 - 10, floor - dtop - 5, seed=17)
    c.restore()
    label(c, "R", w / 2, dtop - 9, LATIN_SERIF, 22, fill="orange", line="ink", width=3.0)


@picture("d1_2.png")
def pointing_hand(c, w, h, name):
    """A white-gloved hand; the index fingertip touches the top-left corner."""
    c.save()
    c.translate(2.6, 2.6)
    c.rotate(math.radians(-45))
    # In this frame the finger points up (-y) with its tip at the origin.
    def hand():
        rrect(c, -4.6, 0, 9.2, 28, 4.6)                              # index finger
        rrect(c, -6.5, 18, 24, 22, 8)                               # palm and curled fingers
        rrect(c, -9.5, 24, 8, 14, 4)                                # thumb
    def cuff():
        rrect(c, -7, 38, 26, 8, 3)
    c.save()
    c.translate(1.5, 1.5)
    hand()
    cuff()
    source(c, "#000000", 0.25)
    c.fill()
    c.restore()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    shape(c, hand, line="ink", width=2.6)
    shape(c, hand, fill=linear(-8, 0, 18, 0, "#ffffff", "#f3efe8", "#dcd4c8"))
    for y0 in (23.5, 29.5):                                             # finger creases
        c.move_to(5.5, y0)
        c.line_to(15.5, y0)
        source(c, "ink", 0.55)
        c.set_line_width(1.0)
        c.stroke()
    c.move_to(-1.5, 5)
    c.line_to(-1.5, 14)
    source(c, "white")
    c.set_line_width(1.6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    shape(c, cuff, fill=linear(0, 38, 0, 46, "#fff6e3", "#e6d2ae"), line="ink", width=1.6)
    c.restore()


# ---------------------------------------------------------------- loading bar

@picture("preloader_0.png")
def loading_frame(c, w, h, name):
    body = lambda: rrect(c, 0.75, 0.75, w - 1.5, h - 1.5, (h - 1.5) / 2)
    shape(c, body, fill=linear(0, 0, 0, h, "#fff2d2", "#e8c98c"), line="ink", width=1.5)
    # the bar runs 20-174 x 3-15 inside the frame
    track = lambda: c.rectangle(20, 3, w - 40, h - 6)
    shape(c, track, fill="#2a211d")
    inner_shadow(c, track, depth=2, alpha=0.6, colour="#000000")
    c.rectangle(20, 3, w - 40, h - 6)
    source(c, "ink")
    c.set_line_width(0.8)
    c.stroke()
    for x in (10.0, w - 10.0):
        shape(c, lambda x=x: circle(c, x, h / 2, 3.6),
              fill=radial(x - 1, h / 2 - 1, 0.3, 4, "brass_light", "brass", "brass_dark"), line="ink", width=0.9)


@picture("preloader_1.png")
def loading_fill(c, w, h, name):
    # stretched from 0 in x, so square ends
    fill_rect(c, 0, 0, w, h, linear(0, 0, 0, h, "#ffe08a", "#ffa938", "#e2741f"))
    fill_rect(c, 0, 1.5, w, 2.5, "white", 0.45)


# ---------------------------------------------------------------- stage select

@picture("selectstagebutton.png")
def stage_tile(c, w, h, name):
    # Drawn light so the closed tint (30, 30, 30) plainly darkens it; the number
    # sits on a brown inset because the mini font's digits are white.
    tile = lambda: rrect(c, 1.5, 1, w - 3, h - 3, 9)
    soft_shadow(c, tile, dy=1.2, spread=1.2, alpha=0.35)
    shape(c, tile, fill=linear(0, 0, 0, h, "#fffbf2", "#fbeed2", "#f0d9ae"), line="#9a6d44", width=1.5)
    gloss(c, tile, 1, h * 0.4, alpha=0.5)
    inset = lambda: rrect(c, 7, 5.5, w - 14, 27.5, 6)
    shape(c, inset, fill=linear(0, 5.5, 0, 33, "#a8764b", "#8a5a34"))
    inner_shadow(c, inset, depth=2.5, alpha=0.6)
    c.new_path()
    rrect(c, 6.4, 4.9, w - 12.8, 28.7, 6.6)
    source(c, "white", 0.55)
    c.set_line_width(0.9)
    c.stroke()


def small_star(c, x, y, filled):
    path = lambda: star(c, x, y, 5.4, 2.3)
    if filled:
        # a golden rim, not the ink one: the strip must stay light for the closed tint
        shape(c, path, fill=linear(0, y - 5, 0, y + 5, "#fff4b0", "#ffd24a", "#f7ab30"), line="#b9802a", width=0.75)
    else:
        shape(c, path, fill="#fff5dc", line="#c9a677", width=0.8)


@picture("star1.png", "star2.png", "star3.png")
def star_strip(c, w, h, name):
    filled = int(name[len("star")])
    for i in range(3):
        small_star(c, 5 + 10 * i, h / 2, i < filled)


# ---------------------------------------------------------------- ending

@picture("end_0.png")
def ending_heading(c, w, h, name):
    """Placed at (52, 250): the labels' spots (160, 336), (130, 270) and
    (190, 270) on screen are (108, 54), (78, 120), (138, 120) here."""
    gold = linear(0, 3, 0, 24, "#fff3b0", "#ffd24a", "#f29b26")
    size = fit_size(c, "CONGRATULATIONS!", LATIN_NARROW, 26, w - 10, 20)
    for lw, col in ((6.5, "cream"), (3.4, "ink")):
        c.new_path()
        text_path_centred(c, "CONGRATULATIONS!", w / 2, 13, LATIN_NARROW, size)
        source(c, col)
        c.set_line_width(lw)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    c.new_path()
    text_path_centred(c, "CONGRATULATIONS!", w / 2, 13, LATIN_NARROW, size)
    c.set_source(gold)
    c.fill()
    caption = "#fff1cf"
    label(c, "TOTAL SCORE", w / 2, 33.5, LATIN, fit_size(c, "TOTAL SCORE", LATIN, 11, 120, 8.5),
          fill=caption, width=2.2, shadow=0.0)
    # a quiet rule between the score and the stars
    fill_rect(c, 38, 79.5, w - 76, 1, "#f6d67a", 0.55)
    label(c, "STARS", w / 2, 97, LATIN, fit_size(c, "STARS", LATIN, 11, 60, 8.5),
          fill=caption, width=2.2, shadow=0.0)
    for x in (w / 2 - 30, w / 2 + 30):
        shape(c, lambda x=x: star(c, x, 97, 6, 2.6), fill=gold, line="ink", width=0.9)
    # the slash between "stars won" and "stars possible", at screen (160, 270)
    for col, lw in (("ink", 5.0), ("#fff1cf", 2.8)):
        c.move_to(105.2, 129)
        c.line_to(110.8, 111)
        source(c, col)
        c.set_line_width(lw)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()


def thank_you(c, w, h, lines, family):
    for i, text in enumerate(lines):
        cy = h * (0.27 + 0.46 * i)
        size = fit_size(c, text, family, 34, w - 10, h * 0.4)
        for lw, col in ((7.0, "ink"), (4.0, "orange_dark")):
            c.new_path()
            text_path_centred(c, text, w / 2, cy, family, size)
            source(c, col)
            c.set_line_width(lw)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.stroke()
        c.new_path()
        text_path_centred(c, text, w / 2, cy, family, size)
        c.set_source(linear(0, cy - size / 2, 0, cy + size / 2, "#ffffff", "#fff1cf"))
        c.fill()


@picture("end_1.png")
def thanks_jp(c, w, h, name):
    thank_you(c, w, h, ("遊んでくれて", "ありがとう！"), JAPANESE)


@picture("end_2.png")
def thanks_en(c, w, h, name):
    thank_you(c, w, h, ("Thank you", "for playing!"), LATIN)


# ---------------------------------------------------------------- goal marker

@picture("goal.png")
def goal_sheet(c, w, h, name):
    """Three 30 x 30 frames of a down arrow bouncing toward the doorway."""
    for i, (dy, squash) in enumerate(((0.0, 1.0), (3.0, 1.0), (6.0, 0.9))):
        c.save()
        c.rectangle(30 * i, 0, 30, 30)
        c.clip()
        c.translate(30 * i + 15, 2.5 + dy + 10 * (1 - squash))
        c.scale(1.0 / squash if squash < 1 else 1.0, squash)
        c.scale(1, -1)
        pts = [(x - 10, y - 20) for x, y in up_arrow(20, 20, 0.0)]
        arrow = lambda: poly(c, pts)
        shape(c, arrow, fill=linear(0, -20, 0, 0, "#fff3a0", "#ffd84a", "#f6a92a"), line="ink", width=1.8)
        c.restore()
