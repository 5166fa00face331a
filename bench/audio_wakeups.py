#!/usr/bin/env python3
"""Wake-ups a second of each thread of the desktop program on still stage 1:
the voluntary context switches in /proc/PID/task/TID/status over 10 s, taken
6 s after the window shows (the stage's entry, its effects and the sound
device's idle time are over). The main thread, the SDL sound thread (SDLAudio*,
there only while the device is open), our own sound thread (velmora-sound)
and the GL driver's threads, min / median / max over the runs. Then a tap on
stage 1's switch: its effect opens the device again, which is closed again a
while later. Given a second program (main's build), runs both in turns.
Run inside xvfb-run; SDL_AUDIODRIVER defaults to dummy (a sound card's pace
without one).

    xvfb-run -a bench/audio_wakeups.py BUILD/velmora [OTHER/velmora] [RUNS]
"""
import os, re, statistics, subprocess, sys, tempfile, time

args = sys.argv[1:]
runs = int(args.pop()) if args and args[-1].isdigit() else 5
programs = args
if not programs:
    sys.exit(__doc__)
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
SETTLE, SPAN = 6.0, 10.0
SWITCH = (230, 224)  # stage 1's switch, design points from the top-left of a 320x568 window


def threads(pid):
    """{tid: (name, voluntary switches)} of the live threads."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                n = int(re.search(r"^voluntary_ctxt_switches:\s+(\d+)", f.read(), re.M).group(1))
        except (OSError, AttributeError):
            continue  # ended meanwhile
        out[tid] = (name, n)
    return out


def kind(pid, tid, name):
    if tid == str(pid):
        return "main thread"
    if name.startswith("SDLAudio"):
        return "SDL sound thread"
    if name == "velmora-sound":
        return "velmora-sound"
    if name.startswith("llvmpipe"):
        return "GL driver (llvmpipe, all)"
    return "other threads (all)"


def sound_threads(pid):
    return sum(1 for name, _ in threads(pid).values() if name.startswith("SDLAudio"))


def window(pid):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "^Reverin$"], text=True,
                             capture_output=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.1)
    sys.exit("no window")


def one(program, tmp, i):
    p = subprocess.Popen([program, "--stage", "1", "--screen", "320x568", "--lang", "en", "--store",
                          f"{tmp}/s{i}.db"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    win = window(p.pid)
    time.sleep(SETTLE)
    a, t0 = threads(p.pid), time.monotonic()
    time.sleep(SPAN)
    b, t1 = threads(p.pid), time.monotonic()
    rates = {}
    for tid, (name, n) in b.items():
        k = kind(p.pid, tid, name)
        rates.setdefault(k, 0.0)
        if tid in a:
            rates[k] += (n - a[tid][1]) / (t1 - t0)
    rates.setdefault("SDL sound thread", 0.0)  # none: the device is closed
    subprocess.check_call(["xdotool", "mousemove", "--window", win, *map(str, SWITCH), "click", "1"])
    time.sleep(0.5)
    opened = sound_threads(p.pid)
    time.sleep(3.5)
    closed = sound_threads(p.pid) == 0
    p.terminate()
    p.wait()
    return rates, opened > 0, closed


def span(v):
    return "%.1f / %.1f / %.1f" % (min(v), statistics.median(v), max(v))


results = {prog: [] for prog in programs}
with tempfile.TemporaryDirectory() as tmp:
    for i in range(runs):
        for prog in programs:  # in turns, so each sees the same machine
            results[prog].append(one(prog, tmp, i))

print("still stage 1, wake-ups a second over %.0f s (voluntary context switches), SDL_AUDIODRIVER=%s, %d runs, "
      "min / median / max; load %s" % (SPAN, env["SDL_AUDIODRIVER"], runs, os.getloadavg()[0]))
kinds = ["main thread", "SDL sound thread", "velmora-sound", "GL driver (llvmpipe, all)", "other threads (all)"]
print("| thread | " + " | ".join(programs) + " |")
print("|---|" + "---|" * len(programs))
for k in kinds:
    cells = []
    for prog in programs:
        v = [r[0][k] for r in results[prog] if k in r[0]]
        cells.append(span(v) if v else "none")
    print("| %s | %s |" % (k, " | ".join(cells)))
for prog in programs:
    opened = sum(r[1] for r in results[prog])
    closed = sum(r[2] for r in results[prog])
    print("%s: the switch's effect found the sound device open in %d of %d runs; closed again 4 s later in %d"
          % (prog, opened, runs, closed))
