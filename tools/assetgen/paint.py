"""Small drawing kit shared by every painter: palette, shapes, shading, text.

All coordinates are points with the origin at the top-left (cairo's own
convention); the caller has already scaled the context by the art scale.
"""

import math

import cairo

# One warm palette for the whole game, so rooms and menus look like one set.
PALETTE = {
    "ink": "#4a2e1c",          # outline of everything the player can touch
    "ink_soft": "#7a5238",
    "wall_top": "#f8eed8",
    "wall_bottom": "#efdcb4",
    "wainscot": "#e2c58e",
    "wainscot_dark": "#cfae72",
    "rail": "#c98a4c",
    "baseboard": "#9a6238",
    "floor": "#c48550",
    "floor_dark": "#a86b3d",
    "floor_seam": "#8a5532",
    "wood_light": "#f6c27f",
    "wood": "#e9a25c",
    "wood_dark": "#c07a3c",
    "wood_deep": "#8e5530",
    "brass_light": "#fff0a8",
    "brass": "#f2c24e",
    "brass_dark": "#b8862a",
    "steel_light": "#eef0f2",
    "steel": "#b9bec6",
    "steel_dark": "#7d8490",
    "orange_light": "#ffc46e",
    "orange": "#f59a3a",
    "orange_dark": "#d9732a",
    "red": "#e0574a",
    "red_dark": "#a83a30",
    "green": "#6cc46a",
    "green_dark": "#3f8f45",
    "yellow": "#ffd84a",
    "blue": "#5a9be0",
    "blue_dark": "#3568a8",
    "teal": "#4ba3a0",
    "cream": "#fff6e3",
    "panel": "#3a2e28",
    "panel_deep": "#231b17",
    "night": "#1c2032",
    "white": "#ffffff",
}


def rgba(colour, alpha=1.0):
    """'#rrggbb' (or a palette name) to an (r, g, b, a) tuple in 0..1."""
    colour = PALETTE.get(colour, colour)
    if isinstance(colour, tuple):
        return colour if len(colour) == 4 else colour + (alpha,)
    colour = colour.lstrip("#")
    r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return (r, g, b, alpha)


def mix(a, b, t):
    """Blend two colours; t = 0 gives a, 1 gives b."""
    ca, cb = rgba(a), rgba(b)
    return tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(4))


def source(c, colour, alpha=1.0):
    c.set_source_rgba(*rgba(colour, alpha))


def fill_rect(c, x, y, w, h, fill, alpha=1.0):
    """Fills a rectangle with a gradient, or with a colour at `alpha`."""
    c.rectangle(x, y, w, h)
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        source(c, fill, alpha)
    c.fill()


# ---------------------------------------------------------------- shapes

def rrect(c, x, y, w, h, r):
    """Rounded rectangle path."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def circle(c, x, y, r):
    c.new_sub_path()
    c.arc(x, y, r, 0, 2 * math.pi)
    c.close_path()


def ellipse(c, x, y, rx, ry):
    c.save()
    c.translate(x, y)
    c.scale(rx, ry)
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.close_path()
    c.restore()


def poly(c, points, close=True):
    c.move_to(*points[0])
    for p in points[1:]:
        c.line_to(*p)
    if close:
        c.close_path()


def stroke_line(c, points, colour, width, alpha=1.0, dash=None, round_join=True):
    """The line through `points`, with round ends (and round corners unless told not)."""
    c.new_path()
    c.move_to(*points[0])
    for p in points[1:]:
        c.line_to(*p)
    source(c, colour, alpha)
    c.set_line_width(width)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    if round_join:
        c.set_line_join(cairo.LINE_JOIN_ROUND)
    if dash:
        c.set_dash(dash)
    c.stroke()
    c.set_dash([])


def speed_lines(c, xs, top, bottom, alpha, width):
    """Upright streaks above something falling, every other one a little lower."""
    for k, x in enumerate(xs):
        drop = (k % 2) * 2
        stroke_line(c, [(x, top + drop), (x, bottom + drop)], "ink_soft", width, alpha, round_join=False)


def star(c, x, y, r_out, r_in, points=5):
    """Star path, one point straight up."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    poly(c, pts)


# ---------------------------------------------------------------- paint

def linear(x0, y0, x1, y1, *stops):
    """Linear gradient from a list of colours spread evenly (or (t, colour))."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    _add_stops(g, stops)
    return g


def radial(x, y, r0, r1, *stops, cx1=None, cy1=None):
    g = cairo.RadialGradient(x, y, r0, x if cx1 is None else cx1,
                             y if cy1 is None else cy1, r1)
    _add_stops(g, stops)
    return g


def _add_stops(g, stops):
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, tuple) and len(s) == 2 and isinstance(s[0], (int, float)):
            t, col = s
        else:
            t, col = (i / (n - 1) if n > 1 else 0), s
        g.add_color_stop_rgba(t, *rgba(col))


def shape(c, path, fill=None, line=None, width=1.5, alpha=1.0):
    """Fill then stroke one path; `path` is a callable that draws it."""
    c.new_path()
    path()
    if fill is not None:
        if isinstance(fill, cairo.Pattern):
            c.set_source(fill)
        else:
            source(c, fill, alpha)
        if line is not None:
            c.fill_preserve()
        else:
            c.fill()
    if line is not None:
        source(c, line)
        c.set_line_width(width)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    c.new_path()


def soft_shadow(c, path, dx=0.0, dy=1.5, spread=2.0, alpha=0.3, colour="#2a160a"):
    """Blur-free soft shadow: the shape stacked with shrinking outlines."""
    steps = 6
    c.save()
    c.translate(dx, dy)
    for i in range(steps, 0, -1):
        c.new_path()
        path()
        source(c, colour, alpha / steps)
        c.fill_preserve()
        c.set_line_width(spread * 2.0 * i / steps)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    c.restore()
    c.new_path()


def gloss(c, path, top, bottom, alpha=0.45):
    """White sheen over the upper part of a shape, clipped to it."""
    c.save()
    c.new_path()
    path()
    c.clip()
    c.set_source(linear(0, top, 0, bottom, rgba("white", alpha), rgba("white", 0.0)))
    c.paint()
    c.restore()


def inner_shadow(c, path, depth=2.5, alpha=0.45, colour="#1a0e06"):
    """Darkens the top inner rim of a recess, as if lit from above."""
    c.save()
    c.new_path()
    path()
    c.clip()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    for i in range(1, 5):
        c.save()
        c.translate(0, depth * i / 4.0)
        c.new_path()
        c.rectangle(-2000, -2000, 4000, 4000)
        path()
        source(c, colour, alpha / 4.0)
        c.fill()
        c.restore()
    c.restore()
    c.new_path()


def grain(c, x, y, w, h, colour, count, seed, alpha=0.12, vertical=True):
    """Few wavy wood-grain lines, deterministic for a seed."""
    rnd = _Lcg(seed)
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    c.set_line_width(0.7)
    for _ in range(count):
        source(c, colour, alpha * (0.6 + 0.8 * rnd.next()))
        if vertical:
            gx = x + rnd.next() * w
            c.move_to(gx, y)
            steps = 6
            for k in range(1, steps + 1):
                c.line_to(gx + (rnd.next() - 0.5) * 2.0, y + h * k / steps)
        else:
            gy = y + rnd.next() * h
            c.move_to(x, gy)
            steps = 8
            for k in range(1, steps + 1):
                c.line_to(x + w * k / steps, gy + (rnd.next() - 0.5) * 1.6)
        c.stroke()
    c.restore()


class _Lcg:
    """Tiny seeded generator so the art never changes between runs."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0


def rng(seed):
    return _Lcg(seed)


# ---------------------------------------------------------------- text

LATIN = "DejaVu Sans"
LATIN_NARROW = "DejaVu Sans Condensed"
LATIN_SERIF = "DejaVu Serif"
JAPANESE = "Noto Sans CJK JP"


def font(c, family, size, bold=True):
    c.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)


def text_box(c, text, family, size, bold=True):
    """Ink extents (x_bearing, y_bearing, width, height) at that size."""
    font(c, family, size, bold)
    e = c.text_extents(text)
    return e.x_bearing, e.y_bearing, e.width, e.height


def fit_size(c, text, family, size, max_w, max_h=None, bold=True):
    """Largest size not above `size` whose ink fits max_w (and max_h)."""
    _, _, w, h = text_box(c, text, family, size, bold)
    k = min(1.0, max_w / w if w else 1.0)
    if max_h is not None and h:
        k = min(k, max_h / h)
    return size * k


def text_path_centred(c, text, cx, cy, family, size, bold=True):
    """Adds the text's outline to the path, ink box centred on (cx, cy)."""
    xb, yb, w, h = text_box(c, text, family, size, bold)
    c.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    c.text_path(text)


def label(c, text, cx, cy, family, size, fill="white", line="ink", width=2.5,
          shadow=0.35, bold=True):
    """Outlined, lightly shadowed lettering centred on (cx, cy)."""
    if shadow:
        c.save()
        c.translate(0, size * 0.06)
        c.new_path()
        text_path_centred(c, text, cx, cy, family, size, bold)
        source(c, "#1a0e06", shadow)
        c.set_line_width(width)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
        c.fill()
        c.restore()
    c.new_path()
    text_path_centred(c, text, cx, cy, family, size, bold)
    if line is not None and width > 0:
        source(c, line)
        c.set_line_width(width)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        source(c, fill)
    c.fill()
    c.new_path()
