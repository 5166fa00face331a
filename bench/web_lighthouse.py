#!/usr/bin/python3
"""Lighthouse on the browser build, as a phone on a phone network meets it.

Serves the built folder (build-web/site) from 127.0.0.1 with its
precompressed .br/.gz files (tests/platform/web/site_server.py), runs Lighthouse's
default mobile preset (a simulated mid-range phone on slow 4G) with Debian's
Chromium RUNS times, each from a fresh profile (a first visit), and prints
min / median / max of the largest contentful paint (the veil's "Tap to
start"), the first contentful paint, total blocking time and the four
category scores.

    bench/web_lighthouse.py [SITE_DIR] [RUNS]

Lighthouse is not part of the build: install it from npm in a scratch
folder outside the repository and point VELMORA_LIGHTHOUSE at it, e.g.

    (mkdir -p /tmp/lh && cd /tmp/lh && npm install lighthouse@12)
    VELMORA_LIGHTHOUSE=/tmp/lh/node_modules/.bin/lighthouse bench/web_lighthouse.py
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "platform", "web"))
import site_server  # noqa: E402

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
AUDITS = (("largest-contentful-paint", "LCP s", 1000), ("first-contentful-paint", "FCP s", 1000),
          ("total-blocking-time", "TBT ms", 1), ("speed-index", "SI s", 1000))


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-web", "site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    lighthouse = os.environ.get("VELMORA_LIGHTHOUSE") or shutil.which("lighthouse")
    chromium = shutil.which("chromium")
    if not lighthouse or not chromium:
        print("web_lighthouse: needs Lighthouse (VELMORA_LIGHTHOUSE, see --help) and chromium")
        return 77
    if not os.path.isfile(os.path.join(site, "index.html")):
        print("web_lighthouse: no build in %s (sh tools/web_build.sh)" % site)
        return 2
    server, _ = site_server.serve(site)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    flags = "--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader --ignore-gpu-blocklist"
    if os.geteuid() == 0:
        flags += " --no-sandbox"
    results = []
    try:
        for k in range(runs):
            with tempfile.TemporaryDirectory(prefix="velmora-lh-") as tmp:
                out = os.path.join(tmp, "report.json")
                subprocess.run([lighthouse, url, "--output=json", "--output-path=" + out, "--quiet",
                                "--chrome-flags=" + flags + " --user-data-dir=" + os.path.join(tmp, "profile")],
                               check=True, env=dict(os.environ, CHROME_PATH=chromium))
                with open(out) as f:
                    report = json.load(f)
            row = {c: round(100 * (report["categories"][c]["score"] or 0)) for c in CATEGORIES}
            for audit, name, unit in AUDITS:
                row[name] = report["audits"][audit]["numericValue"] / unit
            failed = [a for a in ("largest-contentful-paint-element",) if a in report["audits"]]
            lcp = report["audits"].get("largest-contentful-paint-element", {}).get("details", {})
            items = lcp.get("items", [{}])
            node = (items[0].get("items", [{}])[0].get("node", {}) if items and "items" in items[0]
                    else items[0].get("node", {}) if items else {})
            row["lcp element"] = node.get("snippet", "?") if failed else "?"
            row["failing"] = sorted(a for c in ("accessibility", "seo", "best-practices")
                                    for ref in report["categories"][c]["auditRefs"]
                                    for a in [ref["id"]] if ref.get("weight", 0) > 0
                                    and (report["audits"][a].get("score") is not None)
                                    and report["audits"][a]["score"] < 1)
            results.append(row)
            print("run %d: %s" % (k + 1, json.dumps(row, ensure_ascii=False)))
    finally:
        server.shutdown()
    print("\n| measure | min | median | max |\n|---|---|---|---|")
    for key in [n for _, n, _ in AUDITS] + list(CATEGORIES):
        values = [r[key] for r in results]
        fmt = "%.1f" if key.endswith(" s") else "%.0f"
        print("| %s | %s | %s | %s |" % (key, fmt % min(values), fmt % statistics.median(values), fmt % max(values)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
