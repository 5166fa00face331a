#!/usr/bin/python3
"""Draws Reverin's pictures, bitmap fonts and sound effects into assets/.

Run with Debian's /usr/bin/python3 (it needs python3-cairo); sounds also need
oggenc (vorbis-tools).  Sizes come from tools/assets_manifest.json and nowhere
else; every picture marked "drawn" must have a painter.

    /usr/bin/python3 tools/gen_assets.py                   # everything
    /usr/bin/python3 tools/gen_assets.py --only d1_0.png,footer.png
    /usr/bin/python3 tools/gen_assets.py --pictures        # skip fonts and sounds
    /usr/bin/python3 tools/gen_assets.py --icons           # the icons in assets/icons/ only

Pictures are written through assetgen.pngout (indexed colour where it looks
the same; needs pngquant).
"""

import argparse
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

MANIFEST = os.path.join(HERE, "assets_manifest.json")
ASSETS = os.path.join(os.path.dirname(HERE), "assets")


def load_manifest(path=MANIFEST):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# Cues told apart by shape, not colour (the lamps and windows of stage 39, the
# markers of 47): a palette blurs their thin pale marks, so they stay lossless.
SHAPE_CUES = {"d39_%d.png" % n for n in (3, 4, 5, 6, 11, 12, 13, 14, 15)} | {"d47_%d.png" % n for n in range(4, 9)}


def exact_pictures(manifest):
    """Pictures whose pixels must equal another's, and the shape cues: kept lossless."""
    names = set(SHAPE_CUES)
    for e in manifest["pictures"]:
        same = e.get("pixels", {}).get("same_pixels_as")
        if same:
            names |= {e["name"], same["name"]}
    return names


def draw_picture(entry, out_dir, scale, exact=False):
    import cairo
    from assetgen.pngout import write_png
    from assetgen.registry import PAINTERS

    w, h = entry["w"], entry["h"]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * scale, h * scale)
    c = cairo.Context(surface)
    c.scale(scale, scale)
    PAINTERS[entry["name"]](c, float(w), float(h), entry["name"])
    write_png(surface, os.path.join(out_dir, entry["name"]), exact)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="comma-separated file names to draw (pictures, fonts or sounds)")
    ap.add_argument("--out", default=ASSETS, help="output folder (default: assets/)")
    ap.add_argument("--manifest", default=MANIFEST)
    ap.add_argument("--lossless", action="store_true",
                    help="write cairo's own pictures, not the smaller shipped form (to compare them)")
    kinds = ap.add_mutually_exclusive_group()
    kinds.add_argument("--pictures", action="store_true", help="pictures only")
    kinds.add_argument("--fonts", action="store_true", help="bitmap fonts only")
    kinds.add_argument("--sounds", action="store_true", help="sounds only")
    kinds.add_argument("--icons", action="store_true",
                       help="the desktop's and the browser's icons (assets/icons/) only")
    args = ap.parse_args(argv)

    manifest = load_manifest(args.manifest)
    scale = manifest["scale"]
    os.makedirs(args.out, exist_ok=True)
    every = not (args.pictures or args.fonts or args.sounds or args.icons)
    wanted = set(n.strip() for n in args.only.split(",")) if args.only else None

    import assetgen.pngout
    assetgen.pngout.optimise = not args.lossless
    import assetgen.pictures  # noqa: F401  (fills the painter table)
    from assetgen.registry import PAINTERS

    pictures = [e for e in manifest["pictures"] if e["drawn"]]
    fonts = manifest["fonts"]
    sounds = manifest["sounds"]
    if wanted is not None:
        known = ({e["name"] for e in manifest["pictures"]} | {f["name"] for f in fonts}
                 | {s["name"] for s in sounds})
        unknown = sorted(wanted - known)
        if unknown:
            ap.error("not in the manifest: " + ", ".join(unknown))
        by_name = {e["name"]: e for e in manifest["pictures"]}
        pictures = [by_name[n] for n in sorted(wanted) if n in by_name]
        fonts = [f for f in fonts if f["name"] in wanted]
        sounds = [s for s in sounds if s["name"] in wanted]

    missing = [e["name"] for e in pictures if e["name"] not in PAINTERS]
    if missing:
        sys.exit("no painter for: " + ", ".join(missing))

    t0 = time.time()
    if every or args.pictures:
        exact = exact_pictures(manifest)
        for e in pictures:
            draw_picture(e, args.out, scale, e["name"] in exact)
        print("%d pictures" % len(pictures))
    if every or args.fonts:
        from assetgen.fonts import build_font
        for f in fonts:
            build_font(f, args.out, scale)
        print("%d fonts" % len(fonts))
    if every or args.sounds:
        from assetgen.sounds import build_sounds
        build_sounds(sounds, args.out)
        print("%d sounds" % len(sounds))
    if (every and wanted is None) or args.icons:
        from assetgen.icons import build_icons
        print("%d icons" % build_icons(args.out))
    assetgen.pngout.squeeze()
    print("done in %.1f s" % (time.time() - t0))


if __name__ == "__main__":
    main()
