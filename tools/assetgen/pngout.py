"""Writes every picture the tools make, in the smallest PNG form that still
looks as drawn.

cairo's own PNG is kept as the reference. pngquant (Debian's package) turns
it into an indexed picture of at most 256 colours, with no dithering (dither
noise compresses badly and shimmers when scaled); that is kept only when it
is smaller, keeps every opaque pixel opaque, and its mean difference from the drawing, over every channel of
the colour premultiplied by alpha, is at most MAX_MEAN_DIFFERENCE (so fully
clear pixels, whatever colour they hold, never count). Otherwise cairo's
lossless picture is written as it is.

Last, squeeze() recompresses what was written with zopflipng (lossless:
the same pixels, a tighter deflate), many files at once, as it is slow.

The result is deterministic: pngquant runs on one thread with fixed
settings and zopflipng has no randomness, so the committed pictures equal
what the generator writes.
"""

import concurrent.futures
import io
import operator
import os
import shutil
import subprocess
import sys

MAX_MEAN_DIFFERENCE = 2.0  # in 1/255 steps
PNGQUANT = ["pngquant", "--speed", "1", "--nofs", "--strip", "256", "-"]


class PngError(RuntimeError):
    pass


def premultiplied(png):
    """(width, height, bytes): cairo's ARGB32 pixels, premultiplied by alpha."""
    import cairo
    s = cairo.ImageSurface.create_from_png(io.BytesIO(png))
    s.flush()
    w, h, stride = s.get_width(), s.get_height(), s.get_stride()
    data = bytes(s.get_data())
    if stride != w * 4:
        data = b"".join(data[y * stride:y * stride + w * 4] for y in range(h))
    return w, h, data


def mean_difference(png_a, png_b):
    """Mean absolute difference in 1/255 steps of two PNGs' premultiplied pixels."""
    wa, ha, a = premultiplied(png_a)
    wb, hb, b = premultiplied(png_b)
    if (wa, ha) != (wb, hb):
        raise PngError("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
    if not a:
        return 0.0
    return sum(map(abs, map(operator.sub, a, b))) / len(a)


# The renderer draws a wholly opaque picture without blending, and the
# manifest holds some areas to be opaque: a pixel drawn opaque stays so.
_OPAQUE = bytes([0] * 255 + [1])


def keeps_opaque(png_a, png_b):
    """Whether every opaque pixel of the first picture is opaque in the second."""
    _, _, a = premultiplied(png_a)
    _, _, b = premultiplied(png_b)
    alpha = 3 if sys.byteorder == "little" else 0  # cairo's ARGB32 is native-endian
    oa, ob = a[alpha::4].translate(_OPAQUE), b[alpha::4].translate(_OPAQUE)
    return int.from_bytes(oa, "big") & ~int.from_bytes(ob, "big") == 0


def lossless_png(surface):
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def quantised(png):
    """pngquant's indexed form of `png`, or None where it declines."""
    if shutil.which("pngquant") is None:
        raise PngError("pngquant is missing (apt-get install pngquant): the pictures would not be the shipped ones")
    env = dict(os.environ, OMP_NUM_THREADS="1")
    run = subprocess.run(PNGQUANT, input=png, capture_output=True, env=env)
    if run.returncode != 0 or not run.stdout:
        return None
    return run.stdout


def smallest_png(surface):
    """The bytes write_png writes for `surface`."""
    surface.flush()
    drawn = lossless_png(surface)
    small = quantised(drawn)
    if (small is not None and len(small) < len(drawn) and keeps_opaque(drawn, small)
            and mean_difference(drawn, small) <= MAX_MEAN_DIFFERENCE):
        return small
    return drawn


# gen_assets.py --lossless turns this off, to compare the shipped pictures
# with what was drawn.
optimise = True


_written = []


def write_png(surface, path, exact=False):
    """Writes the cairo surface to `path`, as smallest_png makes it; `exact`
    keeps cairo's lossless picture (pixels another picture must match)."""
    data = smallest_png(surface) if optimise and not exact else lossless_png(surface)
    with open(path, "wb") as f:
        f.write(data)
    if optimise:
        _written.append(path)


def _squeeze_one(path):
    out = path + ".zopfli"
    run = subprocess.run(["zopflipng", "-y", path, out], capture_output=True)
    if run.returncode == 0 and os.path.exists(out) and os.path.getsize(out) < os.path.getsize(path):
        os.replace(out, path)
    elif os.path.exists(out):
        os.remove(out)


def squeeze():
    """Recompresses every picture write_png wrote since the last call."""
    paths, _written[:] = list(_written), []
    if not paths:
        return
    if shutil.which("zopflipng") is None:
        raise PngError("zopflipng is missing (apt-get install zopfli): the pictures would not be the shipped ones")
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        list(pool.map(_squeeze_one, paths))
