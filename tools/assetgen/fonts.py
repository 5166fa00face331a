"""Bitmap fonts in the text BMFont format, rendered with cairo.

Every number written to the .fnt is in pixels of the 2x page; the engine
halves them.  Glyphs are white with a soft dark rim: labels are tinted (the
closed stage tiles) and always sit on a dark ground.
"""

import os

import cairo

from assetgen.pngout import write_png

FAMILY = "DejaVu Sans Condensed"
ATLAS_WIDTH = 256
SPACING = 2


def _font(c, size):
    c.select_font_face(FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(size)


def _advance_table(entry, scale):
    table = {}
    for chars, points in entry["advance"].items():
        for ch in chars:
            table[ch] = int(round(points * scale))
    missing = [ch for ch in entry["chars"] if ch not in table]
    if missing:
        raise ValueError("%s: no advance for %r" % (entry["name"], "".join(missing)))
    return table


def _ink_bounds(surface):
    """Bounding box (x0, y0, x1, y1) of the pixels with any alpha, or None."""
    data = surface.get_data()
    stride = surface.get_stride()
    w, h = surface.get_width(), surface.get_height()
    alpha = bytes(data)[3::4] if stride == w * 4 else None
    if alpha is None:
        raise ValueError("unexpected stride")
    rows = [y for y in range(h) if any(alpha[y * w:(y + 1) * w])]
    if not rows:
        return None
    cols = [x for x in range(w) if any(alpha[x::w])]
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def render_glyphs(entry, scale):
    """Returns (line_height, base, outline, size, glyphs); each glyph is a dict
    with its own small surface and its BMFont offsets."""
    glyph_px = entry["glyph_height"] * scale
    line_px = entry["line_height"] * scale
    advances = _advance_table(entry, scale)
    outline = max(2, int(round(glyph_px / 16.0)))

    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8))
    _font(probe, 100)
    digits = "0123456789"
    e = probe.text_extents(digits)
    size = 100.0 * glyph_px / e.height
    _font(probe, size)
    widest = max(probe.text_extents(d).width for d in digits)
    digit_adv = advances["0"]
    # Condense the face so a digit and its rim fit the fixed advance.
    squeeze = min(1.0, (digit_adv - 2 * outline - 1) / widest)
    top = (line_px - glyph_px) // 2
    base = top + glyph_px

    glyphs = []
    for ch in entry["chars"]:
        adv = advances[ch]
        if ch == " ":
            glyphs.append({"ch": ch, "surface": None, "w": 0, "h": 0, "xoff": 0, "yoff": 0, "adv": adv})
            continue
        pad = outline + 6
        cell_w = int(adv + 2 * pad + 40)
        origin = pad + 20                      # pen position inside the cell
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, cell_w, line_px)
        c = cairo.Context(surf)
        _font(c, size)
        ext = c.text_extents(ch)
        ink_left = origin + (adv - ext.width * squeeze) / 2.0
        c.translate(ink_left, base)
        c.scale(squeeze, 1.0)
        c.move_to(-ext.x_bearing, 0)
        c.text_path(ch)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.identity_matrix()
        c.set_source_rgba(0.08, 0.05, 0.03, 0.35)
        c.set_line_width(2 * outline + 2)
        c.stroke_preserve()
        c.set_source_rgba(0.1, 0.07, 0.05, 0.85)
        c.set_line_width(2 * outline)
        c.stroke_preserve()
        c.set_source_rgb(1, 1, 1)
        c.fill()
        surf.flush()
        x0, y0, x1, y1 = _ink_bounds(surf)
        glyphs.append({"ch": ch, "surface": surf, "sx": x0, "sy": y0, "w": x1 - x0, "h": y1 - y0,
                       "xoff": x0 - origin, "yoff": y0, "adv": adv})
    return line_px, base, outline, size, glyphs


def _pack(glyphs):
    x = y = SPACING
    row_h = 0
    for g in glyphs:
        if not g["w"]:
            g["x"] = g["y"] = 0
            continue
        if x + g["w"] + SPACING > ATLAS_WIDTH:
            x, y = SPACING, y + row_h + SPACING
            row_h = 0
        g["x"], g["y"] = x, y
        x += g["w"] + SPACING
        row_h = max(row_h, g["h"])
    height = 1
    while height < y + row_h + SPACING:
        height *= 2
    return height


def build_font(entry, out_dir, scale):
    line_px, base, outline, size, glyphs = render_glyphs(entry, scale)
    height = _pack(glyphs)
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, ATLAS_WIDTH, height)
    c = cairo.Context(page)
    for g in glyphs:
        if g["surface"] is None:
            continue
        c.set_source_surface(g["surface"], g["x"] - g["sx"], g["y"] - g["sy"])
        c.rectangle(g["x"], g["y"], g["w"], g["h"])
        c.fill()
    write_png(page, os.path.join(out_dir, entry["page"]))

    face = os.path.splitext(entry["name"])[0]
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d outline=%d' % (face, round(size), SPACING, SPACING, outline),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
        % (line_px, base, ATLAS_WIDTH, height),
        'page id=0 file="%s"' % entry["page"],
        "chars count=%d" % len(glyphs),
    ]
    for g in sorted(glyphs, key=lambda g: ord(g["ch"])):
        lines.append("char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                     "xadvance=%-5d page=0  chnl=15"
                     % (ord(g["ch"]), g["x"], g["y"], g["w"], g["h"], g["xoff"], g["yoff"], g["adv"]))
    with open(os.path.join(out_dir, entry["name"]), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
