#!/usr/bin/python3
"""The browser build beside the plain WebGL page (reference/webgl_quads.html),
in headless Chromium, in turns: when the veil (the page's first contentful
paint) and the first frame (the first WebGL clear or draw) show after
navigation, and how busy the page's main thread is while stage 1 sits still
(DevTools Performance.getMetrics TaskDuration over 6 s), and on the title with
its hand moving beside the plain page drawing: busy over the time, and a frame
(each page's own animation frames counted), as the plain page's frame rate
drops when the machine is loaded while the title's holds. Each page opens
from a blank one, so that the last page's going away is not measured in the
next. Prints a Markdown table, min / median / max over the runs.

    web_bench.py WEB_BUILD_DIR [RUNS] [PORT]
"""
import functools, http.server, os, shutil, statistics, sys, tempfile, threading, time

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
port = int(sys.argv[3]) if len(sys.argv) > 3 else 0
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}

# Noted in the page before any of its scripts run: the first WebGL clear or draw.
FIRST_DRAW = """
(function () {
  window.__firstDraw = null;
  window.__draws = 0;
  window.__frames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (cb) { return raf(function (t) { window.__frames++; cb(t); }); };
  for (const C of [WebGLRenderingContext]) for (const name of ['clear', 'drawArrays', 'drawElements']) {
    const f = C.prototype[name];
    C.prototype[name] = function () {
      if (window.__firstDraw === null) window.__firstDraw = performance.now();
      window.__draws++;
      return f.apply(this, arguments);
    };
  }
})();
"""


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".pack": "application/octet-stream"}

    def log_message(self, *args):
        pass


def main():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("web_bench: python3-selenium is not installed")
        return 77
    chromium = shutil.which("chromium")
    driver_bin = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not chromium or not os.path.exists(driver_bin):
        print("web_bench: chromium and chromium-driver are not installed")
        return 77
    # The served folder (build-web/site) as it ships, beside the plain page.
    root = os.path.join(tempfile.mkdtemp(prefix="velmora-web-bench-"), "site")
    shutil.copytree(os.path.join(build, "site"), root)
    shutil.copy(os.path.join(here, "reference", "webgl_quads.html"), root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="velmora-chromium-")
    opts = webdriver.ChromeOptions()
    opts.binary_location = chromium
    for a in ("--headless=new", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--no-first-run", "--user-data-dir=" + profile, "--window-size=390,844", "--use-angle=swiftshader",
              "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-renderer-backgrounding",
              "--disable-background-timer-throttling", "--disable-cache"):
        opts.add_argument(a)
    if os.geteuid() == 0:
        opts.add_argument("--no-sandbox")
    d = webdriver.Chrome(service=Service(driver_bin), options=opts)
    cdp = d.execute_cdp_cmd
    try:
        cdp("Emulation.setDeviceMetricsOverride", PHONE)
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_DRAW})
        cdp("Network.enable", {})
        cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        cdp("Performance.enable", {})

        def until(test, seconds):
            end = time.time() + seconds
            while time.time() < end:
                v = test()
                if v:
                    return v
                time.sleep(0.02)
            return None

        def opened(url):
            d.get("about:blank")
            time.sleep(0.5)
            d.get(url)
            first = until(lambda: d.execute_script("return window.__firstDraw"), 30)
            fcp = until(lambda: d.execute_script(
                "const e = performance.getEntriesByName('first-contentful-paint'); return e.length ? e[0].startTime : 0"), 10)
            return first, fcp

        def task_seconds():
            m = {x["name"]: x["value"] for x in cdp("Performance.getMetrics", {})["metrics"]}
            return m["TaskDuration"]

        def started():
            """The veil's tap, once the page says it may start."""
            until(lambda: d.execute_script("return !!(window.Module && Module._velmora_frame_count && "
                                           "document.getElementById('status').textContent.indexOf('start') >= 0)"), 30)
            cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": 195, "y": 422, "id": 1}]})
            cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

        def busy_over(seconds):
            """Busy % over the time, animation frames a second, busy ms a frame."""
            t0, w0, f0 = task_seconds(), time.monotonic(), d.execute_script("return window.__frames")
            time.sleep(seconds)
            t1, w1, f1 = task_seconds(), time.monotonic(), d.execute_script("return window.__frames")
            return (t1 - t0) / (w1 - w0) * 100, (f1 - f0) / (w1 - w0), (t1 - t0) / max(1, f1 - f0) * 1000

        game_first, game_veil, plain_first, busy, drawn, plain_busy, title_busy, title_drawn = [], [], [], [], [], [], [], []
        for _ in range(runs):
            f, _ = opened(base + "webgl_quads.html?n=30")
            plain_first.append(f)
            time.sleep(1.0)
            plain_busy.append(busy_over(6.0))
            opened(base + "index.html")
            started()
            time.sleep(4.0)  # the loading scene, then the title with its hand moving
            n0 = d.execute_script("return window.__draws")
            title_busy.append(busy_over(6.0))
            title_drawn.append(d.execute_script("return window.__draws") - n0)
            f, veil = opened(base + "index.html?stage=1")
            game_first.append(f)
            game_veil.append(veil)
            started()
            time.sleep(4.0)  # the fade in, the room still
            t0, w0, n0 = task_seconds(), time.monotonic(), d.execute_script("return window.__draws")
            time.sleep(6.0)
            busy.append((task_seconds() - t0) / (time.monotonic() - w0) * 100)
            drawn.append(d.execute_script("return window.__draws") - n0)
    finally:
        d.quit()
        server.shutdown()
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)

    def span(v, fmt="%.0f"):
        return " / ".join(fmt % x for x in (min(v), statistics.median(v), max(v)))
    ratio = [g / p for g, p in zip(game_first, plain_first)]
    print("| browser (headless Chromium, SwiftShader), %d runs | min / median / max | limit |" % runs)
    print("|---|---|---|")
    print("| the veil shown after navigation (first contentful paint, ms) | %s | 300 |" % span(game_veil))
    print("| the game's first frame after navigation (ms) | %s | |" % span(game_first))
    print("| the plain WebGL page's first frame (ms) | %s | |" % span(plain_first))
    print("| first frame, game / plain page | %s | 2.0 |" % span(ratio, "%.2f"))
    print("| main thread busy while stage 1 sits still (%% over 6 s) | %s | 2 |" % span(busy, "%.1f"))
    print("| WebGL clears and draws meanwhile | %s | 0 |" % span(drawn))
    def col(v, i):
        return [x[i] for x in v]
    print("| main thread busy on the title, its hand moving (%% over 6 s) | %s | |" % span(col(title_busy, 0), "%.1f"))
    print("| WebGL clears and draws on the title meanwhile | %s | |" % span(title_drawn))
    print("| main thread busy on the plain WebGL page, drawing every frame (%% over 6 s) | %s | |"
          % span(col(plain_busy, 0), "%.1f"))
    print("| the title / the plain page, main thread busy | %s | 1.2 |"
          % span([t[0] / p[0] for t, p in zip(title_busy, plain_busy)], "%.2f"))
    print("| animation frames a second: the title / the plain page | %s / %s | |"
          % (span(col(title_busy, 1)), span(col(plain_busy, 1))))
    print("| main thread busy a frame: the title / the plain page (ms) | %s / %s | |"
          % (span(col(title_busy, 2), "%.3f"), span(col(plain_busy, 2), "%.3f")))
    print("| the title / the plain page, main thread busy a frame | %s | |"
          % span([t[2] / p[2] for t, p in zip(title_busy, plain_busy)], "%.2f"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
