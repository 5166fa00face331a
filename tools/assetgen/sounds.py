"""Sound effects, synthesised sample by sample in plain Python.

Each effect is a function returning a list of floats at 44.1 kHz; the builder
trims it to the manifest's length, normalises the peak to -1 dBFS, writes a
16-bit WAV and encodes it with oggenc.  Noise comes from a generator seeded
by the effect's name, and the Ogg serial number is fixed, so a rerun gives
byte-identical files.
"""

import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

RATE = 44100
PEAK = 10 ** (-1.0 / 20)          # -1 dBFS
TWO_PI = 2 * math.pi

SOUNDS = {}


def sound(name):
    def register(fn):
        SOUNDS[name] = fn
        return fn
    return register


# ---------------------------------------------------------------- building blocks

def silence(n):
    return [0.0] * n


def add(buf, part, start=0, gain=1.0):
    """Mixes `part` into `buf` from sample `start`, clipped to buf's length."""
    end = min(len(buf), start + len(part))
    for i in range(start, end):
        buf[i] += part[i - start] * gain
    return buf


def noise(n, rnd):
    g = rnd.random
    return [g() * 2.0 - 1.0 for _ in range(n)]


def lowpass(x, fc, passes=1):
    a = 1.0 - math.exp(-TWO_PI * fc / RATE)
    for _ in range(passes):
        y, out = 0.0, []
        for v in x:
            y += a * (v - y)
            out.append(y)
        x = out
    return x


def highpass(x, fc):
    low = lowpass(x, fc)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, fc, q):
    """RBJ band-pass (constant 0 dB peak); fc may be a function of time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(fc)
    coeffs = None
    for i, v in enumerate(x):
        if coeffs is None or (not fixed and i % 32 == 0):
            f = fc if fixed else fc(i / RATE)
            w0 = TWO_PI * min(f, RATE * 0.45) / RATE
            alpha = math.sin(w0) / (2 * q)
            a0 = 1 + alpha
            coeffs = (alpha / a0, -alpha / a0, -2 * math.cos(w0) / a0, (1 - alpha) / a0)
        b0, b2, a1, a2 = coeffs
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out.append(y)
    return out


def sine(n, freq, decay=None, phase=0.0):
    """Sine of fixed or gliding frequency (freq may be a function of t)."""
    out = []
    ph = phase
    glide = callable(freq)
    for i in range(n):
        t = i / RATE
        f = freq(t) if glide else freq
        env = math.exp(-t / decay) if decay else 1.0
        out.append(math.sin(ph) * env)
        ph += TWO_PI * f / RATE
    return out


def partials(n, modes):
    """Sum of decaying sines: modes is a list of (freq, amp, decay seconds)."""
    out = [0.0] * n
    for f, amp, decay in modes:
        step = TWO_PI * f / RATE
        k = math.exp(-1.0 / (decay * RATE))
        env = amp
        for i in range(n):
            out[i] += math.sin(step * i) * env
            env *= k
    return out


def table_osc(n, freq, harmonics, env=None, vibrato=None):
    """Wavetable oscillator: harmonics is a list of (number, amplitude)."""
    size = 2048
    table = [sum(a * math.sin(TWO_PI * h * j / size) for h, a in harmonics) for j in range(size)]
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato(t)) if vibrato else freq
        v = table[int(ph) & (size - 1)]
        out.append(v * (env(t) if env else 1.0))
        ph += f * size / RATE
    return out


def envelope(n, fn):
    return [fn(i / RATE) for i in range(n)]


def times(x, env):
    return [a * b for a, b in zip(x, env)]


def secs(s):
    return int(round(s * RATE))


def burst(n, rnd, decay, hp=None, lp=None):
    """A click: white noise under a fast exponential decay."""
    x = noise(n, rnd)
    if hp:
        x = highpass(x, hp)
    if lp:
        x = lowpass(x, lp)
    return times(x, envelope(n, lambda t: math.exp(-t / decay)))


def attack_ramp(t, ramp=0.0006):
    return min(1.0, t / ramp) if ramp else 1.0


# ---------------------------------------------------------------- the effects

@sound("se_don.ogg")
def knock(n, rnd):
    out = silence(n)
    add(out, sine(n, lambda t: 68 + 95 * math.exp(-t / 0.018), decay=0.07), gain=1.0)
    add(out, partials(n, [(182, 0.45, 0.085), (371, 0.32, 0.055), (604, 0.22, 0.04), (1015, 0.1, 0.022)]))
    add(out, burst(secs(0.03), rnd, 0.004, lp=2200), gain=0.9)
    return out


@sound("se_ko.ogg")
def tok(n, rnd):
    out = partials(n, [(820, 0.9, 0.026), (1310, 0.55, 0.018), (2150, 0.3, 0.011), (3420, 0.14, 0.007)])
    add(out, burst(secs(0.02), rnd, 0.0018, hp=1500, lp=6000), gain=0.8)
    return out


def metal_click(n, rnd, pitch, gain):
    click = burst(secs(0.02), rnd, 0.0025, hp=1800)
    ring = partials(n, [(2650 * pitch, 0.45, 0.035), (3930 * pitch, 0.35, 0.028),
                        (5310 * pitch, 0.25, 0.02), (7120 * pitch, 0.15, 0.012)])
    add(ring, click, gain=1.2)
    return [v * gain for v in ring]


@sound("se_kacha.ogg")
def latch(n, rnd):
    out = silence(n)
    add(out, metal_click(n, rnd, 1.0, 0.7))
    second = secs(0.078)
    add(out, metal_click(n - second, rnd, 0.86, 1.0), start=second)
    add(out, partials(n - second, [(430, 0.5, 0.03), (690, 0.3, 0.02)]), start=second)
    return out


@sound("se_get_item.ogg")
def chime(n, rnd):
    out = silence(n)
    bell = [(1, 1.0), (2, 0.28), (3, 0.08)]
    first = secs(0.1)
    add(out, table_osc(first + secs(0.02), 1318.5, bell,
                       env=lambda t: attack_ramp(t, 0.002) * math.exp(-t / 0.12) * min(1, (0.12 - t) / 0.02 + 1)))
    add(out, table_osc(n - first, 1975.5, bell, env=lambda t: attack_ramp(t, 0.002) * math.exp(-t / 0.16)),
        start=first)
    add(out, table_osc(n - first, 3951.0, [(1, 1.0)], env=lambda t: math.exp(-t / 0.06)), start=first, gain=0.12)
    return out


@sound("se_dopen.ogg")
def door_open(n, rnd):
    out = silence(n)
    add(out, metal_click(secs(0.15), rnd, 0.7, 0.8))
    # Hinge creak: stick-slip pulses whose rate glides, ringing two wood modes.
    start = secs(0.11)
    m = n - start
    pulses = [0.0] * m
    ph = 0.0
    for i in range(m):
        t = i / RATE
        rate = 38 + 55 * t + 12 * math.sin(TWO_PI * 2.1 * t)
        ph += rate / RATE
        if ph >= 1.0:
            ph -= 1.0
            pulses[i] = 0.6 + 0.4 * rnd.random()
    creak = add(bandpass(pulses, 930, 9), bandpass(pulses, 1560, 7), gain=0.7)
    add(creak, bandpass(noise(m, rnd), 1200, 2), gain=0.04)
    length = m / RATE
    env = envelope(m, lambda t: min(1.0, t / 0.05) * min(1.0, max(0.0, (length - t) / 0.18)))
    add(out, times(creak, env), start=start, gain=5.0)
    return out


@sound("se_select.ogg")
def blip(n, rnd):
    return sine(n, lambda t: 660 + 330 * min(1.0, t / 0.05), decay=0.045)


@sound("se_switch.ogg")
def switch_click(n, rnd):
    out = silence(n)
    add(out, burst(secs(0.01), rnd, 0.0012, hp=2500))
    add(out, partials(n, [(2900, 0.5, 0.01), (920, 0.4, 0.008)]))
    release = secs(0.034)
    add(out, burst(secs(0.01), rnd, 0.001, hp=3000), start=release, gain=0.35)
    add(out, partials(n - release, [(3300, 0.18, 0.006)]), start=release)
    return out


BRASS = [(1, 1.0), (2, 0.55), (3, 0.38), (4, 0.22), (5, 0.13), (6, 0.07)]


@sound("se_clear.ogg")
def fanfare(n, rnd):
    out = silence(n)
    steps = (392.0, 523.25, 659.25, 783.99)
    for k, f in enumerate(steps):
        start = secs(0.1 * k)
        length = secs(0.14)
        add(out, table_osc(length, f, BRASS,
                           env=lambda t: attack_ramp(t, 0.006) * (1 - 0.3 * t / 0.14) * min(1, (0.14 - t) / 0.015)),
            start=start, gain=0.55)
    chord_at = secs(0.42)
    m = n - chord_at
    hold = m / RATE

    def env(t):
        return attack_ramp(t, 0.01) * (0.55 + 0.45 * math.exp(-t / 0.25)) * min(1.0, (hold - t) / 0.35)

    for f, g in ((523.25, 0.42), (659.25, 0.36), (783.99, 0.36), (1046.5, 0.3), (261.63, 0.25)):
        add(out, table_osc(m, f, BRASS, env=env, vibrato=lambda t: 0.004 * math.sin(TWO_PI * 5.5 * t) * min(1, t / 0.3)),
            start=chord_at, gain=g)
    # a glitter of high bells over the chord
    for k, f in enumerate((2093.0, 2637.0, 3136.0)):
        s = chord_at + secs(0.04 * k)
        add(out, sine(n - s, f, decay=0.2), start=s, gain=0.06)
    return out


@sound("se_zuu.ogg")
def grind(n, rnd):
    """Heavy grinding scrape built to loop: every part has the clip's period.

    The filters run twice round the same noise and keep the second lap, so
    their state at the end matches the start; modulations use whole cycles.
    """
    base = noise(n, rnd)

    def circular(fn):
        return fn(base + base)[n:]

    rumble = circular(lambda x: lowpass(x, 180, passes=2))
    grit = circular(lambda x: bandpass(x, 1100, 1.2))
    hiss = circular(lambda x: bandpass(x, 3200, 2.0))
    out = []
    for i in range(n):
        t = i / RATE
        rough = 0.72 + 0.14 * math.sin(TWO_PI * 7 * t) + 0.1 * math.sin(TWO_PI * 13 * t + 1.3) \
            + 0.06 * math.sin(TWO_PI * 31 * t + 0.4)
        stutter = 0.75 + 0.25 * math.sin(TWO_PI * 23 * t) ** 2
        tone = 0.18 * math.sin(TWO_PI * 55 * t) + 0.1 * math.sin(TWO_PI * 110 * t + 0.5)
        out.append(rough * (6.0 * rumble[i] + 0.8 * grit[i] * stutter + 0.12 * hiss[i]) + tone * rough)
    return out


@sound("se_zusa.ogg")
def land(n, rnd):
    out = silence(n)
    add(out, sine(n, lambda t: 62 + 45 * math.exp(-t / 0.02), decay=0.05))
    add(out, burst(secs(0.08), rnd, 0.02, lp=500), gain=1.6)
    start = secs(0.012)
    m = n - start
    scuff = bandpass(noise(m, rnd), 1900, 1.1)
    add(out, times(scuff, envelope(m, lambda t: min(1, t / 0.03) * math.exp(-max(0.0, t - 0.03) / 0.07))),
        start=start, gain=0.9)
    return out


@sound("se_buon.ogg")
def whoom(n, rnd):
    length = n / RATE

    def shape(t):
        x = t / length
        return 0.35 + 0.65 * math.sin(math.pi * min(1.0, x / 0.36) / 2) if x < 0.36 else \
            math.cos(math.pi / 2 * (x - 0.36) / 0.64)

    air = bandpass(noise(n, rnd), lambda t: 320 + 700 * math.sin(math.pi * min(1.0, t / length)), 1.6)
    hum = sine(n, lambda t: 88 + 55 * math.sin(math.pi * min(1.0, t / length)))
    mixed = [a * 2.2 + b * 0.6 for a, b in zip(air, hum)]
    return times(mixed, envelope(n, shape))


@sound("se_dosu.ogg")
def thud(n, rnd):
    out = silence(n)
    add(out, sine(n, lambda t: 38 + 30 * math.exp(-t / 0.03), decay=0.12))
    add(out, sine(n, lambda t: 82 + 50 * math.exp(-t / 0.02), decay=0.05), gain=0.5)
    add(out, burst(secs(0.1), rnd, 0.03, lp=320), gain=2.2)
    return out


@sound("se_pushu.ogg")
def pneumatic(n, rnd):
    air = bandpass(highpass(noise(n, rnd), 1500), 4800, 0.7)
    env = envelope(n, lambda t: attack_ramp(t, 0.004) * math.exp(-t / 0.11) * (0.85 + 0.15 * math.sin(TWO_PI * 37 * t)))
    out = times(air, env)
    add(out, sine(secs(0.04), 180, decay=0.012), gain=0.35)
    return out


@sound("se_sa.ogg")
def swish(n, rnd):
    length = n / RATE
    cloth = bandpass(noise(n, rnd), lambda t: 1200 + 3300 * t / length, 1.3)
    env = envelope(n, lambda t: (0.3 + 0.7 * min(1.0, t / 0.06)) * math.cos(math.pi / 2 * max(0.0, t - 0.06) / (length - 0.06)))
    return times(cloth, env)


@sound("se_parin.ogg")
def shatter(n, rnd):
    out = silence(n)
    add(out, burst(secs(0.12), rnd, 0.03, hp=2800), gain=1.0)
    add(out, partials(secs(0.2), [(3120, 0.3, 0.04), (4470, 0.25, 0.03), (6210, 0.2, 0.02)]))
    for _ in range(30):
        onset = secs(0.5 * rnd.random() ** 1.6)
        f = 2400 + rnd.random() * 6200
        decay = 0.015 + rnd.random() * 0.06
        amp = 0.12 + rnd.random() * 0.3
        m = min(n - onset, secs(decay * 6))
        if m > 0:
            add(out, partials(m, [(f, amp, decay), (f * 2.37, amp * 0.4, decay * 0.6)]), start=onset)
    return out


@sound("se_pi.ogg")
def beep(n, rnd):
    length = n / RATE
    return [math.sin(TWO_PI * 2000 * i / RATE) * min(1.0, (length - i / RATE) / 0.004) for i in range(n)]


@sound("se_teto.ogg")
def ditty(n, rnd):
    out = silence(n)
    square_ish = [(1, 1.0), (3, 0.25), (5, 0.1)]
    first = secs(0.15)
    add(out, table_osc(first, 1568.0, square_ish,
                       env=lambda t: attack_ramp(t, 0.001) * math.exp(-t / 0.25) * min(1, (0.15 - t) / 0.01)))
    second = secs(0.17)
    add(out, table_osc(n - second, 1046.5, square_ish, env=lambda t: attack_ramp(t, 0.002) * math.exp(-t / 0.12)),
        start=second)
    return out


@sound("se_zu.ogg")
def zup(n, rnd):
    length = n / RATE
    body = sine(n, lambda t: 210 - 120 * t / length)
    rub = lowpass(noise(n, rnd), 900, passes=2)
    env = envelope(n, lambda t: (0.6 + 0.4 * min(1.0, t / 0.03)) * math.cos(math.pi / 2 * max(0.0, t - 0.03) / (length - 0.03)))
    friction = envelope(n, lambda t: 0.8 + 0.2 * math.sin(TWO_PI * 60 * t))
    return [(0.7 * b + 3.0 * r * f) * e for b, r, f, e in zip(body, rub, friction, env)]


# ---------------------------------------------------------------- output

def finish(samples, n, loop):
    """Exact length, a tiny fade at the ends (none where it must loop), -1 dBFS peak."""
    x = (list(samples) + [0.0] * n)[:n]
    if not loop:
        ramp_in, ramp_out = 20, secs(0.004)
        for i in range(ramp_in):
            x[i] *= (i + 1) / ramp_in
        for i in range(ramp_out):
            x[n - 1 - i] *= i / ramp_out
    mean = sum(x) / n if loop else 0.0        # a looped clip should not carry DC
    x = [v - mean for v in x]
    peak = max(abs(v) for v in x) or 1.0
    return [v * PEAK / peak for v in x]


def write_wav(path, samples):
    pcm = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()                          # WAV data is little-endian
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def synthesise(entry):
    name = entry["name"]
    n = secs(entry["seconds"])
    rnd = random.Random(zlib.crc32(name.encode()))
    return finish(SOUNDS[name](n, rnd), n, entry.get("loop", False))


def build_sounds(entries, out_dir):
    if not shutil.which("oggenc"):
        raise SystemExit("oggenc not found (apt-get install vorbis-tools)")
    missing = [s["name"] for s in entries if s["name"] not in SOUNDS]
    if missing:
        raise SystemExit("no synthesiser for: " + ", ".join(missing))
    with tempfile.TemporaryDirectory() as tmp:
        for entry in entries:
            wav = os.path.join(tmp, entry["name"][:-4] + ".wav")
            write_wav(wav, synthesise(entry))
            serial = zlib.crc32(entry["name"].encode()) & 0x7FFFFFFF
            subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o",
                            os.path.join(out_dir, entry["name"]), wav], check=True)
