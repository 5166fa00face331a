#!/usr/bin/env python3
"""How often the desktop program's main thread wakes while nothing moves:
stage 1 sitting still after its fade (started with --stage 1) and the stage
select reached from the title by a click on its door, each counted as the
main thread's voluntary context switches (/proc/PID/task/PID/status) over a
span of seconds once the screen has settled: a thread that sleeps and is
woken makes one. Also the main thread's and the whole process's CPU over
the span (each thread's wake-ups, the sound's among them, are
bench/audio_wakeups.py's). Runs inside
xvfb-run, with SDL's dummy sound driver unless SDL_AUDIODRIVER says
otherwise. Several programs (this build and another, say) are run in turns.
Prints a line a run and a Markdown table of min / median / max.

    wake_bench.py [--runs N] [--seconds S] VELMORA [VELMORA ...]
"""
import argparse, os, statistics, subprocess, tempfile, time

ap = argparse.ArgumentParser()
ap.add_argument("--runs", type=int, default=5)
ap.add_argument("--seconds", type=float, default=10.0)
ap.add_argument("programs", nargs="+")
args = ap.parse_args()
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
tick = os.sysconf("SC_CLK_TCK")


def thread_state(pid, tid):
    """Voluntary switches and CPU seconds of one thread."""
    with open(f"/proc/{pid}/task/{tid}/status") as f:
        switches = next(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches:"))
    with open(f"/proc/{pid}/task/{tid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return switches, (int(fields[11]) + int(fields[12])) / tick


def window():
    return subprocess.check_output(["xdotool", "search", "--sync", "--name", "^Reverin$"], text=True).split()[0]


def click(win, x, y):
    """A tap at design point (x, y) of a 320x568 window (y up); the pointer then rests there."""
    subprocess.check_call(["xdotool", "mousemove", "--window", win, str(int(x)), str(int(568 - y)), "click", "1"])


def process_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick


def measure(pid):
    s0, c0 = thread_state(pid, pid)
    p0 = process_cpu(pid)
    t0 = time.monotonic()
    time.sleep(args.seconds)
    s1, c1 = thread_state(pid, pid)
    p1 = process_cpu(pid)
    seconds = time.monotonic() - t0
    return (s1 - s0) / seconds, (c1 - c0) / seconds * 100, (p1 - p0) / seconds * 100


def run(program, extra, settle, clicks=()):
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.Popen([program, "--screen", "320x568", "--lang", "en", "--store", f"{tmp}/s.db", *extra],
                             stderr=subprocess.DEVNULL, env=env)
        try:
            win = window()
            for wait, (x, y) in clicks:
                time.sleep(wait)
                click(win, x, y)
            time.sleep(settle)
            return measure(p.pid)
        finally:
            p.terminate()
            p.wait()


screens = [
    # Its 1 s fade in, then the controls notice gone (2 s).
    ("stage 1 sitting still", ["--stage", "1"], 3.5, []),
    # The loading scene and the title, then its door: the select after its fade.
    ("the stage select sitting still", [], 3.0, [(3.5, (155, 258))]),
]
results = {(prog, name): [] for prog in args.programs for name, *_ in screens}
for i in range(args.runs):
    for name, extra, settle, clicks in screens:
        for prog in args.programs:
            r = run(prog, extra, settle, clicks)
            results[(prog, name)].append(r)
            print("run %d, %s, %s: %.1f wake-ups a second, main thread %.2f %% of a core, process %.2f %%"
                  % (i + 1, prog, name, *r), flush=True)

print("%d runs in turns, SDL_AUDIODRIVER=%s, load %.1f" % (args.runs, env["SDL_AUDIODRIVER"], os.getloadavg()[0]))
print("| program | screen | main thread wake-ups a second over %.0f s | main thread CPU (%% of a core) | "
      "process CPU (%% of a core) |" % args.seconds)
print("|---|---|---|---|---|")
for prog in args.programs:
    for name, *_ in screens:
        cells = []
        for k, fmt in ((0, "%.1f"), (1, "%.2f"), (2, "%.2f")):
            v = [r[k] for r in results[(prog, name)]]
            cells.append(" / ".join(fmt % x for x in (min(v), statistics.median(v), max(v))))
        print("| %s | %s | %s |" % (prog, name, " | ".join(cells)))
