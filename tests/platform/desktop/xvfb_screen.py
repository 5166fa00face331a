# What a player sees in an Xvfb screen: Xvfb writes its framebuffer as an XWD
# file (-fbdir), so a test reads the pixels the window really shows, not a
# picture the program draws again for the test. Shared by the Xvfb tests.
import os
import struct
import subprocess
import tempfile
import time
import zlib


class Screen:
    """An Xvfb display of its own, with its framebuffer readable as a file."""

    def __init__(self, size="1280x1024"):
        self.dir = tempfile.mkdtemp(prefix="velmora-fb-")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", size + "x24", "-fbdir", self.dir, "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise RuntimeError("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()

    def env(self, **extra):
        e = dict(os.environ, DISPLAY=self.display)
        e.update(extra)
        return e

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True).stdout

    def window(self, tenths=300):
        for _ in range(tenths):
            out = self.xdotool("search", "--name", "^Reverin$").split()
            if out:
                return out[0]
            time.sleep(0.1)
        return None

    def geometry(self, win):
        g = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", win).split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def grab(self, x, y, w, h):
        """RGB rows of the screen's rectangle, as bytes."""
        with open(os.path.join(self.dir, "Xvfb_screen0"), "rb") as f:
            d = f.read()
        head = struct.unpack(">25I", d[:100])
        off, stride = head[0] + head[19] * 12, head[12]
        out = bytearray()
        for row in range(y, y + h):
            line = d[off + row * stride + x * 4: off + row * stride + (x + w) * 4]
            out += bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i]))
        return bytes(out)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def read_png_rgb(path):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        d = f.read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 0
    while pos < len(d):
        n, kind = struct.unpack(">I4s", d[pos:pos + 8])
        body = d[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A) pictures"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride = zlib.decompress(idat), w * channels
    prev, out = bytearray(stride), bytearray()
    for r in range(h):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        out += line if channels == 3 else bytes(v for i in range(0, stride, 4) for v in line[i:i + 3])
    return w, h, bytes(out)


def write_png_rgb(path, w, h, rgb):
    rows = b"".join(b"\0" + rgb[r * w * 3:(r + 1) * w * 3] for r in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def differing(a, b):
    """How many pixels of two equal-sized RGB byte strings differ."""
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def report(failures, ok):
    """Prints the failures (exit status 1) or the one line that says all went well (0)."""
    for f in failures:
        print("FAIL:", f)
    if failures:
        return 1
    print(ok)
    return 0
