"""The game's icon at every size a desktop or a browser asks for.

The art is the 128-point icon.png drawn at each pixel size (not scaled down
from one PNG, so small sizes stay sharp; the 180 px one, Apple's touch icon,
is the maskable art, opaque), plus a maskable variant for the browser: a launcher may cut it to any shape inside the central circle of
0.4 of its size, so the wall fills the whole square and the door stands
inside that circle.
"""

import os

import cairo

from .room import paint_room
from .ui import app_icon, icon_door

ART = 128.0                       # the icon's size in points
SIZES = (16, 32, 48, 64, 128, 180, 192, 256, 512)
HICOLOR = (16, 32, 48, 64, 128, 256, 512)   # the sizes installed into the desktop's icon theme
MASKABLE = 512
FOLDER = "icons"


def file_names():
    return ["velmora-%d.png" % n for n in SIZES] + ["velmora-maskable-%d.png" % MASKABLE]


def _draw(path, pixels, paint, opaque=False):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32, pixels, pixels)
    c = cairo.Context(surface)
    # Unhinted lettering: cairo keeps hinted glyphs between pictures, which
    # would make an icon depend on what was drawn before it.
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    c.set_font_options(options)
    c.scale(pixels / ART, pixels / ART)
    paint(c)
    surface.flush()
    surface.write_to_png(path)


def maskable(c):
    # The door and its R span y 6-98 round x 64 in the tile; scaled by 0.9
    # and centred they reach 48.5 points from the middle, inside the 51.2 of
    # the safe circle. The floor meets the door's foot.
    k, top, foot = 0.9, 6.0, 98.0
    middle = (top + foot) / 2
    floor = ART / 2 + (foot - middle) * k
    paint_room(c, ART, ART, ART - floor)
    c.save()
    c.translate(ART / 2, ART / 2)
    c.scale(k, k)
    c.translate(-ART / 2, -middle)
    icon_door(c, ART, foot)
    c.restore()


# iOS shows an apple-touch-icon's transparent corners black and rounds the
# corners itself: that size is the full-bleed art, opaque to the edge.
TOUCH = 180


def build_icons(out_dir):
    folder = os.path.join(out_dir, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for n in SIZES:
        if n == TOUCH:
            _draw(os.path.join(folder, "velmora-%d.png" % n), n, maskable, opaque=True)
        else:
            _draw(os.path.join(folder, "velmora-%d.png" % n), n, lambda c: app_icon(c, ART, ART, "icon.png"))
    _draw(os.path.join(folder, "velmora-maskable-%d.png" % MASKABLE), MASKABLE, maskable)
    return len(SIZES) + 1
