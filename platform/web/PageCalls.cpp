#include "PageCalls.h"

#include <emscripten.h>

EM_JS(void, js_sync_store, (), { if (Module.velmoraSyncStore) Module.velmoraSyncStore(); });

// The system's share sheet where the browser has one, else the clipboard;
// the outcome comes back later through velmora_shared.
EM_JS(void, js_share, (const char* text), {
    if (Module.velmoraShare) Module.velmoraShare(UTF8ToString(text));
    else _velmora_shared(0);
});

// The game sounds from the veil's tap: the context is made (or resumed)
// inside that gesture, as every browser asks. The page's tests read its state.
EM_JS(void, js_resume_audio, (), {
    var ctx = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (ctx && ctx.state !== "running") ctx.resume().catch(function () {});
    Module.velmoraAudio = function () {
        var c = (typeof AL !== "undefined" && AL.currentCtx) ? AL.currentCtx : null;
        if (!c) return { state: "none", time: 0, playing: 0 };
        var playing = 0;
        for (var id in c.sources) if (c.sources[id].state === 0x1012) playing++;  // AL_PLAYING
        return { state: c.audioCtx.state, time: c.audioCtx.currentTime, playing: playing };
    };
});

// The page's calls into the game that carry text.
EM_JS(void, js_install_page_calls, (), {
    function withText(text, call) {
        var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
        stringToUTF8(text, p, n);
        try { return call(p); } finally { _free(p); }
    }
    Module.velmoraStoreKept = function (ok, why) {
        withText(String(why), function (p) { _velmora_store_kept(ok ? 1 : 0, p); });
    };
    Module.velmoraMergeStore = function (text) {
        return withText(String(text), function (p) { return _velmora_merge_store(p); });
    };
    Module.velmoraNotice = function (text) {
        withText(String(text), function (p) { _velmora_notice(p); });
    };
});

EM_JS(int, js_audio_running, (), {
    return (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "running") ? 1 : 0;
});

// The installed app's status bar takes the page's theme colour.
EM_JS(void, js_theme_color, (int r, int g, int b), {
    var meta = document.querySelector('meta[name="theme-color"]');
    if (!meta) return;
    var hex = function (v) { return (v < 16 ? "0" : "") + v.toString(16); };
    meta.content = "#" + hex(r) + hex(g) + hex(b);
});

EM_JS(void, js_quit_asked, (), { if (Module.velmoraQuitAsked) Module.velmoraQuitAsked(); });
EM_JS(int, js_can_leave, (), { return Module.velmoraCanLeave ? (Module.velmoraCanLeave() ? 1 : 0) : 1; });

// With "noopener" window.open always answers null, opened or not: the page
// opens plainly and is then cut loose from ours. Null is a real block.
EM_JS(int, js_open_url, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;
    try { opened.opener = null; } catch (e) {}
    return 1;
});

EM_JS(void, js_show_dialog, (const char* title, const char* message), {
    if (Module.velmoraDialog) Module.velmoraDialog(UTF8ToString(title), UTF8ToString(message));
});

EM_JS(void, js_leave_page, (), { if (Module.velmoraLeave) Module.velmoraLeave(); });

// Where a file beside the game is fetched from: the page names each by its
// hash (NAME?v=HASH), which its service worker keeps for offline play. A
// fresh copy the caller frees.
EM_JS(char*, js_asset_url, (const char* name), {
    var v = UTF8ToString(name);
    if (Module.velmoraAssetUrl) v = Module.velmoraAssetUrl(v);
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// Text settings from the page's address (?stage=6&lang=ja&motion=inverted); a
// fresh copy the caller frees.
EM_JS(char*, js_setting, (const char* name), {
    var v = (Module.velmoraSettings || {})[UTF8ToString(name)];
    if (v === undefined || v === null) v = "";
    v = String(v);
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// The game is told whenever the canvas' size in pixels may have changed (the
// window resized or turned, the page zoomed, the window moved to a screen of
// another pixel ratio), so that its frames need not measure the canvas, which
// costs a layout of the page each time. A window's resize comes before the
// next frame; the canvas' own change and the ratio's catch the rest.
EM_JS(void, js_watch_canvas_size, (), {
    var told = function () { _velmora_canvas_resized(); };
    window.addEventListener("resize", told);
    if (typeof ResizeObserver === "function") new ResizeObserver(told).observe(Module.canvas);
    (function watchRatio() {
        if (!window.matchMedia) return;
        var q = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
        var changed = function () { told(); watchRatio(); };
        if (q.addEventListener) q.addEventListener("change", changed, { once: true });
        else if (q.addListener) q.addListener(function once() { q.removeListener(once); changed(); });
    })();
});
