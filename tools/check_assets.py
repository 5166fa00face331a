#!/usr/bin/env python3
"""Checks assets/ against tools/assets_manifest.json.  Standard library only.

Fails (exit 1, one line per problem) when a picture marked "drawn" is
missing, a PNG is not exactly scale x its point size, pictures that swap into
one another differ in size, a picture breaks its "pixels" rules, a bitmap font
does not parse or lacks a character, or a sound is missing, not mono 44.1 kHz
Vorbis, or of the wrong length.  Files in assets/ that the manifest does not
know are reported too: a misspelt name would otherwise load as a placeholder.

    python3 tools/check_assets.py [--assets DIR] [--manifest FILE]
"""

import argparse
import json
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


# ---------------------------------------------------------------- PNG

class PngError(Exception):
    pass


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_MAGIC or head[12:16] != b"IHDR":
        raise PngError("not a PNG")
    return struct.unpack(">II", head[16:24])


def png_rgba(path):
    """Decodes a non-interlaced 8-bit grey, grey and alpha, RGB or RGBA PNG, or
    an indexed one (1 to 8 bits, with or without transparency), to (w, h, rgba
    bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_MAGIC:
        raise PngError("not a PNG")
    pos, idat, ihdr, palette, trns = 8, [], None, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if ihdr is None:
        raise PngError("no IHDR")
    w, h, depth, ctype, _, _, interlace = ihdr
    indexed = ctype == 3 and depth in (1, 2, 4, 8) and palette is not None
    if not (indexed or (depth == 8 and ctype in (0, 2, 4, 6))) or interlace:
        raise PngError("unsupported PNG form (depth %d, colour type %d, interlace %d)" % (depth, ctype, interlace))
    bpp = {6: 4, 2: 3, 4: 2}.get(ctype, 1)
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp if not indexed else (w * depth + 7) // 8
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        elif ftype != 0:
            raise PngError("bad filter type %d" % ftype)
        out[y * stride:(y + 1) * stride] = line
        prev = line
    if indexed:
        # Each palette entry as RGBA (entries past tRNS are opaque), then the
        # rows' packed indices, high bits first, looked up.
        table = [palette[3 * i:3 * i + 3] + bytes([trns[i] if i < len(trns) else 255])
                 for i in range(len(palette) // 3)]
        table += [b"\0\0\0\xff"] * (256 - len(table))
        per_byte = 8 // depth
        mask = (1 << depth) - 1
        rgba = bytearray()
        for y in range(h):
            row = out[y * stride:(y + 1) * stride]
            if depth == 8:
                idx = row
            else:
                idx = [(b >> (8 - depth * (k + 1))) & mask for b in row for k in range(per_byte)][:w]
            rgba += b"".join(table[i] for i in idx)
        out = rgba
    elif ctype in (0, 4):
        rgba = bytearray(w * h * 4)
        rgba[0::4] = rgba[1::4] = rgba[2::4] = out[0::bpp]
        rgba[3::4] = out[1::2] if ctype == 4 else b"\xff" * (w * h)
        out = rgba
    elif bpp == 3:
        rgba = bytearray(w * h * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = out[0::3], out[1::3], out[2::3]
        rgba[3::4] = b"\xff" * (w * h)
        out = rgba
    return w, h, bytes(out)


class Image:
    def __init__(self, path):
        self.w, self.h, self.px = png_rgba(path)

    def region(self, rect, scale):
        """Yields (r, g, b, a) for each pixel of a point rectangle [x0, y0, x1, y1]."""
        x0, y0, x1, y1 = (int(round(v * scale)) for v in rect)
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.w, x1), min(self.h, y1)
        for y in range(y0, y1):
            row = self.px[(y * self.w + x0) * 4:(y * self.w + x1) * 4]
            for i in range(0, len(row), 4):
                yield row[i], row[i + 1], row[i + 2], row[i + 3]

    def alphas(self):
        return self.px[3::4]

    def whole(self, scale):
        return [0, 0, self.w / scale, self.h / scale]


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


# ---------------------------------------------------------------- pixel rules

def check_pixels(name, rules, img, scale, assets):
    """Returns a list of problems with one picture's pixels."""
    bad = []
    alphas = img.alphas()
    if rules.get("transparent") and any(alphas):
        bad.append("%s: must be fully transparent" % name)
    if "alpha" in rules:
        lo, hi = rules["alpha"]
        if min(alphas) < lo or max(alphas) > hi:
            bad.append("%s: alpha %d-%d, wanted within %d-%d" % (name, min(alphas), max(alphas), lo, hi))
    if rules.get("not_empty") and not any(alphas):
        bad.append("%s: is empty" % name)
    for rect in rules.get("not_empty_in", []):
        if not any(p[3] for p in img.region(rect, scale)):
            bad.append("%s: nothing drawn in %s" % (name, rect))
    for rect in rules.get("opaque", []):
        if any(p[3] != 255 for p in img.region(rect, scale)):
            bad.append("%s: not opaque all over %s" % (name, rect))
    for rect in rules.get("clear", []):
        if any(p[3] for p in img.region(rect, scale)):
            bad.append("%s: %s must stay clear (a label is drawn there)" % (name, rect))
    for rect in rules.get("plain_dark", []):
        values = [luma(*p[:3]) for p in img.region(rect, scale)]
        if values and (max(values) > 90 or max(values) - min(values) > 24):
            bad.append("%s: %s must be a plain dark ground (luma %.0f-%.0f)" % (name, rect, min(values), max(values)))
    if "light" in rules:
        floor = rules["light"]
        dark = [p for p in img.region(img.whole(scale), scale) if p[3] >= 200 and min(p[:3]) < floor]
        if dark:
            bad.append("%s: %d solid pixels darker than %d: it must be light to take tints" % (name, len(dark), floor))
    if "min_luma" in rules:
        values = [luma(*p[:3]) for p in img.region(img.whole(scale), scale) if p[3] >= 128]
        mean = sum(values) / len(values) if values else 0
        if mean < rules["min_luma"]:
            bad.append("%s: mean brightness %.0f, wanted at least %d" % (name, mean, rules["min_luma"]))
    if "max_luma" in rules:
        values = [luma(*p[:3]) for p in img.region(img.whole(scale), scale) if p[3]]
        if values and max(values) > rules["max_luma"]:
            bad.append("%s: brightness up to %.0f, wanted at most %d" % (name, max(values), rules["max_luma"]))
    if "same_pixels_as" in rules:
        other_name = rules["same_pixels_as"]["name"]
        ox, oy = rules["same_pixels_as"]["at"]
        path = os.path.join(assets, other_name)
        if os.path.exists(path):
            other = Image(path)
            rect = [ox, oy, ox + img.w / scale, oy + img.h / scale]
            if list(other.region(rect, scale)) != list(img.region(img.whole(scale), scale)):
                bad.append("%s: differs from %s at %s" % (name, other_name, rect))
    return bad


# ---------------------------------------------------------------- fonts

def parse_fnt(path):
    """Parses a text BMFont file into (tags, chars); raises ValueError."""
    tags, chars = {}, {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            tag = line.split(None, 1)[0]
            pairs = re.findall(r'(\w+)=("[^"]*"|\S+)', line)
            values = {}
            for k, v in pairs:
                if v.startswith('"'):
                    values[k] = v[1:-1]
                else:
                    try:
                        values[k] = int(v)
                    except ValueError:
                        values[k] = v
            if tag == "char":
                for k in ("id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"):
                    if not isinstance(values.get(k), int):
                        raise ValueError("line %d: char without a number for %s" % (n, k))
                chars[values["id"]] = values
            elif tag in ("info", "common", "page", "chars", "kernings", "kerning"):
                tags.setdefault(tag, values)
            else:
                raise ValueError("line %d: unknown tag %r" % (n, tag))
    for tag in ("info", "common", "page", "chars"):
        if tag not in tags:
            raise ValueError("no '%s' line" % tag)
    for k in ("lineHeight", "base", "scaleW", "scaleH", "pages"):
        if not isinstance(tags["common"].get(k), int):
            raise ValueError("common line lacks %s" % k)
    if "file" not in tags["page"]:
        raise ValueError("page line lacks file")
    return tags, chars


def check_font(entry, assets, scale):
    name = entry["name"]
    path = os.path.join(assets, name)
    if not os.path.exists(path):
        return ["%s: missing" % name]
    try:
        tags, chars = parse_fnt(path)
    except (ValueError, UnicodeDecodeError) as e:
        return ["%s: does not parse: %s" % (name, e)]
    bad = []
    common = tags["common"]
    if common["pages"] != 1:
        bad.append("%s: %d pages, the game loads one" % (name, common["pages"]))
    if tags["page"]["file"] != entry["page"]:
        bad.append("%s: page file %r, manifest says %r" % (name, tags["page"]["file"], entry["page"]))
    if tags["chars"].get("count") != len(chars):
        bad.append("%s: chars count=%s but %d char lines" % (name, tags["chars"].get("count"), len(chars)))
    want_line = entry["line_height"] * scale
    if common["lineHeight"] != want_line:
        bad.append("%s: lineHeight %d, wanted %d (%d pt at %dx)" % (name, common["lineHeight"], want_line,
                                                                    entry["line_height"], scale))
    for ch in entry["chars"]:
        if ord(ch) not in chars:
            bad.append("%s: lacks the character %r" % (name, ch))
    for group, points in entry["advance"].items():
        for ch in group:
            g = chars.get(ord(ch))
            if g and g["xadvance"] != points * scale:
                bad.append("%s: %r advances %d px, wanted %d" % (name, ch, g["xadvance"], points * scale))
    page_path = os.path.join(assets, tags["page"]["file"])
    if not os.path.exists(page_path):
        bad.append("%s: page %s missing" % (name, tags["page"]["file"]))
        return bad
    try:
        pw, ph = png_size(page_path)
    except PngError as e:
        return bad + ["%s: %s" % (tags["page"]["file"], e)]
    if (pw, ph) != (common["scaleW"], common["scaleH"]):
        bad.append("%s: page is %dx%d, scaleW/scaleH say %dx%d" % (name, pw, ph, common["scaleW"], common["scaleH"]))
    for cid, g in sorted(chars.items()):
        if g["x"] < 0 or g["y"] < 0 or g["x"] + g["width"] > pw or g["y"] + g["height"] > ph:
            bad.append("%s: char %d lies outside the page" % (name, cid))
        if g["yoffset"] < 0 or g["yoffset"] + g["height"] > common["lineHeight"] + 2 * scale:
            bad.append("%s: char %d sticks out of its line" % (name, cid))
    return bad


# ---------------------------------------------------------------- sounds

def ogg_info(path):
    """(channels, rate, samples) of an Ogg Vorbis file, from its headers and
    the last page's granule position."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"OggS":
        raise ValueError("not an Ogg file")
    segments = data[26]
    body = 27 + segments
    packet = data[body:body + 30]
    if packet[:7] != b"\x01vorbis":
        raise ValueError("first packet is not a Vorbis identification header")
    channels = packet[11]
    rate = struct.unpack("<I", packet[12:16])[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    return channels, rate, granule


def check_sound(entry, assets):
    name = entry["name"]
    path = os.path.join(assets, name)
    if not os.path.exists(path):
        return ["%s: missing" % name]
    try:
        channels, rate, samples = ogg_info(path)
    except (ValueError, IndexError, struct.error) as e:
        return ["%s: %s" % (name, e)]
    bad = []
    if channels != 1 or rate != 44100:
        bad.append("%s: %d channel(s) at %d Hz, wanted mono 44100" % (name, channels, rate))
    want = int(round(entry["seconds"] * rate)) if rate else 0
    if abs(samples - want) > (0 if entry.get("loop") else rate // 100):
        bad.append("%s: %.3f s long, wanted %.3f s" % (name, samples / float(rate or 1), entry["seconds"]))
    return bad


# ---------------------------------------------------------------- the whole check

def swap_sets(pictures):
    """Groups names joined by same_size_as into sets (transitively)."""
    parent = {}

    def root(n):
        while parent.get(n, n) != n:
            n = parent[n]
        return n

    for e in pictures:
        if "same_size_as" in e:
            parent[root(e["name"])] = root(e["same_size_as"])
    involved = {e["name"] for e in pictures if "same_size_as" in e} \
        | {e["same_size_as"] for e in pictures if "same_size_as" in e}
    sets = {}
    for name in involved:
        sets.setdefault(root(name), []).append(name)
    return [sorted(s) for s in sets.values() if len(s) > 1]


def check(manifest, assets):
    scale = manifest["scale"]
    pictures = manifest["pictures"]
    by_name = {e["name"]: e for e in pictures}
    problems = []

    for e in pictures:
        if "same_size_as" in e and e["same_size_as"] not in by_name:
            problems.append("manifest: %s is the same size as unknown %s" % (e["name"], e["same_size_as"]))
    if len(by_name) != len(pictures):
        problems.append("manifest: a picture is listed twice")

    sizes = {}
    for e in pictures:
        path = os.path.join(assets, e["name"])
        if not os.path.exists(path):
            if e["drawn"]:
                problems.append("%s: missing" % e["name"])
            continue
        try:
            sizes[e["name"]] = png_size(path)
        except PngError as err:
            problems.append("%s: %s" % (e["name"], err))
            continue
        want = (e["w"] * scale, e["h"] * scale)
        if sizes[e["name"]] != want:
            problems.append("%s: %dx%d px, wanted %dx%d (%dx%d pt at %dx)"
                            % ((e["name"],) + sizes[e["name"]] + want + (e["w"], e["h"], scale)))
            continue
        if "pixels" in e:
            try:
                problems += check_pixels(e["name"], e["pixels"], Image(path), scale, assets)
            except (PngError, zlib.error) as err:
                problems.append("%s: %s" % (e["name"], err))

    for group in swap_sets(pictures):
        points = {(by_name[n]["w"], by_name[n]["h"]) for n in group}
        if len(points) > 1:
            problems.append("manifest: swap partners differ in size: " + ", ".join(
                "%s %dx%d" % (n, by_name[n]["w"], by_name[n]["h"]) for n in group))
        pixels = {sizes[n] for n in group if n in sizes}
        if len(pixels) > 1:
            problems.append("swap partners differ in size: " + ", ".join(
                "%s %dx%d" % ((n,) + sizes[n]) for n in group if n in sizes))

    for entry in manifest["fonts"]:
        problems += check_font(entry, assets, scale)
    for entry in manifest["sounds"]:
        problems += check_sound(entry, assets)

    known = set(by_name) | {f["name"] for f in manifest["fonts"]} | {f["page"] for f in manifest["fonts"]} \
        | {s["name"] for s in manifest["sounds"]}
    if os.path.isdir(assets):
        for f in sorted(os.listdir(assets)):
            if f.endswith((".png", ".fnt", ".ogg")) and f not in known:
                problems.append("%s: not in the manifest" % f)
    else:
        problems.append("%s: no such folder" % assets)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(HERE), "assets"))
    ap.add_argument("--manifest", default=os.path.join(HERE, "assets_manifest.json"))
    args = ap.parse_args(argv)
    with open(args.manifest, encoding="utf-8") as f:
        manifest = json.load(f)
    problems = check(manifest, args.assets)
    for p in problems:
        print(p)
    if problems:
        return 1
    drawn = sum(1 for e in manifest["pictures"] if e["drawn"])
    print("assets ok: %d of %d pictures drawn, %d fonts, %d sounds"
          % (drawn, len(manifest["pictures"]), len(manifest["fonts"]), len(manifest["sounds"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
