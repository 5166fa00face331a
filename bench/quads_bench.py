#!/usr/bin/env python3
"""Drawing beside its references (run inside xvfb-run): our renderer
(velmora_quads) against SDL2's renderer (sdl_quads) and the raw GLES2 floor
(rawgl_quads), N quads a frame, in turns. CPU a frame is the process's user +
system time over a long run less that over a short run (start-up cancels),
divided by the frames between; wall is the program's own median frame.
Wall beside the floor is ours drawn off-screen (EGL surfaceless, no window
to swap), as the floor is; beside SDL2, ours in the same hidden window.
Prints a Markdown table of min / median / max ratios over the runs.

    quads_bench.py BENCH_DIR [RUNS]
"""
import os, re, statistics, subprocess, sys

bench = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
env = dict(os.environ, SDL_RENDER_DRIVER="opengles2", SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
programs = {"velmora": "velmora_quads", "sdl": "sdl_quads", "sdl_linear": "sdl_quads", "raw": "rawgl_quads",
            "velmora_offscreen": "velmora_quads"}
# SDL's renderer samples nearest unless told otherwise; ours (and the raw floor) linear.
linear = dict(env, SDL_RENDER_SCALE_QUALITY="linear")
frames = {30: (60, 360), 300: (30, 150), 3000: (6, 30)}


def run(name, n, count):
    """(CPU seconds of the whole process, its median frame in seconds)."""
    extra = ["offscreen"] if name == "velmora_offscreen" else []
    p = subprocess.Popen([os.path.join(bench, programs[name]), str(n), str(count)] + extra, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, env=linear if name == "sdl_linear" else env, text=True)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    m = re.search(r"median_us=([0-9.]+)", out)
    if os.waitstatus_to_exitcode(status) != 0 or not m:
        sys.exit(f"{programs[name]} {n} {count} failed: {out}")
    return usage.ru_utime + usage.ru_stime, float(m.group(1)) * 1e-6


def span(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


print("| quads | CPU a frame, ours / SDL2 / SDL2 linear (ms) | CPU ours / SDL2, min / median / max | "
      "CPU ours / SDL2 filtering linear as ours | "
      "wall, ours off-screen as the floor / raw GLES2 (ms) | wall ours / raw, min / median / max | wall ours / SDL2, min / median / max |")
print("|---|---|---|---|---|---|---|")
for n, (short, long) in frames.items():
    cpu = {k: [] for k in programs}
    wall = {k: [] for k in programs}
    for _ in range(runs):
        for name in programs:  # interleaved, so each sees the same machine
            c0, _ = run(name, n, short)
            c1, w = run(name, n, long)
            cpu[name].append(max(c1 - c0, 1e-9) / (long - short))
            wall[name].append(w)
    vs_sdl = [a / b for a, b in zip(cpu["velmora"], cpu["sdl"])]
    vs_linear = [a / b for a, b in zip(cpu["velmora"], cpu["sdl_linear"])]
    wall_raw = [a / b for a, b in zip(wall["velmora_offscreen"], wall["raw"])]
    wall_sdl = [a / b for a, b in zip(wall["velmora"], wall["sdl"])]
    med = statistics.median
    print(f"| {n} | {med(cpu['velmora'])*1e3:.2f} / {med(cpu['sdl'])*1e3:.2f} / {med(cpu['sdl_linear'])*1e3:.2f} | "
          f"{span(vs_sdl)} (limit 1.0) | {span(vs_linear)} | "
          f"{med(wall['velmora_offscreen'])*1e3:.2f} / {med(wall['raw'])*1e3:.2f} | {span(wall_raw)} (limit 1.05) | {span(wall_sdl)} |")
