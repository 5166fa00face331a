#!/usr/bin/env python3
"""How often the desktop program's main thread wakes while nothing moves:
stage 1 sitting still after its fade (started with --stage 1), and the stage
select reached from the title by a click on its door. Each is counted as the
main thread's voluntary context switches (/proc/PID/task/PID/status) over a
span of seconds, after the screen has settled; a wake-up is a switch. Runs
inside xvfb-run, with SDL's dummy sound driver unless SDL_AUDIODRIVER says
otherwise. Prints one line a run and a Markdown row of min / median / max a
second for each screen.

    wake_bench.py VELMORA [RUNS] [SECONDS]
"""
import os, statistics, subprocess, sys, tempfile, time

velmora = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
span = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))


def switches(pid, tid):
    with open(f"/proc/{pid}/task/{tid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise RuntimeError("no voluntary_ctxt_switches for %d" % tid)


def threads(pid):
    """Voluntary switches of every thread, by name."""
    out = {}
    for tid in sorted(int(t) for t in os.listdir(f"/proc/{pid}/task")):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            out[f"{name}/{tid}"] = switches(pid, tid)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return out


def window():
    return subprocess.check_output(["xdotool", "search", "--sync", "--name", "^Reverin$"], text=True).split()[0]


def click(win, x, y):
    """A tap at design point (x, y) of a 320x568 window (y up)."""
    subprocess.check_call(["xdotool", "mousemove", "--window", win, str(int(x)), str(int(568 - y)), "click", "1"])
    # The pointer stays over the window without moving: it sends nothing more.


def measure(p):
    before = threads(p.pid)
    main0 = switches(p.pid, p.pid)
    t0 = time.monotonic()
    time.sleep(span)
    main1 = switches(p.pid, p.pid)
    seconds = time.monotonic() - t0
    after = threads(p.pid)
    others = {k: after[k] - before[k] for k in after
              if k in before and not k.endswith(f"/{p.pid}") and after[k] != before[k]}
    return (main1 - main0) / seconds, others


def run(args, settle, clicks=()):
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.Popen([velmora, "--screen", "320x568", "--lang", "en", "--store", f"{tmp}/s.db", *args],
                             stderr=subprocess.DEVNULL, env=env)
        try:
            win = window()
            for wait, (x, y) in clicks:
                time.sleep(wait)
                click(win, x, y)
            time.sleep(settle)
            return measure(p)
        finally:
            p.terminate()
            p.wait()


def row(name, values):
    return "| %s | %.1f / %.1f / %.1f |" % (name, min(values), statistics.median(values), max(values))


stage, select = [], []
for i in range(runs):
    # Stage 1: its 1 s fade in, then the controls notice gone (2 s).
    s, others = run(["--stage", "1"], 3.5)
    stage.append(s)
    print("run %d: still stage 1 %.1f wakes/s (other threads waking over %.0f s: %s)" % (i + 1, s, span, others), flush=True)
    # The loading scene and the title, then its door: the select after its fade.
    s, others = run([], 3.0, [(3.5, (155, 258))])
    select.append(s)
    print("run %d: still select %.1f wakes/s (other threads waking over %.0f s: %s)" % (i + 1, s, span, others), flush=True)

print("| screen | main thread wake-ups a second over %.0f s, min / median / max |" % span)
print("|---|---|")
print(row("stage 1 sitting still", stage))
print(row("the stage select sitting still", select))
