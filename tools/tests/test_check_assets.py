"""The checker must catch each kind of broken asset it claims to catch.

Standard library only: builds small PNG, .fnt and Ogg files in a temporary
folder, breaks one thing at a time and reads the checker's report.
"""

import json
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_assets  # noqa: E402


def png_bytes(w, h, pixel=(0, 0, 0, 0), filters=(0,), pixels=None):
    """An RGBA PNG; rows cycle through the given filter types."""
    rows = []
    prev = bytearray(w * 4)
    for y in range(h):
        line = bytearray()
        for x in range(w):
            line += bytes(pixels(x, y) if pixels else pixel)
        ftype = filters[y % len(filters)]
        enc = bytearray(len(line))
        for i in range(len(line)):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 0:
                pred = 0
            elif ftype == 1:
                pred = a
            elif ftype == 2:
                pred = b
            elif ftype == 3:
                pred = (a + b) >> 1
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            enc[i] = (line[i] - pred) & 255
        rows.append(bytes([ftype]) + bytes(enc))
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def ogg_bytes(channels=1, rate=44100, samples=4410):
    """Just enough of an Ogg Vorbis stream for the header checks: an
    identification page and a last page carrying the granule position."""
    ident = b"\x01vorbis" + struct.pack("<IBI", 0, channels, rate) + b"\x00" * 13 + b"\x01"

    def page(granule, packet, seq):
        header = b"OggS\x00\x00" + struct.pack("<qIIIB", granule, 1, seq, 0, 1) + bytes([len(packet)])
        return header + packet

    return page(0, ident, 0) + page(samples, b"\x00" * 4, 1)


FNT = """info face="t" size=10 bold=1
common lineHeight=56 base=52 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="t.png"
chars count={count}
{chars}
"""


def fnt_text(chars="01", advance=32, count=None, lh=56):
    lines = ["char id=%d x=%d y=0 width=10 height=20 xoffset=0 yoffset=4 xadvance=%d page=0 chnl=15"
             % (ord(ch), 12 * i, advance) for i, ch in enumerate(chars)]
    return FNT.format(count=len(lines) if count is None else count, chars="\n".join(lines)).replace(
        "lineHeight=56", "lineHeight=%d" % lh)


class Fixture(unittest.TestCase):
    """A tiny manifest and a folder of assets that pass; each test breaks one thing."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.manifest = {
            "scale": 2,
            "pictures": [
                {"name": "a.png", "w": 4, "h": 3, "group": "ui", "drawn": True},
                {"name": "a_lit.png", "w": 4, "h": 3, "group": "ui", "drawn": True, "same_size_as": "a.png"},
                {"name": "later.png", "w": 5, "h": 5, "group": "stage40", "drawn": False},
            ],
            "fonts": [{"name": "t.fnt", "page": "t.png", "chars": "01", "glyph_height": 24,
                       "line_height": 28, "advance": {"01": 16}}],
            "sounds": [{"name": "s.ogg", "seconds": 0.1}],
        }
        self.write("a.png", png_bytes(8, 6, (10, 20, 30, 255)))
        self.write("a_lit.png", png_bytes(8, 6, (200, 20, 30, 255)))
        self.write("t.png", png_bytes(64, 64))
        self.write("t.fnt", fnt_text().encode())
        self.write("s.ogg", ogg_bytes())

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def problems(self):
        return check_assets.check(json.loads(json.dumps(self.manifest)), self.dir)

    def assertReported(self, *words):
        found = [p for p in self.problems() if all(w in p for w in words)]
        self.assertTrue(found, "no problem mentioning %s in %s" % (words, self.problems()))


class CheckerTests(Fixture):
    def test_fixture_passes(self):
        self.assertEqual(self.problems(), [])

    def test_missing_drawn_picture(self):
        os.remove(os.path.join(self.dir, "a_lit.png"))
        self.assertReported("a_lit.png", "missing")

    def test_pictures_not_drawn_yet_may_be_absent_but_are_size_checked_once_present(self):
        self.assertEqual(self.problems(), [])
        self.write("later.png", png_bytes(5, 5))              # drawn at 1x by mistake
        self.assertReported("later.png", "10x10")

    def test_flipping_drawn_makes_the_picture_required(self):
        self.manifest["pictures"][2]["drawn"] = True
        self.assertReported("later.png", "missing")

    def test_picture_drawn_at_1x(self):
        self.write("a.png", png_bytes(4, 3))
        self.assertReported("a.png", "4x3 px", "wanted 8x6")

    def test_swap_partner_sizes_disagree_in_manifest(self):
        self.manifest["pictures"][1]["w"] = 5
        self.assertReported("manifest", "swap partners", "a_lit.png 5x3")

    def test_swap_partner_pngs_disagree(self):
        self.manifest["pictures"][1]["same_size_as"] = "a.png"
        self.write("a_lit.png", png_bytes(8, 8))
        self.assertReported("swap partners differ", "a_lit.png 8x8")

    def test_swap_sets_are_transitive(self):
        self.manifest["pictures"][2].update(drawn=True, w=4, h=3, same_size_as="a_lit.png")
        self.write("later.png", png_bytes(8, 8))
        self.assertReported("swap partners differ", "a.png", "later.png 8x8")

    def test_not_a_png(self):
        self.write("a.png", b"GIF89a not a png at all, really")
        self.assertReported("a.png", "not a PNG")

    def test_stray_file_is_reported(self):
        self.write("d1_O.png", png_bytes(2, 2))
        self.assertReported("d1_O.png", "not in the manifest")

    # ---- fonts

    def test_font_lacking_a_character(self):
        self.write("t.fnt", fnt_text(chars="0").encode())
        self.assertReported("t.fnt", "lacks", "'1'")

    def test_font_that_does_not_parse(self):
        self.write("t.fnt", b"this is not a font\n")
        self.assertReported("t.fnt", "does not parse")

    def test_font_with_wrong_count(self):
        self.write("t.fnt", fnt_text(count=5).encode())
        self.assertReported("t.fnt", "count=5")

    def test_font_in_points_instead_of_pixels(self):
        self.write("t.fnt", fnt_text(advance=16, lh=28).encode())
        self.assertReported("t.fnt", "lineHeight 28")
        self.assertReported("t.fnt", "advances 16 px")

    def test_font_page_size_disagrees(self):
        self.write("t.png", png_bytes(32, 64))
        self.assertReported("t.fnt", "32x64")

    def test_font_char_outside_page(self):
        self.write("t.png", png_bytes(64, 16))
        self.manifest["fonts"][0]["page"] = "t.png"
        text = fnt_text().replace("scaleH=64", "scaleH=16")
        self.write("t.fnt", text.encode())
        self.assertReported("outside the page")

    # ---- sounds

    def test_missing_sound(self):
        os.remove(os.path.join(self.dir, "s.ogg"))
        self.assertReported("s.ogg", "missing")

    def test_stereo_sound(self):
        self.write("s.ogg", ogg_bytes(channels=2))
        self.assertReported("s.ogg", "2 channel")

    def test_sound_of_wrong_length(self):
        self.write("s.ogg", ogg_bytes(samples=44100))
        self.assertReported("s.ogg", "1.000 s")

    def test_loop_must_be_exact(self):
        self.manifest["sounds"][0]["loop"] = True
        self.write("s.ogg", ogg_bytes(samples=4411))
        self.assertReported("s.ogg", "long")

    def test_sound_that_is_not_vorbis(self):
        self.write("s.ogg", b"RIFF....WAVEfmt ")
        self.assertReported("s.ogg", "not an Ogg")


class PixelRuleTests(Fixture):
    def rule(self, **rules):
        self.manifest["pictures"][0]["pixels"] = rules

    def test_opaque_rect(self):
        self.rule(opaque=[[0, 0, 4, 3]])
        self.assertEqual(self.problems(), [])
        self.write("a.png", png_bytes(8, 6, pixels=lambda x, y: (9, 9, 9, 254 if (x, y) == (7, 5) else 255)))
        self.assertReported("a.png", "not opaque")

    def test_clear_rect_catches_a_single_pixel(self):
        self.write("a.png", png_bytes(8, 6, pixels=lambda x, y: (0, 0, 0, 1 if (x, y) == (3, 2) else 0)))
        self.rule(clear=[[0, 0, 1, 1]])
        self.assertEqual(self.problems(), [])
        self.rule(clear=[[1, 1, 2, 2]])                       # points: pixels 2-3 x 2-3
        self.assertReported("a.png", "stay clear")

    def test_transparent(self):
        self.rule(transparent=True)
        self.assertReported("a.png", "transparent")

    def test_alpha_range(self):
        self.rule(alpha=[140, 166])
        self.assertReported("a.png", "alpha 255-255")
        self.write("a.png", png_bytes(8, 6, (0, 0, 0, 153)))
        self.assertEqual(self.problems(), [])

    def test_light_picture(self):
        self.rule(light=200)
        self.assertReported("a.png", "light")
        self.write("a.png", png_bytes(8, 6, pixels=lambda x, y: (240, 240, 240, 255) if x else (0, 0, 0, 80)))
        self.assertEqual(self.problems(), [], "translucent dark shadow pixels are allowed")

    def test_plain_dark(self):
        self.rule(plain_dark=[[0, 0, 4, 3]])
        self.assertEqual(self.problems(), [])
        self.write("a.png", png_bytes(8, 6, pixels=lambda x, y: (200, 200, 200, 255) if x == 4 else (10, 10, 10, 255)))
        self.assertReported("a.png", "plain dark")

    def test_same_pixels_as(self):
        self.manifest["pictures"][1]["pixels"] = {"same_pixels_as": {"name": "a.png", "at": [0, 0]}}
        self.assertReported("a_lit.png", "differs from a.png")
        self.write("a_lit.png", png_bytes(8, 6, (10, 20, 30, 255)))
        self.assertEqual(self.problems(), [])


class PngDecoderTests(unittest.TestCase):
    def test_every_filter_type_decodes_exactly(self):
        pattern = lambda x, y: ((x * 37 + y * 11) & 255, (x * y * 7) & 255, (255 - x * 13) & 255, (y * 50 + x) & 255)
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d)
        path = os.path.join(d, "f.png")
        with open(path, "wb") as f:
            f.write(png_bytes(9, 10, filters=(0, 1, 2, 3, 4), pixels=pattern))
        w, h, px = check_assets.png_rgba(path)
        expected = b"".join(bytes(pattern(x, y)) for y in range(10) for x in range(9))
        self.assertEqual((w, h), (9, 10))
        self.assertEqual(px, expected)

    def test_grey_forms_decode_to_rgba(self):
        # zopflipng writes grey pictures (the overlay's white glyphs) as grey or grey and alpha
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d)
        for ctype, row, want in ((4, b"\x00\x10\x80\xff\x40", b"\x10\x10\x10\x80\xff\xff\xff\x40"),
                                 (0, b"\x00\x10\xff", b"\x10\x10\x10\xff\xff\xff\xff\xff")):
            path = os.path.join(d, "g%d.png" % ctype)
            with open(path, "wb") as f:
                f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 8, ctype, 0, 0, 0))
                        + chunk(b"IDAT", zlib.compress(row)) + chunk(b"IEND", b""))
            self.assertEqual(check_assets.png_rgba(path), (2, 1, want), "colour type %d" % ctype)


class RealAssetsTest(unittest.TestCase):
    """The committed assets agree with the committed manifest."""

    def test_assets_folder_passes(self):
        with open(os.path.join(TOOLS, "assets_manifest.json"), encoding="utf-8") as f:
            manifest = json.load(f)
        problems = check_assets.check(manifest, os.path.join(os.path.dirname(TOOLS), "assets"))
        self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
