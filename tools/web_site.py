#!/usr/bin/python3
"""Lays out the browser build's served folder: only what ships.

    web_site.py --build BUILD_DIR --out SITE_DIR [--assets DIR]

From the link (velmora.js, velmora.wasm in BUILD_DIR) and the sources it
writes SITE_DIR afresh:
  - the game's data as packs (data/*.pack): a first pack with what the
    loading scene, the title, the stage select and the first stages show,
    then one pack for each group of later stages, fetched after the start;
  - the page (index.html) holding the table of every file's hash, so each
    file is asked for as NAME?v=HASH: a rebuild of unchanged sources gives
    the same names and the same build name, and an update fetches only the
    files whose bytes changed;
  - the service worker, the manifest, the icons some page asks for, the
    walkthrough (its steps and pictures are the hints) and other games;
  - a .br and a .gz beside every text file, the wasm and the js, for a
    server that sends them as they are (README: "In a browser").

A pack is a 4-byte little-endian length, that many bytes of JSON listing
[path, start, end] of each file after it, then the files' bytes.
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
WEB = os.path.join(ROOT, "platform", "web")
# Folders of assets/ that are pages beside the game, never in its data.
BESIDE = ("walkthrough", "moregames", "icons")
# Stages in the first pack: a new player's first rooms (the rest unlock one
# by one, long after the later packs have arrived).
FIRST_STAGES = 3
GROUP = 8  # stages a later pack holds
ENDING = 51  # the ending is shown after the last stage
COMPRESSED = (".html", ".js", ".wasm", ".txt", ".css", ".webmanifest", ".json", ".svg", ".pack")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- which stage first shows each file -------------------------------------------------------

def source_texts():
    """(stage or 0 for the whole game, text) of every source that names assets."""
    out = []
    for top in ("game", "engine", os.path.join("platform", "desktop"), os.path.join("platform", "web")):
        for base, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                m = re.match(r"GameScene(\d+)\.(cpp|h)$", name)
                stage = int(m.group(1)) if m and os.path.basename(base) == "stages" else 0
                if name.startswith("EndingScene."):
                    stage = ENDING
                with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                    out.append((stage, f.read()))
    return out


def first_stage(rel, texts):
    """The earliest stage whose code names the file (0: the whole game's code, or nobody's: kept
    in the first pack, where a name built at run time still finds it)."""
    stem, ext = os.path.splitext(os.path.basename(rel))
    names = {'"%s"' % os.path.basename(rel), '"%s"' % rel}
    if ext == ".ogg":
        names.add('"%s"' % stem)
    stages = [s for s, text in texts if any(n in text for n in names)]
    m = re.match(r"d(\d+)(_\d+)?$", stem)
    if m:  # a room's picture also by its stage's number ("d29_" + n + ".png")
        stages.append(int(m.group(1)))
    return min(stages) if stages else 0


def pack_of(stage):
    if stage <= FIRST_STAGES:
        return "first"
    if stage >= ENDING:
        return "ending"
    lo = FIRST_STAGES + 1 + (stage - FIRST_STAGES - 1) // GROUP * GROUP
    return "stages%02d-%02d" % (lo, min(lo + GROUP - 1, ENDING - 1))


def make_packs(assets):
    texts = source_texts()
    files = []
    for base, dirs, names in os.walk(assets):
        dirs[:] = sorted(d for d in dirs if os.path.relpath(os.path.join(base, d), assets) not in BESIDE)
        for name in sorted(names):
            files.append(os.path.relpath(os.path.join(base, name), assets).replace(os.sep, "/"))
    stage = {rel: first_stage(rel, texts) for rel in files}
    # A font's page picture goes where the font goes.
    for rel in files:
        if rel.endswith(".fnt"):
            for page in re.findall(r'file="([^"]+)"', read(os.path.join(assets, rel)).decode("utf-8", "replace")):
                page_rel = os.path.join(os.path.dirname(rel), page).replace(os.sep, "/")
                if page_rel in stage:
                    stage[page_rel] = min(stage[page_rel], stage[rel])
    packs = {}
    for rel in sorted(files):
        packs.setdefault(pack_of(stage[rel]), []).append(rel)
    out = []
    for name in sorted(packs, key=lambda n: (n != "first", n == "ending", n)):
        index, body, at = [], bytearray(), 0
        for rel in packs[name]:
            data = read(os.path.join(assets, rel))
            index.append(["/assets/" + rel, at, at + len(data)])
            body += data
            at += len(data)
        head = json.dumps(index, separators=(",", ":")).encode()
        out.append((name, len(head).to_bytes(4, "little") + head + bytes(body), sorted(
            {s for rel in packs[name] for s in [stage[rel]] if s})))
    return out


# --- the icons pages ask for (and the manifest's screenshots) -------------------------------------

def asked_icons(pages, manifest):
    names = set()
    for text in pages:
        names.update(re.findall(r'href="(?:\.\./)*(icons/[^"]+\.png)"', text))
    names.update(i["src"] for i in manifest.get("icons", []))
    names.update(s["src"] for s in manifest.get("screenshots", []))
    return sorted(names)


def compress(path):
    data = read(path)
    gz = gzip.compress(data, 9, mtime=0)
    if len(gz) < len(data):
        write(path + ".gz", gz)
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)
        if os.path.getsize(path + ".br") >= len(data):
            os.remove(path + ".br")


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\([Vv]elmora\s+VERSION\s+([0-9][0-9.]*)", f.read())
    return m.group(1) if m else "0"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True, help="the folder holding velmora.js and velmora.wasm")
    ap.add_argument("--out", required=True, help="the served folder (written afresh)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    files = {}  # served path -> hash, every file but the page and the worker

    for f in ("velmora.js", "velmora.wasm"):
        data = read(os.path.join(args.build, f))
        write(os.path.join(out, f), data)
        files[f] = digest(data)
    packs = []
    for name, data, stages in make_packs(args.assets):
        path = "data/%s.pack" % name
        write(os.path.join(out, path), data)
        files[path] = digest(data)
        packs.append({"url": path, "stages": [stages[0], stages[-1]] if stages else [0, 0]})
    for folder in ("walkthrough", "moregames"):
        src = os.path.join(args.assets, folder)
        for base, _, names in os.walk(src):
            for name in sorted(names):
                rel = os.path.relpath(os.path.join(base, name), args.assets).replace(os.sep, "/")
                data = read(os.path.join(base, name))
                write(os.path.join(out, rel), data)
                files[rel] = digest(data)
    manifest_text = read(os.path.join(WEB, "manifest.webmanifest")).decode()
    manifest = json.loads(manifest_text)
    pages = [read(os.path.join(WEB, "index.html")).decode()]
    pages += [read(os.path.join(out, p)).decode() for p in files if p.endswith(".html")]
    for icon in asked_icons(pages, manifest):  # an icon is the asset generator's, a screenshot the page's own
        src = os.path.join(args.assets, icon)
        if not os.path.isfile(src):
            src = os.path.join(WEB, icon)
        if not os.path.isfile(src):
            print("web_site: %s is asked for by a page but missing" % icon, file=sys.stderr)
            continue
        data = read(src)
        write(os.path.join(out, icon), data)
        files[icon] = digest(data)

    # The game's page names its icons and manifest by their hashes, and so does the manifest.
    manifest_text = re.sub(r'"src": "((?:icons|screenshots)/[^"?]+)"', lambda m: '"src": "%s?v=%s"' % (m.group(1), files[m.group(1)])
                           if m.group(1) in files else m.group(0), manifest_text)
    write(os.path.join(out, "manifest.webmanifest"), manifest_text.encode())
    files["manifest.webmanifest"] = digest(manifest_text.encode())

    # The hints: the steps and the pictures they name for each language (a
    # last column, when there, names the Japanese one), kept for offline play.
    steps = "walkthrough/steps.txt"
    pictures = {"en": [], "ja": []}
    if steps in files:
        for line in read(os.path.join(out, steps)).decode("utf-8").splitlines():
            cols = line.split("\t")
            if len(cols) < 5 or line.startswith("#"):
                continue
            for lang, col in (("en", cols[2]), ("ja", cols[5] if len(cols) > 5 else cols[2])):
                pic = "walkthrough/img/" + col
                if pic in files and pic not in pictures[lang]:
                    pictures[lang].append(pic)
    any_picture = set(pictures["en"]) | set(pictures["ja"])

    sw = read(os.path.join(WEB, "sw.js"))
    sums = "".join("%s %s\n" % (p, files[p]) for p in sorted(files))
    sums += "index.html %s\nsw.js %s\nweb_site.py %s\n" % (digest(read(os.path.join(WEB, "index.html"))), digest(sw),
                                                         digest(read(os.path.abspath(__file__))))
    build = "%s-%s" % (version(), digest(sums.encode())[:12])
    table = {
        "build": build,
        # What the page fetches and keeps: not the other pages, nor the install dialog's screenshots.
        "hash": {p: files[p] for p in sorted(files) if not p.startswith(("walkthrough/", "moregames/", "screenshots/"))
                 or p == steps or p in any_picture},
        "packs": packs,
        "hints": {"steps": steps, "pictures": pictures},
    }
    page = read(os.path.join(WEB, "index.html")).decode()
    page = re.sub(r'href="(icons/[^"?]+|manifest\.webmanifest)"', lambda m: 'href="%s?v=%s"' % (m.group(1), files[m.group(1)])
                  if m.group(1) in files else m.group(0), page)
    page = page.replace("@VELMORA_BUILD@", build)
    page = page.replace("@VELMORA_FILES@", json.dumps(table, separators=(",", ":"), sort_keys=True))
    write(os.path.join(out, "index.html"), page.encode())
    write(os.path.join(out, "sw.js"), sw)

    for base, _, names in os.walk(out):
        for name in names:
            if name.endswith(COMPRESSED):
                compress(os.path.join(base, name))
    print("velmora: browser build %s in %s (%d packs)" % (build, out, len(packs)))


if __name__ == "__main__":
    main()
