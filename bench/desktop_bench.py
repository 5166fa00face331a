#!/usr/bin/env python3
"""The desktop program beside SDL2's own renderer (run inside xvfb-run), taken
in turns so both see the same machine:
- start-up: time from exec to the 'first frame shown' line and peak memory,
  against reference/sdl_first_frame.c (a 640x1136 window showing 30 sprites),
  launched 1 s apart in an order that alternates;
- the title (its pointing hand moving) against reference/sdl_idle.c (30 still
  sprites presented at 60 Hz), both in a 320x568 window: CPU in % of one core;
- stage 1 sitting still, and the peak memory of a playthrough (the title, the
  stage select, stage 1 entered, solved by clicks and its result panel).
Prints a Markdown table, min / median / max over the runs.

    desktop_bench.py BUILD_DIR [RUNS]
"""
import os, statistics, subprocess, sys, tempfile, time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
velmora = os.path.join(build, "velmora")
ref = os.path.join(build, "bench")
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"), SDL_RENDER_DRIVER="opengles2")


def first_frame(cmd):
    """Seconds from exec to the 'first frame shown' line, and the peak RSS in MB."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    shown = None
    for line in p.stderr:
        if shown is None and "first frame shown" in line:
            shown = time.monotonic() - t0
    _, status, usage = os.wait4(p.pid, 0)
    if shown is None:
        sys.exit("no first frame from " + " ".join(cmd))
    return shown, usage.ru_maxrss / 1024.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def busy(p, seconds=5.0):
    c0, t0 = cpu_seconds(p.pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(p.pid) - c0) / (time.monotonic() - t0) * 100


def window():
    return subprocess.check_output(["xdotool", "search", "--sync", "--name", "^Reverin$"], text=True).split()[0]


def click(win, x, y):
    """A tap at design point (x, y) of a 320x568 window (y up)."""
    subprocess.check_call(["xdotool", "mousemove", "--window", win, str(int(x)), str(int(568 - y)), "click", "1"])


def game(store):
    return subprocess.Popen([velmora, "--screen", "320x568", "--lang", "en", "--store", store],
                            stderr=subprocess.DEVNULL, env=env)


def title_cpu(tmp, i):
    p = game(f"{tmp}/t{i}.db")
    window()
    time.sleep(3.5)  # the loading scene, then the title with its hand
    used = busy(p)
    p.terminate()
    p.wait()
    return used


def idle_cpu():
    p = subprocess.Popen([os.path.join(ref, "sdl_idle"), "30", "1000000"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env=env)
    time.sleep(1.5)
    used = busy(p)
    p.kill()  # it takes no quit event
    p.wait()
    return used


def playthrough(tmp, i):
    """CPU while stage 1 sits still, and the peak memory of the whole run."""
    p = game(f"{tmp}/p{i}.db")
    win = window()
    time.sleep(3.5); click(win, 155, 258)   # the title's door
    time.sleep(1.0); click(win, 55, 417)    # stage 1 on the stage select
    time.sleep(3.0)                         # the fade in, the notice gone
    still = busy(p)
    click(win, 220, 330); time.sleep(0.3)   # the switch
    click(win, 160, 300); time.sleep(0.5)   # the door opens
    click(win, 160, 300); time.sleep(3.0)   # through it: the clear and its result panel
    p.terminate()
    _, _, usage = os.wait4(p.pid, 0)
    return still, usage.ru_maxrss / 1024.0


def span(v, fmt="%.2f"):
    return " / ".join(fmt % x for x in (min(v), statistics.median(v), max(v)))


with tempfile.TemporaryDirectory() as tmp:
    starts, titles, plays = [], [], []
    for i in range(runs):
        # Launches at least 1 s apart, and in turns that swap which goes first:
        # one started on the heels of another meets its leftovers (the X
        # server's, the page cache's), which would favour whichever is second.
        ours = lambda: first_frame([velmora, "--verbose", "--frames", "120", "--store", f"{tmp}/s{i}.db"])
        theirs = lambda: first_frame([os.path.join(ref, "sdl_first_frame"), "30", "120"])
        pair = {}
        for name, launch in (("ref", theirs), ("ours", ours)) if i % 2 == 0 else (("ours", ours), ("ref", theirs)):
            time.sleep(1.0)
            pair[name] = launch()
        starts.append((pair["ref"], pair["ours"]))
        titles.append((idle_cpu(), title_cpu(tmp, i)))
        plays.append(playthrough(tmp, i))
med = statistics.median
print("| desktop under Xvfb, software GL, SDL_AUDIODRIVER=%s, %d runs | velmora (median) | SDL2 reference (median) "
      "| ratio or difference, min / median / max | limit |" % (env["SDL_AUDIODRIVER"], runs))
print("|---|---|---|---|---|")
print("| first frame shown after exec (ms), beside sdl_first_frame | %.0f | %.0f | %sx | 1.1x |"
      % (med(g[0] for _, g in starts) * 1e3, med(r[0] for r, _ in starts) * 1e3,
         span([g[0] / r[0] for r, g in starts])))
print("| peak memory, 120 frames of loading and title (MB), beside sdl_first_frame | %.1f | %.1f | %s MB | +20 MB |"
      % (med(g[1] for _, g in starts), med(r[1] for r, _ in starts), span([g[1] - r[1] for r, g in starts], "%+.1f")))
print("| the title, hand moving (%% of a core), beside sdl_idle, 320x568 | %.1f | %.1f | %sx | 1.0x |"
      % (med(g for _, g in titles), med(r for r, _ in titles), span([g / r for r, g in titles])))
print("| stage 1 sitting still (%% of a core) | %.1f | | %s %% | 1 %% |"
      % (med(s for s, _ in plays), span([s for s, _ in plays], "%.1f")))
print("| peak memory of a playthrough in the 320x568 window: title, select, stage 1 solved, result panel (MB) | %.1f | | %s MB | |"
      % (med(m for _, m in plays), span([m for _, m in plays], "%.1f")))
