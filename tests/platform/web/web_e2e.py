#!/usr/bin/python3
"""The browser build played end to end in headless Chromium.

Serves the built page from 127.0.0.1, emulates a phone (390 x 844 CSS pixels
at 2x, a touch screen), and plays through the page's own events: stage 1 from
the title and the stage select, stage 6 by device motion, stage 12 with two
fingers held at once. Then it reloads the page and finds the three best
scores kept in IndexedDB and shown on the stage select. A screenshot of each
scene goes into the output folder and is checked for a picture inside the
show-all fit and black bars outside it.

    web_e2e.py BUILD_DIR OUT_DIR

Exits 0 when everything held, 1 naming what did not, 77 when Chromium or its
driver is missing (ctest counts that as skipped).
"""
import base64
import functools
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets  # noqa: E402  (its PNG reader)
import site_server  # noqa: E402

SKIP = 77
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
GRAVITY = 9.80665


def fail(message):
    print("web_e2e: FAIL: " + message)
    sys.exit(1)


# --- a static server on the loopback (site_server: precompressed files, bytes counted) ---------

# --- screenshots: decoded by the asset checker's PNG reader ---------------------------------

def pixel(img, x, y):
    w, h, rgba = img
    at = (y * w + x) * 4
    return tuple(rgba[at:at + 3])


# --- the page's show-all fit, as the game computes it -----------------------------------------

class Fit:
    """The design area's show-all fit in the page; `design_h` is the height the
    game chose at start when the page has been resized since."""

    def __init__(self, css_w, css_h, ratio, design_h=None):
        self.ratio = ratio
        self.css_w = css_w
        fw, fh = round(css_w * ratio), round(css_h * ratio)
        self.design_h = design_h or (568 if fh * 1000 > fw * 1774 else 480)
        self.scale = min(fw / 320, fh / self.design_h)
        self.left = (fw - 320 * self.scale) / 2
        self.top = (fh - self.design_h * self.scale) / 2

    def page(self, x, y):
        """Design points (origin bottom-left) to page CSS pixels (origin top-left)."""
        return ((self.left + x * self.scale) / self.ratio,
                (self.top + (self.design_h - y) * self.scale) / self.ratio)

    def design_box_css(self):
        x0, y1 = self.page(0, 0)
        x1, y0 = self.page(320, self.design_h)
        return x0, y0, x1, y1


# --- the browser ---------------------------------------------------------------------------------

class Page:
    def __init__(self, driver, base_url, shots):
        self.d = driver
        self.base = base_url
        self.shots = shots
        self.events = []
        self.fit = None

    def cdp(self, cmd, **args):
        return self.d.execute_cdp_cmd(cmd, args)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def touch_screen(self, on):
        self.touch_on = on
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=on, **({"maxTouchPoints": 5} if on else {}))

    def open(self, query=""):
        self.open_at(self.base, query)

    def open_at(self, base, query):
        # Chromium forgets the emulated touch screen after some tab switches.
        if getattr(self, "touch_on", False):
            self.touch_screen(True)
        self.d.get(base + "index.html" + query)
        self.open_loaded()

    def open_loaded(self):
        self.events = []
        self.until(lambda: self.js("return !!(window.Module && Module._velmora_frame_count && "
                                   "document.getElementById('status').dataset.ready == '1')"),
                   30, "the page to load")
        self.refit()

    def refit(self, design_h=None):
        """The fit for the page's size now (after a resize: the design height chosen at start)."""
        m = self.js("return [innerWidth, innerHeight, devicePixelRatio]")
        self.fit = Fit(*m, design_h=design_h)

    def until(self, test, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if test():
                return
            time.sleep(0.02)
        fail("timed out waiting for " + what + "; events so far:\n  " + "\n  ".join(self.events[-30:]))

    def frame(self):
        return self.js("return Module._velmora_frame_count()")

    def frames(self, n):
        target = self.frame() + n
        self.until(lambda: self.frame() >= target, 30, "%d frames" % n)

    def take_events(self):
        text = self.js("return UTF8ToString(Module._velmora_take_events())")
        for line in text.splitlines():
            self.events.append(line)

    def wait_event(self, pattern, seconds=20):
        rx = re.compile(pattern)

        def seen():
            self.take_events()
            return any(rx.search(e) for e in self.events)
        self.until(seen, seconds, "'" + pattern + "'")
        return next(e for e in self.events if rx.search(e))

    # Touches: CDP lists every finger still down; ids are the page's identifiers.
    def touch(self, kind, points):
        pts = []
        for fid, x, y in points:
            px, py = self.fit.page(x, y)
            pts.append({"x": px, "y": py, "id": fid, "radiusX": 1, "radiusY": 1, "force": 1})
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=pts)

    def tap(self, x, y):
        self.touch("touchStart", [(1, x, y)])
        self.touch("touchEnd", [])

    def tap_css(self, x, y):
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    # The game's reading in g becomes what a standard browser reports.
    def motion(self, gx, gy, gz):
        self.js("window.dispatchEvent(new DeviceMotionEvent('devicemotion', {interval: 16,"
                " accelerationIncludingGravity: {x: arguments[0], y: arguments[1], z: arguments[2]}}))",
                -gx * GRAVITY, -gy * GRAVITY, -gz * GRAVITY)

    def start(self):
        self.shot("veil", check=False)
        w, h = self.js("return [innerWidth, innerHeight]")
        self.tap_css(w / 2, h / 2)
        self.until(lambda: self.js("return document.getElementById('veil').style.display == 'none'"), 5,
                   "the veil to lift")

    def shot(self, name, check=True):
        png = base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"])
        path = os.path.join(self.shots, name + ".png")
        with open(path, "wb") as f:
            f.write(png)
        if check:
            check_picture(check_assets.png_rgba(path), self.fit, name)
        return path


def check_picture(img, fit, name):
    """Inside the design area a picture of many colours; outside it, bars that
    continue the area's outermost pixels (the room goes on under them)."""
    w, h = img[0], img[1]
    k = w / fit.css_w  # screenshot pixels per CSS pixel
    x0, y0, x1, y1 = (v * k for v in fit.design_box_css())
    colours = set()
    for j in range(12):
        for i in range(12):
            x = int(x0 + (i + 0.5) * (x1 - x0) / 12)
            y = int(y0 + (j + 0.5) * (y1 - y0) / 12)
            colours.add(pixel(img, x, y))
    if len(colours) < 6:
        fail("%s: the game area shows almost nothing (%d colours)" % (name, len(colours)))
    # Each probe in a bar, with the area's pixel just inside its edge.
    bars = [((int(w / 2), int(y0 / 2)), (int(w / 2), int(y0) + 2)),
            ((int(w / 2), int((y1 + h) / 2)), (int(w / 2), int(y1) - 3))] if y0 > 4 else []
    bars += [((int(x0 / 2), int(h / 2)), (int(x0) + 2, int(h / 2))),
             ((int((x1 + w) / 2), int(h / 2)), (int(x1) - 3, int(h / 2)))] if x0 > 4 else []
    for (x, y), (ex, ey) in bars:
        bar, edge = pixel(img, x, y), pixel(img, ex, ey)
        if max(abs(a - b) for a, b in zip(bar[:3], edge[:3])) > 24:
            fail("%s: the bar at %d,%d (%s) does not continue the room's edge (%s)" % (name, x, y, bar, edge))


def walk_to_the_stage_select(p, select_shot, title_shot=None):
    """Lifts the veil, lets the title settle and taps through to the stage select."""
    p.start()
    p.wait_event(r" scene TitleScene$")
    p.frames(20)
    if title_shot:
        p.shot(title_shot)
    p.tap(150, 250)
    p.wait_event(r" scene SelectStageScene$")
    p.frames(5)
    p.shot(select_shot)


def leave_by_the_door(p, press, stage):
    """The unlocked door: one press opens it, one after its fade-in walks through; the clear line."""
    press(160, 300)
    p.frames(26)
    press(160, 300)
    return p.wait_event(r" clear stage=%d " % stage)


def play_stage_one_from_the_title(p):
    p.open()
    walk_to_the_stage_select(p, "select", title_shot="title")
    p.tap(55, 417)  # the first slot
    p.wait_event(r" scene GameScene1$")
    p.frames(6)
    p.shot("stage01")
    p.tap(220, 330)  # the switch
    p.frames(2)
    return leave_by_the_door(p, p.tap, 1)


def play_stage_six_by_tilting(p):
    p.open("?stage=6")
    p.start()
    p.wait_event(r" scene GameScene6$")
    p.frames(6)
    p.shot("stage06")
    p.motion(0.96, 0, -0.28)  # right edge down, steeply
    p.frames(70)
    p.shot("stage06-tilted")
    p.motion(0, 0, -1)  # flat again
    p.frames(2)
    return leave_by_the_door(p, p.tap, 6)


def play_stage_twelve_with_two_fingers(p):
    p.open("?stage=12")
    p.start()
    p.wait_event(r" scene GameScene12$")
    p.frames(6)
    p.shot("stage12")
    # A hidden tab is the background: the game stops and comes back.
    first = p.d.current_window_handle
    p.d.switch_to.new_window("tab")
    time.sleep(0.3)
    p.d.close()
    p.d.switch_to.window(first)
    p.wait_event(r" foreground$")
    if not any(e.endswith(" background") for e in p.events):
        fail("the hidden tab was not the background")
    p.frames(2)
    p.touch("touchStart", [(1, 80, 340)])  # the left lamp
    p.frames(2)
    p.touch("touchStart", [(1, 80, 340), (2, 240, 340)])  # the right one while the left is held
    p.frames(2)
    p.shot("stage12-both-lamps")
    p.touch("touchEnd", [])
    p.frames(2)
    return leave_by_the_door(p, p.tap, 12)


# --- no touch screen: the desktop's mouse, pinned finger and keyboard tilt ------------------

def mouse(p, kind, button, x, y):
    px, py = p.fit.page(x, y)
    p.cdp("Input.dispatchMouseEvent", type=kind, button=button, x=px, y=py,
          buttons={"left": 1, "right": 2}.get(button, 0) if kind == "mousePressed" else 0, clickCount=1)


def click(p, button, x, y):
    mouse(p, "mousePressed", button, x, y)
    mouse(p, "mouseReleased", button, x, y)


def key(p, kind, code, vk):
    p.cdp("Input.dispatchKeyEvent", type=kind, code=code, key=code, windowsVirtualKeyCode=vk)


def press(p, code, vk, down="rawKeyDown"):
    """A key pressed and let go."""
    key(p, down, code, vk)
    key(p, "keyUp", code, vk)


def open_stage_by_keys(p, n):
    """The page opened on stage n, its veil lifted with Enter, the room entered."""
    p.open("?stage=%d" % n)
    press(p, "Enter", 13, down="keyDown")
    p.wait_event(r" scene GameScene%d$" % n)


def play_stage_twelve_with_a_pinned_finger(p):
    p.open("?stage=12")
    p.cdp("Input.dispatchMouseEvent", type="mousePressed", button="left", x=200, y=150, clickCount=1)
    p.cdp("Input.dispatchMouseEvent", type="mouseReleased", button="left", x=200, y=150, clickCount=1)
    p.wait_event(r" scene GameScene12$")
    p.frames(6)
    click(p, "right", 80, 340)  # pinned on the left lamp: it stays down
    p.frames(2)
    mouse(p, "mousePressed", "left", 240, 340)  # and the mouse on the right one
    p.frames(2)
    p.shot("desktop-stage12-pinned")
    mouse(p, "mouseReleased", "left", 240, 340)
    click(p, "right", 80, 340)  # a right click on the pin lifts it
    p.frames(2)
    return leave_by_the_door(p, functools.partial(click, p, "left"), 12)


def play_stage_six_with_the_arrow_keys(p):
    open_stage_by_keys(p, 6)  # the veil also lifts with Enter
    key(p, "rawKeyDown", "ArrowRight", 39)  # the right edge goes down, 45 degrees a second
    p.frames(150)
    p.shot("desktop-stage06-tilted")
    key(p, "keyUp", "ArrowRight", 39)
    press(p, "Digit0", 48)  # flat again
    p.frames(2)
    return leave_by_the_door(p, functools.partial(click, p, "left"), 6)


def play_stage_six_with_the_number_keys(p):
    """The keypad's 6 tilts the right edge down at once, its 5 lays the phone flat."""
    open_stage_by_keys(p, 6)
    press(p, "Numpad6", 102)
    p.frames(70)
    press(p, "Digit5", 53)
    p.frames(2)
    return leave_by_the_door(p, functools.partial(click, p, "left"), 6)


# The settings panel's controls, in design points (origin bottom-left).
SETTINGS_SOUND, SETTINGS_JAPANESE, SETTINGS_RESET, SETTINGS_RESET_YES = (224, 345), (262, 257), (224, 169), (94, 217)


def settings_in_the_page(p):
    """The settings over stage 1, clicked as on a desktop: S opens them; sound
    off and 日本語 are kept in the page's store; 日本語 starts again at the
    title; reset asks first, then empties the best. Returns the store's text."""
    open_stage_by_keys(p, 1)
    press(p, "KeyS", 83)
    p.wait_event(r" settings open$")
    click(p, "left", *SETTINGS_SOUND)
    p.wait_event(r" settings sound off volume 10$")
    click(p, "left", *SETTINGS_RESET)
    p.frames(2)
    p.take_events()
    if any(e.endswith(" progress reset") for e in p.events):
        fail("the progress was reset without asking")
    click(p, "left", *SETTINGS_RESET_YES)
    p.wait_event(r" progress reset$")
    p.wait_event(r" scene TitleScene$")
    press(p, "KeyS", 83)
    p.frames(2)
    p.events = []
    click(p, "left", *SETTINGS_JAPANESE)
    p.wait_event(r" settings language ja$")
    p.wait_event(r" scene TitleScene$")
    saved = p.js("return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'})")
    for line in ("playerSound 0", "playerLanguage 2", "scrd1 0"):
        if not re.search("^" + line + "$", saved, re.M):
            fail("the settings' store lacks '%s'; it holds:\n%s" % (line, saved))
    return saved


HINT_BUTTON = (46, 20)  # the middle of the hint button, in the footer's bottom-left corner


def hints_by_the_button(p, lang, press):
    """The hint button in stage 1: the first step, the next, then closed; the
    game gets no touch from it, and its clock runs on meanwhile."""
    p.open("?stage=1&lang=" + lang)
    p.start()
    p.wait_event(r" scene GameScene1$")
    p.frames(6)
    started = p.frame()
    sent = p.js("return Module._velmora_touches_sent()")
    p.events = []
    for k in (1, 2):
        press(*HINT_BUTTON)
        p.wait_event(r" hint stage=1 step=%d/2$" % k)
        picture = "/assets/walkthrough/img/stage01_%d.png" % k
        p.until(lambda: p.js("return Module.FS.analyzePath(arguments[0]).exists", picture), 10,
                "the step's picture to be fetched")
        p.frames(3)
        p.shot("hint-%s-step%d" % (lang, k))
    press(*HINT_BUTTON)
    p.wait_event(r" hint closed$")
    p.frames(2)
    p.take_events()
    if p.js("return Module._velmora_touches_sent()") != sent:
        fail("%s: a press on the hint button reached the game" % lang)
    # The page's own word that the tilt pad is there (no motion sensor here) is no answer of the game's.
    reacted = [e for e in p.events if not re.search(r" hint |notice .*(Tilt|「傾き」)", e)]
    if reacted:
        fail("%s: the game answered the hint button: %s" % (lang, reacted))
    press(220, 330)  # the switch: the game still hears the room
    p.frames(2)
    if p.js("return Module._velmora_touches_sent()") == sent:
        fail("%s: a press on the room did not reach the game" % lang)
    line = leave_by_the_door(p, press, 1)
    took = int(re.search(r"time=(\d+)", line).group(1))
    if took * 60 < (p.frame() - started - 30) * 100:
        fail("%s: the clock stood still while the hint showed (%d cs)" % (lang, took))
def drag_the_hint_panel(p):
    """On a touch screen a finger drags the hint panel off what the step asks to be touched: the drag shows
    no next step, where the panel was is the room's again, and a tap on the panel is the next step."""
    p.open("?stage=1")
    p.start()
    p.wait_event(r" scene GameScene1$")
    p.frames(6)
    p.tap(*HINT_BUTTON)
    p.wait_event(r" hint stage=1 step=1/2$")
    p.frames(3)
    p.events = []
    p.touch("touchStart", [(1, 160, 380)])
    for y in (350, 300, 250, 200, 150, 100):
        p.touch("touchMove", [(1, 160, y)])
        p.frames(1)
    p.touch("touchEnd", [])
    p.wait_event(r" hint moved$")
    p.frames(3)
    p.shot("hint-dragged-down")
    if any(" step=2/2" in e for e in p.events):
        fail("dragging the hint panel showed the next step")
    sent = p.js("return Module._velmora_touches_sent()")
    p.tap(160, 400)  # where the panel was
    p.frames(2)
    if p.js("return Module._velmora_touches_sent()") == sent:
        fail("where the dragged panel was, a tap does not reach the room")
    p.tap(160, 200)  # on the panel, now low
    p.wait_event(r" hint stage=1 step=2/2$")


# --- the page as an app: size, install, fit, language, offline ----------------------------

MAX_DATA_BYTES = 1200000  # the game's data packs, as the page downloads them
MAX_FIRST_PACK_BYTES = 600000  # what the game needs before "Tap to start"


def check_the_download_size(site):
    packs = [os.path.getsize(os.path.join(site, "data", f)) for f in sorted(os.listdir(os.path.join(site, "data")))
             if f.endswith(".pack")]
    first = os.path.getsize(os.path.join(site, "data", "first.pack"))
    if sum(packs) > MAX_DATA_BYTES:
        fail("the data packs are %d bytes, more than %d" % (sum(packs), MAX_DATA_BYTES))
    if first > MAX_FIRST_PACK_BYTES:
        fail("the first pack is %d bytes, more than %d" % (first, MAX_FIRST_PACK_BYTES))
    return sum(packs), first


def page_files(p):
    """The page's table of files: every path it asks for and its hash."""
    return p.js("return JSON.parse(document.getElementById('velmora-files').textContent)")


def wait_offline_ready(p, started=True):
    """The service worker controls the page, and every file offline play needs is kept: the packs, the
    code, the hints of its language, the manifest and the icons, and the page (a started page keeps them)."""
    p.until(lambda: p.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 30,
            "the service worker to take the page")
    if started:
        p.until(lambda: p.js("return !!Module.velmoraKept"), 120, "the page to keep its files for offline play")
    missing = p.d.execute_async_script("""
        var done = arguments[arguments.length - 1], files = arguments[0];
        caches.open("velmora-files").then(function (c) {
          var lang = document.documentElement.lang === "ja" ? "ja" : "en";
          var want = Object.keys(files.hash).filter(function (f) {
            return f.indexOf("walkthrough/img/") !== 0 || files.hints.pictures[lang].indexOf(f) >= 0;  // its language's
          }).map(function (f) { return new URL(f + "?v=" + files.hash[f], location.href).href; });
          want.push(new URL("index.html", location.href).href);
          return Promise.all(want.map(function (u) { return c.match(u).then(function (r) { return r ? "" : u; }); }));
        }).then(function (m) { done(m.filter(Boolean).join(", ")); }).catch(function (e) { done(String(e)); });""",
        page_files(p))
    if missing:
        fail("the offline copy is incomplete: " + missing)


def check_first_visit(p, site):
    """A fresh browser: every file crosses the network once (the worker keeps what the page fetched), and the
    page is kept for offline play with its hints."""
    site.take()
    p.open()
    p.start()
    wait_offline_ready(p)
    sent = site.take()
    total = sum(n for _, n, _ in sent)
    distinct = {}
    for path, n, status in sent:
        if status == 200:
            distinct[path] = max(distinct.get(path, 0), n)
    twice = sorted(path for path in distinct if sum(1 for q, n, st in sent if q == path and st == 200) > 1)
    if total > 1.1 * sum(distinct.values()):
        fail("the first visit moved %d bytes for %d bytes of distinct files; fetched more than once: %s"
             % (total, sum(distinct.values()), twice))
    return total, sum(distinct.values()), len(distinct)


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")


def lay_out(build, out, assets=None):
    """The served folder as the build lays it out, from these assets."""
    import subprocess
    cmd = [sys.executable, os.path.join(ROOT, "tools", "web_site.py"), "--build", build, "--out", out]
    if assets:
        cmd += ["--assets", assets]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return out


def check_same_name_when_unchanged(build, site, scratch):
    """A second layout of the same files is the same build, byte for byte: nothing would be fetched again."""
    again = lay_out(build, os.path.join(scratch, "again"))
    for f in ("index.html", "sw.js", "manifest.webmanifest"):
        with open(os.path.join(site, f), "rb") as a, open(os.path.join(again, f), "rb") as b:
            if a.read() != b.read():
                fail("a layout of unchanged files changed %s" % f)
    return re.search(r'name="velmora-build" content="([^"]+)"', open(os.path.join(again, "index.html")).read()).group(1)


def fetched(sent):
    return sorted({path for path, _, status in sent if status == 200})


def check_an_update_arrives(p, served, build, scratch):
    """A rebuild where one room's picture changed: one reload shows it, and only the page and the pack
    holding the picture cross the network. Then a rebuild where only the hint steps changed: the next
    start has the new steps. The original build is served again afterwards."""
    original = served.root
    assets = os.path.join(scratch, "assets")
    shutil.copytree(os.path.join(ROOT, "assets"), assets)
    with open(os.path.join(assets, "d5_0.png"), "rb") as f:
        new_picture = f.read()
    with open(os.path.join(assets, "d6_0.png"), "wb") as f:
        f.write(new_picture)
    served.root = lay_out(build, os.path.join(scratch, "picture"), assets)
    served.take()
    p.open("?stage=6")
    size = p.js("return Module.FS.stat('/assets/d6_0.png').size")
    if size != len(new_picture):
        fail("after one reload stage 6's changed picture is %d bytes, not the new %d" % (size, len(new_picture)))
    p.start()
    p.wait_event(r" scene GameScene6$")
    p.frames(6)
    p.shot("update-stage06-new-picture", check=False)
    wait_offline_ready(p)
    got = fetched(served.take())
    pack = [f for f in os.listdir(os.path.join(served.root, "data")) if f.endswith(".pack")
            and open(os.path.join(served.root, "data", f), "rb").read() != open(os.path.join(original, "data", f), "rb").read()]
    if [f for f in got if f not in ["/", "/index.html", "/sw.js"] + ["/data/" + f for f in pack]] or \
            ["/data/" + f for f in pack] != [f for f in got if f.startswith("/data/")]:
        fail("the update with one changed picture (in %s) fetched %s" % (pack, got))

    steps = os.path.join(assets, "walkthrough", "steps.txt")
    with open(steps, encoding="utf-8") as f:
        text = f.read()
    with open(steps, "w", encoding="utf-8") as f:
        f.write(text.replace("1\t2\tstage01_2.png\t", "1\t2\tstage01_2.png\tA step the update added. ", 1))
    served.root = lay_out(build, os.path.join(scratch, "steps"), assets)
    served.take()
    p.open("?stage=1")
    p.start()
    p.wait_event(r" scene GameScene1$")
    p.until(lambda: "A step the update added" in (p.js(
        "try { return Module.FS.readFile('/assets/walkthrough/steps.txt', {encoding: 'utf8'}); } catch (e) { return ''; }")
        or ""), 10, "the new hint steps")
    for k in (1, 2):
        p.tap(*HINT_BUTTON)
        p.wait_event(r" hint stage=1 step=%d/2$" % k)
    p.frames(3)
    p.shot("update-hint-new-step", check=False)
    p.tap(*HINT_BUTTON)
    p.wait_event(r" hint closed$")
    wait_offline_ready(p)
    got = fetched(served.take())
    if [f for f in got if f not in ("/", "/index.html", "/sw.js", "/walkthrough/steps.txt")]:
        fail("the update of the hint steps alone fetched %s" % got)
    served.root = original
    p.open()
    p.start()
    wait_offline_ready(p)
    return size


def check_installable(p):
    p.open()
    wait_offline_ready(p, started=False)
    errors = p.cdp("Page.getInstallabilityErrors").get("installabilityErrors", [])
    if errors:
        fail("the page is not installable: %s" % errors)
    icons = p.d.execute_async_script("""
        var done = arguments[arguments.length - 1];
        fetch(document.querySelector("link[rel=manifest]").href).then(function (r) { return r.json(); })
          .then(function (m) {
            var links = Array.prototype.map.call(document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]"),
              function (l) { return {src: l.getAttribute("href"), sizes: l.getAttribute("sizes")}; });
            return Promise.all(m.icons.concat(links, m.screenshots || []).map(function (icon) {
              return new Promise(function (ok) {
                var img = new Image();
                img.onload = function () { ok([icon.src, icon.sizes, img.naturalWidth + "x" + img.naturalHeight]); };
                img.onerror = function () { ok([icon.src, icon.sizes, "error"]); };
                img.src = new URL(icon.src, document.baseURI).href;
              });
            })).then(function (all) { done({manifest: m, icons: all}); });
          }).catch(function (e) { done({error: String(e)}); });""")
    if "error" in icons:
        fail("the manifest did not load: " + icons["error"])
    m = icons["manifest"]
    for field, want in (("display", "standalone"), ("orientation", "portrait"), ("lang", None), ("start_url", None),
                        ("theme_color", None), ("background_color", None), ("short_name", None)):
        if not m.get(field) or (want and m[field] != want):
            fail("the manifest's %s is %r" % (field, m.get(field)))
    if not any("maskable" in i.get("purpose", "") for i in m["icons"]):
        fail("the manifest has no maskable icon")
    for src, sizes, got in icons["icons"]:
        if got == "error" or (sizes and got != sizes):
            fail("icon %s (%s) loads as %s" % (src, sizes, got))
    narrow = [s for s in m.get("screenshots", []) if s.get("form_factor") == "narrow"]
    if not narrow or not re.search("[\u3040-\u30ff]", json.dumps(m.get("description_localized", {}).get("ja", {}),
                                                                   ensure_ascii=False)):
        fail("the manifest has no narrow screenshot or no Japanese description")
    # iOS shows a touch icon's transparent pixels black.
    touch = p.js("return document.querySelector('link[rel=apple-touch-icon]').getAttribute('href')").split("?")[0]
    alpha = check_assets.png_rgba(os.path.join(p.site, touch))[2][3::4]
    if min(alpha) < 255:
        fail("the touch icon %s is not opaque (alpha down to %d)" % (touch, min(alpha)))
    return len(icons["icons"])


def picture_width(path, fit):
    """Width in CSS pixels of the non-black picture across the middle row of a screenshot."""
    img = check_assets.png_rgba(path)
    w, h = img[0], img[1]
    y = h // 2
    lit = [x for x in range(w) if max(pixel(img, x, y)) > 8]
    if not lit:
        return 0
    return (lit[-1] - lit[0] + 1) * fit.css_w / w


def check_the_fit_fills(p, name, design_h):
    p.frames(10)
    p.refit(design_h)
    path = p.shot(name)
    width = picture_width(path, p.fit)
    if width < 0.95 * p.fit.css_w:
        fail("%s: the picture is %.0f of %.0f CSS pixels wide (under 95 %%)" % (name, width, p.fit.css_w))
    return width / p.fit.css_w


def play_stage_one_turned_upright(p):
    """Started sideways on a phone (the turn notice shows), turned upright: the picture fills the width and
    taps land where they are drawn."""
    landscape = dict(PHONE, width=PHONE["height"], height=PHONE["width"])
    p.cdp("Emulation.setDeviceMetricsOverride", screenOrientation={"type": "landscapePrimary", "angle": 90},
          **landscape)
    p.open("?stage=1")
    p.start()
    p.wait_event(r" scene GameScene1$")
    p.frames(6)
    if not p.js("return document.getElementById('turn').classList.contains('shown')"):
        fail("sideways on a phone there is no notice asking to turn it")
    design_h = p.js("return Module._velmora_design_height()")
    p.shot("sideways-stage01", check=False)
    p.cdp("Emulation.setDeviceMetricsOverride", screenOrientation={"type": "portraitPrimary", "angle": 0}, **PHONE)
    filled = check_the_fit_fills(p, "turned-upright-stage01", design_h)
    if p.js("return document.getElementById('turn').classList.contains('shown')"):
        fail("upright, the turn notice still shows")
    p.tap(220, 330)  # the switch, through the new fit
    p.frames(2)
    leave_by_the_door(p, p.tap, 1)
    return filled


def resize_a_desktop_window(p):
    p.cdp("Emulation.clearDeviceMetricsOverride")
    p.touch_screen(False)
    p.d.set_window_size(1280, 800)
    p.open("?stage=1")
    p.cdp("Input.dispatchMouseEvent", type="mousePressed", button="left", x=300, y=300, clickCount=1)
    p.cdp("Input.dispatchMouseEvent", type="mouseReleased", button="left", x=300, y=300, clickCount=1)
    p.wait_event(r" scene GameScene1$")
    design_h = p.js("return Module._velmora_design_height()")
    # The window's frame aside, the page gets 700 x 1000 CSS pixels.
    dw, dh = p.js("return [outerWidth - innerWidth, outerHeight - innerHeight]")
    p.d.set_window_size(700 + dw, 1000 + dh)
    p.until(lambda: p.js("return innerWidth") < 800, 5, "the window to shrink")
    filled = check_the_fit_fills(p, "desktop-resized-stage01", design_h)
    click(p, "left", 220, 330)
    p.frames(2)
    leave_by_the_door(p, functools.partial(click, p, "left"), 1)
    return filled


def open_from_the_title(p, x, y, page):
    """Taps a title button that opens a page; returns the opened tab's address (the tab is closed)."""
    first = p.d.current_window_handle
    before = set(p.d.window_handles)
    p.tap(x, y)
    p.until(lambda: len(set(p.d.window_handles) - before) == 1, 10, "a tab for " + page)
    tab = (set(p.d.window_handles) - before).pop()
    p.d.switch_to.window(tab)
    p.until(lambda: page in p.d.current_url and p.js("return document.readyState") == "complete", 10,
            page + " to load (at %s)" % p.d.current_url)
    url = p.d.current_url
    lang = p.js("return document.documentElement.lang")
    p.d.close()
    p.d.switch_to.window(first)
    return url, lang


def check_japanese_page(p, shots):
    p.open("?lang=ja")
    if p.js("return document.documentElement.lang") != "ja":
        fail("with ?lang=ja the page's lang is %r" % p.js("return document.documentElement.lang"))
    status = p.js("return document.getElementById('status').textContent + document.getElementById('hint').textContent")
    if not re.search("[\u3040-\u30ff]", status) or re.search("[A-Za-z]{4}", status):
        fail("with ?lang=ja the veil reads %r" % status)
    p.shot("standalone-ja-veil", check=False)
    p.start()
    p.wait_event(r" scene TitleScene$")
    p.frames(20)
    p.shot("standalone-ja-title")
    walkthrough, _ = open_from_the_title(p, 80, 93, "/walkthrough/ja/")  # walkt.png at (7, 68)
    p.frames(5)
    more, more_lang = open_from_the_title(p, 240, 93, "/moregames/index.html")  # othergamejp.png at (167, 68)
    if more_lang != "ja":
        fail("other games, opened from the Japanese title, is lang=%r" % more_lang)
    p.frames(5)
    p.take_events()
    notices = [e for e in p.events if " notice " in e]
    if notices:
        fail("an opened page was reported as a failure: %s" % notices)
    if sum(1 for e in p.events if e.endswith("host launchUrl")) != 1 or \
            not any(e.endswith("host showGameFeat") for e in p.events):
        fail("the title's buttons did not reach the host: %s" % p.events[-10:])
    return walkthrough, more


def check_a_blocked_page_is_told(p):
    """On the Japanese title, a pop-up blocker's refusal gives the notice in Japanese, wrapped to fit."""
    p.take_events()
    p.events = []
    p.js("window.open = function () { return null; }")
    p.tap(80, 93)
    line = p.wait_event(r" notice ")
    if "開けません" not in line:
        fail("a blocked page gives the notice %r" % line)
    p.frames(3)
    p.shot("blocked-walkthrough-ja")
    # The refusal is logged on purpose; anything else in the console is not.
    other = [e.get("message", "") for e in browser_log(p, "browser")
             if e.get("level") in ("WARNING", "SEVERE") and "cannot open" not in e.get("message", "")]
    if other:
        fail("the console has errors or warnings:\n  " + "\n  ".join(other[:20]))
    return line.split(" notice ", 1)[1]


def check_english_standalone(p):
    p.open("?lang=en")
    p.shot("standalone-en-veil", check=False)
    if p.js("return !!window.Module.velmoraAudio"):
        fail("an audio context was made before the veil's tap")
    p.start()
    p.until(lambda: p.js("return !!Module.velmoraAudio && Module.velmoraAudio().state == 'running'"), 2,
            "the audio context to run after the veil's tap (it is %s)"
            % p.js("return Module.velmoraAudio ? Module.velmoraAudio().state : 'not made'"))
    p.wait_event(r" scene TitleScene$")
    p.frames(20)
    check_the_status_bar(p, p.shot("standalone-en-title"))
    check_the_first_effect_is_heard(p)


def check_the_status_bar(p, path):
    """An installed app's status bar takes the theme colour: that of the top bar under it."""
    img = check_assets.png_rgba(path)
    top = p.fit.design_box_css()[1] * img[0] / p.fit.css_w
    if top <= 4:
        return
    bar = pixel(img, int(img[0] / 2), int(top / 2))
    theme = p.js("return document.querySelector('meta[name=\"theme-color\"]').content")
    got = [int(theme[i:i + 2], 16) for i in (1, 3, 5)]
    if max(abs(a - b) for a, b in zip(got, bar[:3])) > 8:
        fail("the theme colour %s is not the top bar's %s" % (theme, bar[:3]))


def check_the_first_effect_is_heard(p):
    """The title's tap sounds its click: into the running context, whose clock moves."""
    p.tap(150, 250)
    first = p.wait_event(r" sound ")
    if not first.endswith(" heard"):
        fail("the first effect played into a silent context: %s" % first)
    t0 = p.js("return Module.velmoraAudio().time")
    time.sleep(0.3)
    if p.js("return Module.velmoraAudio().time") <= t0:
        fail("the audio context's clock does not run")
    p.wait_event(r" scene SelectStageScene$")


# --- the store shared by every tab, and a store the browser refuses -----------------------

def saved_text(p):
    return p.js("try { return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'}); }"
                " catch (e) { return ''; }")


def best_in(text, stage):
    m = re.search(r"^scrd%d (\d+)$" % stage, text, re.M)
    return int(m.group(1)) if m else 0


def clear_stage_one(p, wait_frames=0):
    p.wait_event(r" scene GameScene1$")
    p.frames(6 + wait_frames)
    p.tap(220, 330)
    p.frames(2)
    return leave_by_the_door(p, p.tap, 1)


def points_and_best(line):
    return int(re.search(r"points=(\d+)", line).group(1)), re.search(r"best=(\w+)", line).group(1)


def check_two_tabs_share_one_store(p, base):
    """Two windows of one profile on an empty store. Tab B is a browser without BroadcastChannel, so it
    learns of A's clear only when it saves: its worse clear of stage 1 must not replace A's, and A, back
    from the background, reads B's stage 6."""
    a = p.d.current_window_handle  # the first window, whose tabs hide one another
    p.open_at(base, "?stage=1")
    p.start()
    p.wait_event(r" scene GameScene1$")
    a_events = p.events
    p.d.switch_to.new_window("window")
    b = p.d.current_window_handle
    p.cdp("Page.addScriptToEvaluateOnNewDocument", source="delete window.BroadcastChannel;")
    p.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
    p.touch_screen(True)
    p.open_at(base, "?stage=1")
    p.start()
    b_events = p.events
    p.d.switch_to.window(a)
    p.events = a_events
    p.refit()
    a_points, _ = points_and_best(clear_stage_one(p))
    wait_saved(p)
    p.d.switch_to.window(b)
    p.events = b_events
    p.refit()
    b_points, _ = points_and_best(clear_stage_one(p, wait_frames=120))
    p.until(lambda: best_in(saved_text(p), 1) == max(a_points, b_points), 10,
            "tab B's save to merge in A's stage 1 (%d; B's was %d)" % (a_points, b_points))
    p.open_at(base, "?stage=6")
    p.start()
    p.wait_event(r" scene GameScene6$")
    p.frames(6)
    p.motion(0.96, 0, -0.28)
    p.frames(70)
    p.motion(0, 0, -1)
    p.frames(2)
    b6, _ = points_and_best(leave_by_the_door(p, p.tap, 6))
    wait_saved(p)
    p.d.close()
    p.d.switch_to.window(a)  # A to the background (a tab over it) and back: it reads B's stage 6
    p.d.switch_to.new_window("tab")
    time.sleep(0.3)
    p.d.close()
    p.d.switch_to.window(a)
    p.until(lambda: best_in(saved_text(p), 6) == b6, 10, "tab A, back in front, to read tab B's stage 6")
    p.d.switch_to.new_window("tab")
    p.open_at(base, "")
    kept = saved_text(p)
    p.d.close()
    p.d.switch_to.window(a)
    for stage, want in ((1, max(a_points, b_points)), (6, b6)):
        if best_in(kept, stage) != want:
            fail("two tabs: stage %d's best should be %d; a third tab reads:\n%s" % (stage, want, kept))
    return a_points, b_points, b6


def check_a_refused_store(p, base):
    """The browser keeps nothing for the site (its quota at 16 bytes): the clear is unsaved and the player is
    told; once the browser keeps data again, the game saves by itself and then saves the next clear."""
    origin = base.rstrip("/")
    p.cdp("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=16)
    p.open_at(base, "?stage=1")
    p.start()
    points, best = points_and_best(clear_stage_one(p))
    if best != "unsaved":
        fail("a clear the browser refused to keep logs best=%s" % best)
    notice = p.wait_event(r" notice (?!.*(Tilt|「傾き」))")
    if "could not be saved" not in notice:
        fail("a refused save gives the notice %r" % notice)
    p.frames(5)
    p.shot("refused-store-stage01-clear")
    p.cdp("Storage.overrideQuotaForOrigin", origin=origin)
    p.until(lambda: p.js("return Module.velmoraSaves") > 0, 15, "the store to be saved once the browser lets it")
    p.open_at(base, "?stage=1")
    if best_in(saved_text(p), 1) != points:
        fail("after the quota was lifted the unsaved %d is not kept: %r" % (points, saved_text(p)))
    p.start()
    again, best = points_and_best(clear_stage_one(p))
    if best == "unsaved":
        fail("after the quota was lifted a clear is still unsaved")
    if best == "new":
        wait_saved(p)
    p.open_at(base, "")
    if best_in(saved_text(p), 1) != max(points, again):
        fail("the second clear's best is not kept: %r" % saved_text(p))
    return points, again


# --- share, the back key at the start of the history, a stage that does not exist ----------

SHARE_BUTTON = (160, 487)  # the title's share button (sharebt.png at 93, 467)


def check_sharing(p):
    """On the title: a refused clipboard gives the failure notice; a browser with a share sheet gets the
    text and the game's address, and no notice claims a copy."""
    p.open("?lang=en")
    p.start()
    p.wait_event(r" scene TitleScene$")
    p.frames(20)
    origin = p.base.rstrip("/")
    p.cdp("Browser.setPermission", origin=origin, permission={"name": "clipboard-write"}, setting="denied")
    p.events = []
    p.tap(*SHARE_BUTTON)
    line = p.wait_event(r" notice ")
    if "Could not copy" not in line:
        fail("a refused clipboard gives the notice %r" % line)
    p.cdp("Browser.resetPermissions")
    p.js("window.velmoraShared = null; navigator.share = function (d) { window.velmoraShared = d;"
         " return Promise.resolve(); };")
    p.frames(200)  # the first notice goes
    p.events = []
    p.tap(*SHARE_BUTTON)
    p.until(lambda: p.js("return window.velmoraShared"), 5, "the share sheet")
    shared = p.js("return window.velmoraShared")
    if not shared.get("url", "").startswith(p.base) or "Reverin" not in shared.get("text", ""):
        fail("the share sheet got %r" % shared)
    p.frames(10)
    p.take_events()
    if any(" notice " in e for e in p.events):
        fail("a share through the system's sheet was told as %s" % [e for e in p.events if " notice " in e])
    return line.split(" notice ", 1)[1], shared["url"]


def check_back_at_the_start_of_the_history(p, standalone):
    """The game as the first page of its window (an installed app starts so): back twice on the title asks
    once, and the second back is left to the browser; a plain tab, which cannot leave, says nothing at all."""
    first = p.d.current_window_handle
    before = set(p.d.window_handles)
    p.cdp("Target.createTarget", url=p.base + "index.html?lang=en")
    p.until(lambda: len(set(p.d.window_handles) - before) == 1, 10, "the new window")
    p.d.switch_to.window((set(p.d.window_handles) - before).pop())
    p.open_loaded()
    if standalone:  # as iOS tells a page started from the home screen (this Chromium emulates no display-mode)
        p.js("Object.defineProperty(navigator, 'standalone', {value: true});")
    if p.js("return history.length") != 1:
        fail("the new window's history is %d long" % p.js("return history.length"))
    press(p, "Enter", 13, down="keyDown")
    p.wait_event(r" scene TitleScene$")
    p.frames(20)
    p.events = []
    p.js("history.back()")
    p.wait_event(r"command ExitAd$")
    time.sleep(0.5)
    p.js("history.back()")
    time.sleep(0.6)
    p.frames(5)
    p.take_events()
    asked = [e for e in p.events if "notice " in e]
    want = 1 if standalone else 0
    # After the question the second back is the browser's own (it closes an installed app): the game never hears it.
    backs = [e for e in p.events if e.endswith("command ExitAd")]
    if standalone and len(backs) != 1:
        fail("standalone: the second back after the quit question reached the game: %s" % backs)
    if len(asked) != want:
        fail("%s: back twice at the start of the history gave the notices %s"
             % ("standalone" if standalone else "a tab", asked))
    if standalone:
        p.until(lambda: p.js("return !!(history.state && history.state.velmora)"), 5,
                "the back guard to come back after the quit question")
    p.d.close()
    p.d.switch_to.window(first)
    return asked


def press_element(p, selector):
    x, y = p.js("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                " return [r.left + r.width / 2, r.top + r.height / 2]", selector)
    p.tap_css(x, y)


def tilt_pad(p, *keys):
    """Opens the page's tilt pad, presses its keys (as the number keys: 6 right edge down, 5 flat, 0 face
    down or up) and closes it again."""
    press_element(p, "#tilt-toggle")
    for k in keys:
        press_element(p, "#tilt-pad button[data-key='%d']" % k)
        p.frames(2)
    press_element(p, "#tilt-toggle")


def check_play_without_motion(p):
    """A phone that refuses the page its motion sensor: a notice says so in the game's language, and the
    on-screen tilt pad clears the tilt stage 6 and the face-down stage 40."""
    p.cdp("Browser.setPermission", origin=p.base.rstrip("/"), permission={"name": "accelerometer"}, setting="denied")
    try:
        for lang, stage, play, sure in (("ja", 6, lambda: tilt_pad(p, 6), lambda: p.frames(70)),
                                        ("en", 40, lambda: tilt_pad(p, 0), lambda: p.frames(110))):
            p.open("?stage=%d&lang=%s" % (stage, lang))
            p.start()
            p.wait_event(r" scene GameScene%d$" % stage)
            p.until(lambda: p.js("return document.getElementById('tilt').classList.contains('shown')"), 5,
                    "the tilt pad to be offered")
            note = p.wait_event(r" notice ").split(" notice ", 1)[1]
            if (lang == "ja") != bool(re.search("[\u3040-\u30ff]", note)) or not note:
                fail("%s: the no-motion notice reads %r" % (lang, note))
            p.frames(6)
            play()
            sure()
            p.shot("tilt-pad-stage%02d" % stage)
            tilt_pad(p, 5 if stage == 6 else 0)
            p.frames(2)
            leave_by_the_door(p, p.tap, stage)
            if p.js("return document.getElementById('tilt').classList.contains('open')"):
                fail("the tilt pad stays open")
    finally:
        p.cdp("Browser.resetPermissions")
    return note


STAGES_THAT_ARE_NONE = ("52", "2147483647", "0", "-1", "6x", "%1B%5B31m")


def check_stages_that_are_none(p):
    """An address asking for a stage that does not exist says so on the veil and starts at the title."""
    said = None
    for asked in STAGES_THAT_ARE_NONE:
        p.open("?stage=" + asked)
        said = p.js("return document.getElementById('problem').textContent")
        if "1 to 50" not in said or "\x1b" in said:
            fail("?stage=%s: the veil says %r" % (asked, said))
    p.open("?stage=52")
    p.shot("stage-52-veil", check=False)
    p.start()
    p.wait_event(r" scene TitleScene$")
    p.frames(10)
    p.shot("stage-52-title")
    return said


def check_offline_second_visit(p, server, best):
    """The server is gone: the kept copy starts, keeps the earlier best and clears stage 1 again."""
    server.shutdown()
    server.server_close()
    p.open("?stage=1")
    saved = p.js("try { return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'}); }"
                 " catch (e) { return null; }")
    m = re.search(r"^scrd1 (\d+)$", saved or "", re.M)
    if not m or int(m.group(1)) != best:
        fail("offline, stage 1's best %d is not kept; the store holds:\n%s" % (best, saved))
    p.start()
    p.wait_event(r" scene GameScene1$")
    p.frames(6)
    p.shot("offline-stage01")
    p.tap(220, 330)
    p.frames(2)
    line = leave_by_the_door(p, p.tap, 1)
    points = int(re.search(r"points=(\d+)", line).group(1))
    if points > best:
        wait_saved(p)
    saved = p.js("return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'})")
    kept = int(re.search(r"^scrd1 (\d+)$", saved, re.M).group(1))
    if kept != max(best, points):
        fail("offline, after a clear with %d the best is %d (was %d)" % (points, kept, best))
    # A hint never opened online: its steps and picture were kept after the first start.
    p.open("?stage=12")
    p.start()
    p.wait_event(r" scene GameScene12$")
    p.frames(6)
    p.tap(*HINT_BUTTON)
    p.wait_event(r" hint stage=12 step=1/")
    p.until(lambda: p.js("return Module.FS.analyzePath('/assets/walkthrough/img/stage12_1.png').exists"), 10,
            "offline, the picture of a hint never opened online")
    p.frames(3)
    p.shot("offline-hint-stage12")
    return points


def browser_log(p, kind):
    try:
        return p.d.get_log(kind)
    except Exception:  # a driver without that log
        return []


def check_console_and_requests(p, base, requests):
    """Every request went to our server; the console had nothing to warn about."""
    for entry in browser_log(p, "performance"):
        try:
            msg = json.loads(entry["message"])["message"]
        except (KeyError, ValueError):
            continue
        if msg.get("method") == "Network.requestWillBeSent":
            requests.add(msg["params"]["request"]["url"])
    # The browser's own pages (chrome://, a new tab) are not the network.
    outside = sorted(u for u in requests if re.match(r"(https?|wss?|ftp):", u) and not u.startswith(base))
    if outside:
        fail("requests left 127.0.0.1: %s" % outside[:10])
    noisy = [e.get("message", "") for e in browser_log(p, "browser") if e.get("level") in ("WARNING", "SEVERE")]
    if noisy:
        fail("the console has errors or warnings:\n  " + "\n  ".join(noisy[:20]))


def wait_saved(p):
    p.until(lambda: p.js("return Module.velmoraSaves") > 0, 10, "the store to reach IndexedDB")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build, out = sys.argv[1], sys.argv[2]
    site = os.path.join(build, "site")  # the served folder
    for f in ("index.html", "velmora.js", "velmora.wasm", "data/first.pack", "sw.js"):
        if not os.path.isfile(os.path.join(site, f)):
            fail("%s is not built in %s" % (f, site))
    print("web_e2e: the game's data is %d bytes, %d of them in the first pack" % check_the_download_size(site))
    chromium = shutil.which("chromium")
    driver_bin = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("web_e2e: SKIPPED: python3-selenium is not installed")
        return SKIP
    if not chromium or not os.path.exists(driver_bin):
        print("web_e2e: SKIPPED: chromium and chromium-driver are not installed")
        return SKIP
    os.makedirs(out, exist_ok=True)
    server, served = site_server.serve(site, int(os.environ.get("VELMORA_WEB_PORT", "0")))
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="velmora-chromium-")
    opts = webdriver.ChromeOptions()
    opts.binary_location = chromium
    for a in ("--headless=new", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--no-first-run", "--user-data-dir=" + profile, "--window-size=390,844",
              "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
              "--disable-renderer-backgrounding",
              "--disable-background-timer-throttling"):
        opts.add_argument(a)
    if os.geteuid() == 0:
        opts.add_argument("--no-sandbox")
    opts.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_bin), options=opts)
    try:
        driver.set_script_timeout(30)
        p = Page(driver, base, out)
        p.site = site
        requests = set()
        p.cdp("Network.enable")
        # The installed app's look: no browser frame, a 3x phone.
        p.cdp("Emulation.setDeviceMetricsOverride", **dict(PHONE, deviceScaleFactor=3))
        p.touch_screen(True)
        try:
            p.cdp("Emulation.setEmulatedMedia", features=[{"name": "display-mode", "value": "standalone"}])
        except Exception:
            print("web_e2e: this Chromium cannot emulate display-mode; the shots are of the plain page")
        print("web_e2e: first visit: %d bytes moved for %d bytes in %d distinct files" % check_first_visit(p, served))
        scratch = tempfile.mkdtemp(prefix="velmora-web-")
        try:
            print("web_e2e: a second layout of the same files is build %s again"
                  % check_same_name_when_unchanged(build, site, scratch))
            check_an_update_arrives(p, served, build, scratch)
            print("web_e2e: updates: a changed picture shows after one reload, fetching only its pack; "
                  "changed hint steps show at the next start")
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        print("web_e2e: installable, %d icons load" % check_installable(p))
        check_english_standalone(p)
        walkthrough, more = check_japanese_page(p, out)
        print("web_e2e: ?lang=ja: the walkthrough opens %s, other games %s" % (walkthrough, more))
        print("web_e2e: a blocked pop-up is told: %s" % check_a_blocked_page_is_told(p))
        p.cdp("Emulation.setEmulatedMedia", features=[])
        p.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
        cleared = {}
        for stage, play in ((1, play_stage_one_from_the_title), (6, play_stage_six_by_tilting),
                            (12, play_stage_twelve_with_two_fingers)):
            print("web_e2e: stage %d" % stage)
            line = play(p)
            cleared[stage] = int(re.search(r"points=(\d+)", line).group(1))
            p.frames(40)
            p.shot("stage%02d-clear" % stage)
            wait_saved(p)

        print("web_e2e: reload")
        p.open()
        saved = p.js("try { return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'}); }"
                     " catch (e) { return null; }")
        if saved is None:
            fail("after the reload there is no store in IndexedDB")
        for stage, points in cleared.items():
            m = re.search(r"^scrd%d (\d+)$" % stage, saved, re.M)
            if not m or int(m.group(1)) != points:
                fail("stage %d's best %d is not kept after the reload; the store holds:\n%s" % (stage, points, saved))
        walk_to_the_stage_select(p, "select-after-reload")
        # The back key: Escape on the stage select goes home, the browser's back
        # on the title asks the host about leaving.
        p.d.find_element("css selector", "body").send_keys("\ue00c")
        p.wait_event(r"fade 0\.2 TitleScene$")
        p.frames(20)
        p.js("history.back()")
        p.wait_event(r"command ExitAd$")
        print("web_e2e: share: a refused clipboard says %r; the share sheet gets %s" % check_sharing(p))
        print("web_e2e: back twice as an installed app's first page: %s; in a plain tab: no notice"
              % check_back_at_the_start_of_the_history(p, True))
        check_back_at_the_start_of_the_history(p, False)
        print("web_e2e: no such stage: %r" % check_stages_that_are_none(p))
        print("web_e2e: no motion sensor: %r; the tilt pad cleared stages 6 and 40" % check_play_without_motion(p))
        print("web_e2e: the hint button, touched")
        hints_by_the_button(p, "en", p.tap)
        drag_the_hint_panel(p)
        print("web_e2e: sideways, then upright: the picture fills %.0f %% of the width"
              % (100 * play_stage_one_turned_upright(p)))
        check_console_and_requests(p, base, requests)
        print("web_e2e: no touch screen: mouse, pinned finger and arrow keys")
        p.cdp("Emulation.clearDeviceMetricsOverride")
        p.touch_screen(False)
        p.d.set_window_size(800, 640)
        play_stage_twelve_with_a_pinned_finger(p)
        play_stage_six_with_the_arrow_keys(p)
        play_stage_six_with_the_number_keys(p)
        print("web_e2e: the hint button, clicked, in Japanese")
        hints_by_the_button(p, "ja", functools.partial(click, p, "left"))
        print("web_e2e: a desktop window resized to 700x1000: the picture fills %.0f %% of the width"
              % (100 * resize_a_desktop_window(p)))
        check_console_and_requests(p, base, requests)
        print("web_e2e: %d requests, all to 127.0.0.1; no console warning" % len(requests))
        p.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
        p.touch_screen(True)
        best = int(re.search(r"^scrd1 (\d+)$", p.js(
            "return Module.FS.readFile('/save/velmora-store.txt', {encoding: 'utf8'})"), re.M).group(1))
        points = check_offline_second_visit(p, server, best)
        print("web_e2e: offline: started from the kept copy, cleared stage 1 with %d, best %d kept"
              % (points, max(best, points)))
        # Each on an origin of its own: an empty store.
        second, _ = site_server.serve(site)
        print("web_e2e: two tabs on one store: A cleared stage 1 with %d, B with %d and stage 6 with %d; "
              "the better bests kept" % check_two_tabs_share_one_store(
                  p, "http://127.0.0.1:%d/" % second.server_address[1]))
        third, _ = site_server.serve(site)
        print("web_e2e: a refused store: unsaved %d, told, kept once the browser let it; then %d" %
              check_a_refused_store(p, "http://127.0.0.1:%d/" % third.server_address[1]))
        for extra in (second, third):
            extra.shutdown()
            extra.server_close()
        p.cdp("Emulation.clearDeviceMetricsOverride")
        p.touch_screen(False)
        settings_in_the_page(p)
        print("web_e2e: settings: sound off and 日本語 kept, 日本語 starts again at the title, reset asks and empties")
        print("web_e2e: cleared %s, kept after a reload" % ", ".join(
            "stage %d with %d" % (s, v) for s, v in cleared.items()))
        print("web_e2e: screenshots in " + out)
    finally:
        try:
            for entry in driver.get_log("browser"):
                if entry.get("level") in ("SEVERE",):
                    print("browser: " + entry.get("message", ""))
        except Exception:
            pass
        driver.quit()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
