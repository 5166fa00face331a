#!/usr/bin/python3
"""Draws the desktop program's overlay font: white ASCII 32-126 in DejaVu Sans,
and in Noto Sans CJK JP every other character of the program's own texts
(platform/shared/FrontendTexts.cpp) and of the in-game hints (the `#>` step
lines of tests/solutions/stage*.txt, which the walkthrough's steps file is
made from), so the Japanese overlay reads as it should. Needs fonts-noto-cjk.
Rerun it whenever those texts change.

Writes assets/overlay/overlay.fnt (text BMFont) and assets/overlay/overlay.png.
Like all our art the page is drawn at 2x: a 12-point font is 24 pixels here.
Run with Debian's /usr/bin/python3 (it needs python3-cairo):

    /usr/bin/python3 tools/gen_overlay_font.py [--out DIR] [--points 12]
"""

import argparse
import glob
import math
import re
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(os.path.dirname(HERE), "assets", "overlay")
FACE = "DejaVu Sans"
CJK_FACE = "Noto Sans CJK JP"
TEXTS = os.path.join(os.path.dirname(HERE), "platform", "shared", "FrontendTexts.cpp")
SOLUTIONS = os.path.join(os.path.dirname(HERE), "tests", "solutions")
STEP_LINE = re.compile(r"^\s*#>\s*(?:en|ja):(.*)$")
SCALE = 2     # content scale of every picture in the game
PAD = 2       # pixels round each glyph, so linear filtering never bleeds a neighbour in
ATLAS_W = 512


# Signs the CJK face lacks (cairo's toy text falls back to no other face).
OWN_FACE_SIGNS = {"\u2699"}  # the settings gear


def face_of(ch):
    return FACE if ord(ch) < 128 or ch in OWN_FACE_SIGNS else CJK_FACE


def text_characters(path, solutions=None):
    """The characters beyond ASCII in the program's texts and in the hint
    steps of the solution scripts, in code-point order."""
    with open(path, encoding="utf-8") as f:
        chars = {ch for ch in f.read() if ord(ch) > 126}
    for script in sorted(glob.glob(os.path.join(solutions, "stage*.txt"))) if solutions else []:
        with open(script, encoding="utf-8") as f:
            for line in f:
                m = STEP_LINE.match(line)
                if m:
                    chars |= {ch for ch in m.group(1) if ord(ch) > 126}
    return sorted(chars)


def glyph_boxes(contexts, chars):
    boxes = []
    for ch in chars:
        xb, yb, w, h, xa, _ = contexts[face_of(ch)].text_extents(ch)
        if w == 0 or h == 0:
            boxes.append((ch, None, xa))
            continue
        x0, y0 = math.floor(xb) - PAD, math.floor(yb) - PAD
        x1, y1 = math.ceil(xb + w) + PAD, math.ceil(yb + h) + PAD
        boxes.append((ch, (x0, y0, x1 - x0, y1 - y0), xa))
    return boxes


def pack(boxes):
    """Shelf packing in code-point order: simple and stable from run to run."""
    x = y = shelf = 0
    placed = []
    for ch, box, xa in boxes:
        if box is None:
            placed.append((ch, None, None, xa))
            continue
        w, h = box[2], box[3]
        if x + w > ATLAS_W:
            x, y, shelf = 0, y + shelf, 0
        placed.append((ch, box, (x, y), xa))
        x += w
        shelf = max(shelf, h)
    height = y + shelf
    return placed, (height + 3) // 4 * 4


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (default: assets/overlay)")
    ap.add_argument("--points", type=float, default=12, help="font size in points (default 12)")
    ap.add_argument("--texts", default=TEXTS, help="source whose characters beyond ASCII the font carries")
    ap.add_argument("--solutions", default=SOLUTIONS, help="folder of the solution scripts whose hint steps it carries")
    args = ap.parse_args(argv)
    try:
        import cairo
    except ImportError:
        sys.exit("gen_overlay_font: needs pycairo; run it with /usr/bin/python3 (python3-cairo)")

    size_px = args.points * SCALE
    chars = [chr(c) for c in range(32, 127)] + text_characters(args.texts, args.solutions)

    def font_context(surface, face=FACE):
        ctx = cairo.Context(surface)
        ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(size_px)
        opts = cairo.FontOptions()
        # Unhinted outlines with whole-pixel advances: the same page on every machine.
        opts.set_antialias(cairo.ANTIALIAS_GRAY)
        opts.set_hint_style(cairo.HINT_STYLE_NONE)
        opts.set_hint_metrics(cairo.HINT_METRICS_ON)
        ctx.set_font_options(opts)
        return ctx

    one = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)
    probes = {face: font_context(one, face) for face in (FACE, CJK_FACE)}
    # Line metrics stay those of the Latin face: the overlay's layout is made for them.
    ascent, descent, line_height, _, _ = probes[FACE].font_extents()
    base = math.ceil(ascent)
    line = math.ceil(line_height)
    placed, atlas_h = pack(glyph_boxes(probes, chars))

    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, ATLAS_W, atlas_h)
    contexts = {face: font_context(surface, face) for face in (FACE, CJK_FACE)}
    for ctx in contexts.values():
        ctx.set_source_rgba(1, 1, 1, 1)
    lines = []
    for ch, box, at, xa in placed:
        ctx = contexts[face_of(ch)]
        advance = round(xa)
        if box is None:
            lines.append(f"char id={ord(ch)} x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 "
                         f"xadvance={advance} page=0 chnl=15")
            continue
        x0, y0, w, h = box
        ax, ay = at
        ctx.move_to(ax - x0, ay - y0)
        ctx.show_text(ch)
        lines.append(f"char id={ord(ch)} x={ax} y={ay} width={w} height={h} xoffset={x0} "
                     f"yoffset={base + y0} xadvance={advance} page=0 chnl=15")
    surface.flush()

    os.makedirs(args.out, exist_ok=True)
    sys.path.insert(0, HERE)
    from assetgen.pngout import squeeze, write_png
    write_png(surface, os.path.join(args.out, "overlay.png"))
    squeeze()
    header = [
        f'info face="{FACE}" size={round(size_px)} bold=0 italic=0 charset="" unicode=1 stretchH=100 '
        f'smooth=1 aa=1 padding={PAD},{PAD},{PAD},{PAD} spacing=0,0',
        f"common lineHeight={line} base={base} scaleW={ATLAS_W} scaleH={atlas_h} pages=1 packed=0",
        'page id=0 file="overlay.png"',
        f"chars count={len(lines)}",
    ]
    with open(os.path.join(args.out, "overlay.fnt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(header + lines) + "\n")
    print(f"gen_overlay_font: {len(lines)} glyphs, page {ATLAS_W}x{atlas_h} in {args.out}")


if __name__ == "__main__":
    main()
