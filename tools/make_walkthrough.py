#!/usr/bin/python3
"""Makes the walkthrough pages from the stages' proven solutions.

Each solution script in tests/solutions/ carries the player's steps as
comments, two lines a step (the replay tool reads them as comments):

    #> en: Tap the switch to the right of the door.
    #> ja: ドアの右にあるスイッチをタップします。

The generator plays every script with velmora-replay, takes a picture where
each step begins, marks on it where the step touches, drags or tilts, and
writes one page per stage and an index in English and Japanese into
assets/walkthrough/. The stages are played in order on one store, as a player
meets them: stage N is pictured on what clearing stages 1 to N-1 with their
solutions left there. Stage 24 reads that store (its dials are the stars held
on stages 1 to 4), so its dial taps are made here from those clears; its
shipped script is for an empty store. A script that no longer clears its
stage makes no page: the generator fails instead. With --check it writes into
a temporary folder and fails when the shipped pages differ from what the
solutions now make.

    /usr/bin/python3 tools/make_walkthrough.py --replay build/velmora-replay
    /usr/bin/python3 tools/make_walkthrough.py --replay build/velmora-replay --check

Needs /usr/bin/python3 with cairo (python3-cairo).
"""

import argparse
import html
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOLUTIONS = os.path.join(ROOT, "tests", "solutions")
OUT = os.path.join(ROOT, "assets", "walkthrough")
STAGES = 50
# The pictures: the short screen at one pixel a design point (y up from the bottom).
SCREEN_W, SCREEN_H = 320, 480
LANGS = ("en", "ja")

TEXT = {
    "en": {
        "title": "Reverin: walkthrough",
        "intro": "Fifty rooms, one door each. Pick a room to see how its door opens.",
        "stage": "Stage %d",
        "index": "All stages",
        "prev": "Previous stage",
        "next": "Next stage",
        "legend": "Yellow rings: tap there (x3: three times; numbers: in that order). Arrows: drag or flick that way. "
                  "Numbered rings: fingers held down together. The phone badge: tilt or turn the phone. "
                  "On a keyboard the number keys tilt at once, as on a number pad (4 left edge down, 6 right, "
                  "8 top, 2 bottom, 7 9 1 3 a corner, 5 flat); the arrow keys tilt slowly while held, moving the "
                  "mouse with the middle button or Ctrl held tilts by hand, 0 lays it flat and F turns it face down.",
        "other": "日本語",
        "step": "Step %d",
        "about": "How to open the door of every room of Reverin, the fifty-stage room-escape game, step by step "
                 "with pictures.",
        "about_stage": "Reverin walkthrough, stage %d: how its door opens, step by step with pictures.",
    },
    "ja": {
        "title": "Reverin 攻略",
        "intro": "50の部屋にそれぞれ扉がひとつ。部屋を選ぶと扉の開け方が見られます。",
        "stage": "ステージ%d",
        "index": "ステージ一覧",
        "prev": "前のステージ",
        "next": "次のステージ",
        "legend": "黄色い輪：そこをタップ（x3 は3回、数字はタップする順番）。矢印：その向きにドラッグ／フリック。"
                  "番号つきの輪：同時に押さえる指。スマホのマーク：スマホを傾ける・裏返す。"
                  "キーボードでは、数字キーをテンキーの並びのとおりに押すとすぐに傾きます（4で左端、6で右端、"
                  "8で上端、2で下端が下がり、7 9 1 3で角、5で水平）。矢印キーは押している間ゆっくり傾き、"
                  "中ボタンかCtrlを押したままマウスを動かすと手で傾けられます。0で水平に、Fで裏返しになります。",
        "other": "English",
        "step": "手順%d",
        "about": "50ステージの脱出ゲーム Reverin の全部屋について、扉の開け方を画像つきで順に説明します。",
        "about_stage": "Reverin 攻略 ステージ%d：扉の開け方を画像つきで順に説明します。",
    },
}

STEP_LINE = re.compile(r"^\s*#>\s*(en|ja):\s*(.+?)\s*$")


class ScriptError(Exception):
    pass


def parse_solution(path):
    """Setup commands and the steps: [{"en", "ja", "commands": [(name, numbers)], "line"}]."""
    with open(path, encoding="utf-8") as f:
        return parse_lines(f.read().splitlines(), path)


def parse_lines(lines, path):
    steps = []
    commands_before = []
    for no, raw in enumerate(lines, 1):
        m = STEP_LINE.match(raw)
        if m:
            lang, text = m.groups()
            if lang == "en":
                steps.append({"en": text, "ja": None, "commands": [], "line": no})
            elif not steps or steps[-1]["ja"] is not None or steps[-1]["commands"]:
                raise ScriptError("%s:%d: a ja: line must follow its en: line" % (path, no))
            else:
                steps[-1]["ja"] = text
            continue
        code = raw.split("#", 1)[0].split()
        if not code:
            continue
        numbers = []
        for w in code[1:]:
            try:
                numbers.append(float(w))
            except ValueError:
                numbers.append(w)
        target = steps[-1]["commands"] if steps else commands_before
        target.append((code[0], numbers, no))
    if not steps:
        raise ScriptError("%s: no steps (#> en: / #> ja: lines)" % path)
    for s in steps:
        if s["ja"] is None:
            raise ScriptError("%s:%d: step without its ja: line" % (path, s["line"]))
    return lines, steps


def step_scripts(lines, steps, stage):
    """For each step, the solution up to where it begins, one frame so that
    input already given has landed, and a shot: the room as the player sees it
    when the step starts."""
    out = []
    for k, s in enumerate(steps, 1):
        first = s["commands"][0][2] if s["commands"] else len(lines) + 1
        prefix = [raw for no, raw in enumerate(lines, 1) if no < first]
        out.append("\n".join(prefix) + "\nframes 1\nshot stage%02d_%d\n" % (stage, k))
    return out


def play(replay, stage, script, shots, must_clear, store):
    """Plays a script on the store (kept afterwards); the stars of its clear, or None."""
    p = subprocess.run([replay, "--stage", str(stage), "--screen", "%dx%d" % (SCREEN_W * 2, SCREEN_H * 2),
                        "--store", store, "--shots", shots, "-"], input=script.encode("utf-8"), capture_output=True)
    log = p.stdout.decode("utf-8", "replace")
    if p.returncode != 0:
        raise ScriptError("stage %d: velmora-replay exited %d: %s" % (stage, p.returncode,
                                                                     p.stderr.decode("utf-8", "replace")))
    clear = re.search(r"^\d+ clear stage=%d .*\brank=(\d+)" % stage, log, re.M)
    if must_clear and not clear:
        raise ScriptError("stage %d: its solution no longer clears it; no page is made" % stage)
    return int(clear.group(1)) if clear else None


# Stage 24's dials, for stages 1 to 4 in turn, where a tap turns them.
DIALS_24 = ((61, 358), (259, 358), (61, 278), (259, 278))


def stage24_for_store(lines, steps, stars):
    """Stage 24's script with the dial taps of its first step made for the
    stars held on stages 1 to 4 (a dial starts at none; each tap adds one).
    The shipped taps are for a store without stars, where one dial must go
    once round; every clear gives a star, so a player never meets that."""
    first = steps[0]["commands"]
    if not first or any(name not in ("tap", "frames") for name, _, _ in first):
        raise ScriptError("stage 24: its first step must be the dial taps alone")
    taps = []
    for k, (x, y) in enumerate(DIALS_24):
        for t in range(stars[k]):
            taps += ["tap %d %d        # dial %d (stage %d): %d star%s" % (x, y, k + 1, k + 1, t + 1, "s" if t else ""),
                     "frames 1"]
    if not taps:
        return lines
    start, end = first[0][2], first[-1][2]
    return lines[:start - 1] + taps + lines[end:]


# ------------------------------------------------------------------- markers

def to_px(x, y):
    return x, SCREEN_H - y


TAP = (1.0, 0.82, 0.0)


def ring(c, x, y, label=None, colour=TAP):
    # A bright ring between two dark ones reads on red buttons and pale walls alike.
    px, py = to_px(x, y)
    c.new_path()
    c.arc(px, py, 13, 0, 2 * math.pi)
    c.set_line_width(7)
    c.set_source_rgba(0.1, 0.05, 0.0, 0.85)
    c.stroke_preserve()
    c.set_line_width(3.5)
    c.set_source_rgb(*colour)
    c.stroke()
    if label:
        badge(c, px + 12, py - 12, label, colour)


# The words a picture carries, in each page's language (the pictures that
# carry words are made once per language; the others serve both).
FACES = {"en": "DejaVu Sans", "ja": "Noto Sans CJK JP"}
TILT_LABELS = {
    "ja": {
        "face down": "裏返す", "flat": "水平",
        "right edge down": "右端を下に", "left edge down": "左端を下に",
        "top edge down": "上端を下に", "bottom edge down": "下端を下に",
        "top-right corner down": "右上の角を下に", "top-left corner down": "左上の角を下に",
        "bottom-right corner down": "右下の角を下に", "bottom-left corner down": "左下の角を下に",
    },
}


def badge(c, px, py, text, colour=(0.85, 0.1, 0.05), lang="en"):
    c.select_font_face(FACES[lang], cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(11)
    ext = c.text_extents(text)
    w = max(16, ext.x_advance + 8)
    px = min(max(px, w / 2 + 2), SCREEN_W - w / 2 - 2)  # kept inside the picture
    c.new_path()
    c.rectangle(px - w / 2, py - 8, w, 16)
    c.set_source_rgb(*colour)
    c.fill_preserve()
    c.set_source_rgb(1, 1, 1)
    c.set_line_width(1.5)
    c.stroke()
    c.move_to(px - ext.x_advance / 2, py + 4)
    c.show_text(text)


def arrow(c, points, colour=(0.1, 0.45, 0.95)):
    pts = [to_px(x, y) for x, y in points]
    if len(pts) < 2:
        return
    for width, rgba in ((7, (1, 1, 1, 0.9)), (4, colour + (1,))):
        c.new_path()
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.set_line_width(width)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_source_rgba(*rgba)
        c.stroke()
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    c.new_path()
    c.move_to(x1 + 4 * math.cos(a), y1 + 4 * math.sin(a))
    for da in (2.5, -2.5):
        c.line_to(x1 + 14 * math.cos(a + da), y1 + 14 * math.sin(a + da))
    c.close_path()
    c.set_source_rgb(*colour)
    c.fill_preserve()
    c.set_source_rgb(1, 1, 1)
    c.set_line_width(1.5)
    c.stroke()


def tilt_badge(c, x, y, z, lang="en"):
    """A phone in the top-right corner with an arrow to the edge that goes down."""
    cx, cy = SCREEN_W - 40, 40
    face_down = z > 0.5
    c.new_path()
    c.rectangle(cx - 11, cy - 19, 22, 38)
    c.set_source_rgb(0.15, 0.15, 0.2) if face_down else c.set_source_rgb(0.95, 0.95, 1)
    c.fill_preserve()
    c.set_source_rgb(0.85, 0.1, 0.05)
    c.set_line_width(2.5)
    c.stroke()
    # The edge that goes down: x > 0 the right one, y > 0 the top one.
    dx, dy = x, -y
    length = math.hypot(dx, dy)
    if not face_down and length > 0.2:
        ux, uy = dx / length, dy / length
        start = (cx + ux * 8, cy + uy * 8)
        end = (cx + ux * 32, cy + uy * 32)
        c.new_path()
        c.move_to(*start)
        c.line_to(*end)
        c.set_line_width(4)
        c.set_source_rgb(0.85, 0.1, 0.05)
        c.stroke()
        a = math.atan2(uy, ux)
        c.new_path()
        c.move_to(end[0] + 5 * math.cos(a), end[1] + 5 * math.sin(a))
        for da in (2.4, -2.4):
            c.line_to(end[0] + 10 * math.cos(a + da), end[1] + 10 * math.sin(a + da))
        c.close_path()
        c.fill()
    if face_down:
        label = "face down"
    elif length <= 0.2:
        label = "flat"
    elif min(abs(dx), abs(dy)) > 0.5 * max(abs(dx), abs(dy)):
        # Two edges down together: the corner between them, as the number pad's 7 9 1 3.
        label = "%s-%s corner down" % ("top" if dy < 0 else "bottom", "right" if dx > 0 else "left")
    elif abs(dx) >= abs(dy):
        label = "right edge down" if dx > 0 else "left edge down"
    else:
        label = "top edge down" if dy < 0 else "bottom edge down"
    badge(c, cx, cy + 34, TILT_LABELS.get(lang, {}).get(label, label), lang=lang)


def is_run(ordinals):
    return ordinals == list(range(ordinals[0], ordinals[0] + len(ordinals)))


def tap_labels(taps):
    """Labels for the rings of a step's taps. One place: "x3" for three taps.
    Several, each tapped in one go: the order of the places, with the count
    ("2 x3"). A place tapped again later: the numbers of its taps ("1,4")."""
    if len(taps) == 1:
        n = len(taps[0][2])
        return ["x%d" % n if n > 1 else None]
    if all(is_run(t[2]) for t in taps):
        return ["%d x%d" % (k, len(t[2])) if len(t[2]) > 1 else str(k) for k, t in enumerate(taps, 1)]
    def spans(ordinals):
        out, start = [], ordinals[0]
        for prev, cur in zip(ordinals, ordinals[1:] + [None]):
            if cur != prev + 1 if cur is not None else True:
                out.append(str(start) if start == prev else "%d-%d" % (start, prev))
                start = cur
        return ",".join(out)
    return [spans(t[2]) for t in taps]


def tilt_strength(a):
    x, y, z = a
    return math.hypot(x, y) + (2 if z > 0.5 else 0)


def worded(commands):
    """Whether a step's picture carries words: the tilt badge's label."""
    return any(name == "accel" for name, _, _ in commands)


def picture_name(stage, k, commands, lang):
    """The picture of step k on the pages (and in the hints) of one language."""
    return "stage%02d_%d%s.png" % (stage, k, "_" + lang if lang != "en" and worded(commands) else "")


def mark(c, commands, lang="en"):
    """Marks a step's input: taps as rings, finger paths as arrows, tilt as a badge."""
    taps = []      # [[x, y, [ordinals]]]: where, and which taps of the step
    paths = {}     # id -> points while down
    holds = []     # points of fingers that went down together with another held
    held = set()
    last_tilt = None
    for name, n, _ in commands:
        if name == "tap":
            ordinal = sum(len(t[2]) for t in taps) + 1
            for t in taps:
                if abs(t[0] - n[0]) < 3 and abs(t[1] - n[1]) < 3:
                    t[2].append(ordinal)
                    break
            else:
                taps.append([n[0], n[1], [ordinal]])
        elif name == "drag":
            arrow(c, [(n[0], n[1]), (n[2], n[3])])
        elif name in ("down", "move", "up"):
            for i in range(0, len(n), 3):
                fid, x, y = int(n[i]), n[i + 1], n[i + 2]
                if name == "down":
                    if held:
                        holds.append((x, y))
                    paths[fid] = [(x, y)]
                    held.add(fid)
                elif fid in paths:
                    paths[fid].append((x, y))
                if name == "up":
                    held.discard(fid)
        elif name == "cancel":
            for i in n:
                held.discard(int(i))
        elif name == "accel":
            # The strongest attitude of the step is the one to show, not the
            # laying flat that often ends it.
            if last_tilt is None or tilt_strength(n) > tilt_strength(last_tilt):
                last_tilt = n
    numbered = 0
    for fid, pts in sorted(paths.items()):
        moved = math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]) > 6
        if moved:
            arrow(c, pts)
        else:
            numbered += 1
            ring(c, pts[0][0], pts[0][1], str(numbered) if len(paths) > 1 else None, (0.1, 0.6, 0.25))
    for (x, y, _), label in zip(taps, tap_labels(taps)):
        ring(c, x, y, label)
    if last_tilt is not None:
        tilt_badge(c, *last_tilt, lang=lang)


def scaled(path, w, h):
    """The PNG at PATH drawn at w x h."""
    surface = cairo.ImageSurface.create_from_png(path)
    small = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    c = cairo.Context(small)
    c.scale(w / surface.get_width(), h / surface.get_height())
    c.set_source_surface(surface, 0, 0)
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.paint()
    return small


def picture(shots, out_dir, stage, k, commands):
    small = scaled(os.path.join(shots, "stage%02d_%d.png" % (stage, k)), SCREEN_W, SCREEN_H)
    from assetgen.pngout import write_png  # the asset generator's smallest form
    for lang in LANGS if worded(commands) else LANGS[:1]:
        marked = cairo.ImageSurface(cairo.FORMAT_RGB24, SCREEN_W, SCREEN_H)
        c = cairo.Context(marked)
        c.set_source_surface(small, 0, 0)
        c.paint()
        mark(c, commands, lang)
        write_png(marked, os.path.join(out_dir, "img", picture_name(stage, k, commands, lang)))


# ------------------------------------------------------------------- pages

CSS = """body { font-family: "Noto Sans CJK JP", "DejaVu Sans", sans-serif; background: #2b2320; color: #f4e9d8;
       margin: 0 auto; padding: 1em; max-width: 46em; line-height: 1.5; }
a { color: #ffcf7a; }
h1 { font-size: 1.6em; margin: 0.3em 0; }
nav { display: flex; gap: 1em; flex-wrap: wrap; margin: 0.6em 0; }
ol.stages { list-style: none; padding: 0; display: grid; grid-template-columns: repeat(auto-fill, minmax(7em, 1fr));
            gap: 0.8em; }
ol.stages img { width: 100%; height: auto; border: 2px solid #6b5646; border-radius: 4px; display: block; }
ol.stages a { text-decoration: none; display: block; text-align: center; }
ol.steps { padding-left: 1.4em; }
ol.steps li { margin: 1em 0; }
ol.steps img { width: 320px; max-width: 100%; height: auto; border: 2px solid #6b5646; border-radius: 4px;
               display: block; margin-top: 0.4em; }
.legend { font-size: 0.9em; color: #d9c8b0; }
"""


def page(lang, title, about, nav, body):
    up = "../"
    return ("<!doctype html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%s</title>\n<meta name=\"description\" content=\"%s\">\n"
            "<link rel=\"stylesheet\" href=\"%sstyle.css\">\n%s</head>\n<body>\n%s<main>\n%s</main>\n</body>\n</html>\n"
            % (lang, html.escape(title), html.escape(about), up, ICONS % {"up": up + "../"}, nav, body))


def stage_page(lang, stage, steps):
    t = TEXT[lang]
    other = "ja" if lang == "en" else "en"
    nav = ["<a href=\"index.html\">%s</a>" % t["index"]]
    if stage > 1:
        nav.append("<a href=\"stage%02d.html\">%s</a>" % (stage - 1, t["prev"]))
    if stage < STAGES:
        nav.append("<a href=\"stage%02d.html\">%s</a>" % (stage + 1, t["next"]))
    nav.append("<a href=\"../%s/stage%02d.html\" lang=\"%s\">%s</a>" % (other, stage, other, t["other"]))
    body = "<h1>%s</h1>\n<ol class=\"steps\">\n" % (t["stage"] % stage)
    for k, s in enumerate(steps, 1):
        body += ("<li><p>%s</p><img src=\"../img/%s\" width=\"320\" height=\"480\" alt=\"%s\"></li>\n"
                 % (html.escape(s[lang]), picture_name(stage, k, s["commands"], lang), html.escape(t["step"] % k)))
    body += "</ol>\n<p class=\"legend\">%s</p>\n" % html.escape(t["legend"])
    return page(lang, "%s: %s" % (t["title"], t["stage"] % stage), t["about_stage"] % stage,
                "<nav>%s</nav>\n" % " ".join(nav), body)


def index_page(lang):
    t = TEXT[lang]
    other = "ja" if lang == "en" else "en"
    body = ("<h1>%s</h1>\n<p>%s</p>\n<ol class=\"stages\">\n" % (html.escape(t["title"]), html.escape(t["intro"])))
    for n in range(1, STAGES + 1):
        _, steps = parse_solution(os.path.join(SOLUTIONS, "stage%02d.txt" % n))
        # The first row shows at once (five fit the widest page); the rest load as they scroll in.
        body += ("<li><a href=\"stage%02d.html\"><img src=\"../img/thumbs/%s\" width=\"%d\" height=\"%d\" "
                 "alt=\"\"%s>%s</a></li>\n" % (n, picture_name(n, 1, steps[0]["commands"], lang), THUMB_W, THUMB_H,
                                             "" if n <= FIRST_ROW else " loading=\"lazy\"", html.escape(t["stage"] % n)))
    body += "</ol>\n"
    return page(lang, t["title"], t["about"], "<nav><a href=\"../%s/index.html\" lang=\"%s\">%s</a></nav>\n"
                % (other, other, t["other"]), body)


# The index's pictures: the first step's, at about the size the grid shows them on a phone
# (some 120 CSS pixels wide) times a phone's pixel ratio.
THUMB_W, THUMB_H = 200, 300
FIRST_ROW = 5


def thumbnail(out_dir, name):
    """The index's picture of a stage: its first step's picture (NAME in img/), made small."""
    from assetgen.pngout import write_png  # the asset generator's smallest form
    write_png(scaled(os.path.join(out_dir, "img", name), THUMB_W, THUMB_H),
              os.path.join(out_dir, "img", "thumbs", name))


# The game's icons, which ship in assets/icons/ beside the walkthrough (and
# beside the browser build's page).
ICONS = ("<link rel=\"icon\" type=\"image/png\" sizes=\"32x32\" href=\"%(up)sicons/velmora-32.png\">\n"
         "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"%(up)sicons/velmora-180.png\">\n")

ROOT_INDEX = """<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Reverin: walkthrough</title>
<meta name="description" content="Reverin walkthrough: how to open the door of every room, in English or Japanese.">
<link rel="stylesheet" href="style.css">
""" + ICONS % {"up": "../"} + """<script>
  // The game says its language (?lang=ja); without it, the device's.
  var lang = new URLSearchParams(location.search).get("lang") || navigator.language || "en";
  location.replace(lang.toLowerCase().startsWith("ja") ? "ja/index.html" : "en/index.html");
</script>
</head>
<body>
<main>
<h1>Reverin</h1>
<nav><a href="en/index.html" lang="en">English</a> <a href="ja/index.html" lang="ja">日本語</a></nav>
</main>
</body>
</html>
"""


def write_steps(out_dir, only=None):
    """The steps file the game's hint overlay reads: one line a step,
    tab-separated: stage, step, picture (in img/), the English and the
    Japanese text, and the picture for Japanese, from the same #> lines as
    the pages. A run for a few stages keeps the other stages' lines."""
    path = os.path.join(out_dir, "steps.txt")
    rows = {}
    if only and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if len(cells) == 6 and cells[0].isdigit():
                    rows.setdefault(int(cells[0]), []).append(cells)
    for stage in range(1, STAGES + 1):
        if only and stage not in only:
            continue
        _, steps = parse_solution(os.path.join(SOLUTIONS, "stage%02d.txt" % stage))
        rows[stage] = [[str(stage), str(k), picture_name(stage, k, s["commands"], "en"), s["en"], s["ja"],
                        picture_name(stage, k, s["commands"], "ja")] for k, s in enumerate(steps, 1)]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# stage, step, picture, en, ja, picture for ja (tab-separated); made by tools/make_walkthrough.py\n")
        for stage in sorted(rows):
            for cells in rows[stage]:
                f.write("\t".join(c.replace("\t", " ") for c in cells) + "\n")


def generate(replay, out_dir, only=None):
    # A whole run starts afresh, so no page outlives its stage; a run for a
    # few stages rewrites only theirs.
    if only is None and os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    for d in ("img", os.path.join("img", "thumbs"), "en", "ja"):
        os.makedirs(os.path.join(out_dir, d), exist_ok=True)
    with open(os.path.join(out_dir, "style.css"), "w", encoding="utf-8") as f:
        f.write(CSS)
    with open(os.path.join(out_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(ROOT_INDEX)
    for lang in LANGS:
        with open(os.path.join(out_dir, lang, "index.html"), "w", encoding="utf-8") as f:
            f.write(index_page(lang))
    with tempfile.TemporaryDirectory() as shots:
        # The playthrough's store, and a copy of it each picture is taken on.
        store, scratch = os.path.join(shots, "playthrough.db"), os.path.join(shots, "scratch.db")
        stars = {}
        for stage in range(1, (max(only) if only else STAGES) + 1):
            path = os.path.join(SOLUTIONS, "stage%02d.txt" % stage)
            if not os.path.exists(path):
                raise ScriptError("stage %d has no solution script" % stage)
            lines, steps = parse_solution(path)
            if stage == 24:
                lines, steps = parse_lines(stage24_for_store(lines, steps, [stars[k] for k in range(1, 5)]), path)
            if not only or stage in only:
                for script in step_scripts(lines, steps, stage):
                    if os.path.exists(store):
                        shutil.copyfile(store, scratch)
                    elif os.path.exists(scratch):
                        os.remove(scratch)
                    play(replay, stage, script, shots, False, scratch)
            stars[stage] = play(replay, stage, "\n".join(lines) + "\n", shots, True, store)
            if only and stage not in only:
                continue
            for k, s in enumerate(steps, 1):
                picture(shots, out_dir, stage, k, s["commands"])
            for name in sorted({picture_name(stage, 1, steps[0]["commands"], lang) for lang in LANGS}):
                thumbnail(out_dir, name)
            for lang in LANGS:
                with open(os.path.join(out_dir, lang, "stage%02d.html" % stage), "w", encoding="utf-8") as f:
                    f.write(stage_page(lang, stage, steps))
    write_steps(out_dir, only)


def pixels(path):
    s = cairo.ImageSurface.create_from_png(path)
    return s.get_width(), s.get_height(), bytes(s.get_data())


# One ring of a tap mark alone covers some 500 pixels.
CHANGED_PIXELS = 50


def changed_pixels(da, db, threshold=40):
    """Pixels (4 bytes each) where some channel differs by more than the threshold."""
    count = 0
    for i in range(0, min(len(da), len(db)) - 3, 4):
        if da[i:i + 4] != db[i:i + 4] and max(abs(da[i + j] - db[i + j]) for j in range(3)) > threshold:
            count += 1
    return count


def compare(made, shipped):
    """Differences between two walkthrough folders; pictures may differ by rendering noise only."""
    problems = []
    def files(root):
        out = set()
        for d, _, names in os.walk(root):
            for n in names:
                out.add(os.path.relpath(os.path.join(d, n), root))
        return out
    a, b = files(made), files(shipped)
    problems += ["missing from assets/walkthrough: " + n for n in sorted(a - b)]
    problems += ["no longer made (stale): " + n for n in sorted(b - a)]
    for n in sorted(a & b):
        pa, pb = os.path.join(made, n), os.path.join(shipped, n)
        if n.endswith(".png"):
            wa, ha, da = pixels(pa)
            wb, hb, db = pixels(pb)
            if (wa, ha) != (wb, hb):
                problems.append("%s: %dx%d, shipped %dx%d" % (n, wa, ha, wb, hb))
                continue
            if da == db:
                continue
            diff = sum(abs(x - y) for x, y in zip(da[::7], db[::7])) / max(1, len(da[::7]))
            if diff > 2.0:
                problems.append("%s: the picture changed (mean difference %.1f)" % (n, diff))
                continue
            # A mark moved or a dial turned is too small for the mean: count
            # the pixels that plainly changed (rendering noise stays far below).
            changed = changed_pixels(da, db)
            if changed > CHANGED_PIXELS:
                problems.append("%s: the picture changed (%d pixels)" % (n, changed))
        else:
            with open(pa, "rb") as fa, open(pb, "rb") as fb:
                if fa.read() != fb.read():
                    problems.append("%s: differs" % n)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--replay", required=True, help="the velmora-replay program")
    ap.add_argument("--check", action="store_true", help="fail when the shipped pages differ from the solutions")
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--only", help="comma-separated stage numbers, to look at a few while writing steps")
    args = ap.parse_args(argv)
    only = {int(n) for n in args.only.split(",")} if args.only else None
    try:
        if args.check:
            with tempfile.TemporaryDirectory() as tmp:
                made = os.path.join(tmp, "walkthrough")
                generate(args.replay, made)
                problems = compare(made, args.out)
            if problems:
                print("the walkthrough no longer matches the solutions; rerun tools/make_walkthrough.py:")
                for p in problems:
                    print("  " + p)
                return 1
            print("walkthrough ok: %d stages" % STAGES)
            return 0
        generate(args.replay, args.out, only)
        print("walkthrough written to %s" % args.out)
        return 0
    except ScriptError as e:
        print("make_walkthrough: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
