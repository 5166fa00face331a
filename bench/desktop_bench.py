#!/usr/bin/env python3
"""The desktop program beside the plain SDL2 + GLES2 program, under one X server
(run inside xvfb-run): time to the first frame shown and peak memory, taken in
turns so both see the same machine, and the CPU the game uses while stage 1
sits idle. Prints a Markdown table.

    desktop_bench.py VELMORA PLAIN_GLES [RUNS]
"""
import os, resource, statistics, subprocess, sys, tempfile, time

velmora, plain = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "alsa"))


def first_frame(cmd):
    """Seconds from exec to the 'first frame shown' line, and the peak RSS in MB."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    shown = None
    for line in p.stderr:
        if shown is None and "first frame shown" in line:
            shown = time.monotonic() - t0
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    return shown, usage.ru_maxrss / 1024.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu():
    """Per cent of one core while stage 1 sits idle (entered by xdotool clicks)."""
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.Popen([velmora, "--screen", "320x568", "--lang", "en", "--store", tmp + "/save.db"],
                             stderr=subprocess.DEVNULL, env=env)
        win = subprocess.check_output(["xdotool", "search", "--sync", "--name", "^Reverin$"], text=True).split()[0]

        def click(x, y):
            subprocess.check_call(["xdotool", "mousemove", "--window", win, str(x), str(568 - y), "click", "1"])

        time.sleep(3.0); click(160, 258)   # the title's start door
        time.sleep(1.0); click(55, 417)    # stage 1 on the stage select
        time.sleep(3.0)                    # the fade in, the notice gone
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(5.0)
        used = (cpu_seconds(p.pid) - c0) / (time.monotonic() - t0)
        p.terminate(); p.wait()
        return used * 100


with tempfile.TemporaryDirectory() as tmp:
    game, ref = [], []
    for i in range(runs):
        ref.append(first_frame([plain, "--frames", "120"]))
        game.append(first_frame([velmora, "--verbose", "--frames", "120", "--store", f"{tmp}/s{i}.db"]))
g_first = statistics.median(r[0] for r in game)
p_first = statistics.median(r[0] for r in ref)
g_mem = statistics.median(r[1] for r in game)
p_mem = statistics.median(r[1] for r in ref)
cpu = idle_cpu()
print("| desktop (under Xvfb, software GL, SDL_AUDIODRIVER=%s) | velmora | plain SDL2 + GLES2 | ratio / difference |" % env["SDL_AUDIODRIVER"])
print("|---|---|---|---|")
print(f"| first frame shown, median of {runs} (ms) | {g_first*1e3:.0f} | {p_first*1e3:.0f} | {g_first/p_first:.2f}x (limit 1.3x) |")
print(f"| peak memory over 120 frames (MB) | {g_mem:.1f} | {p_mem:.1f} | {g_mem-p_mem:+.1f} MB (limit 10) |")
print(f"| CPU while stage 1 sits idle (% of one core) | {cpu:.1f} | | limit 5 |")
