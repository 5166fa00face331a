// The game in a browser page: WebGL (the same GLES2 renderer), the page's
// touch, mouse, keyboard and device-motion events through emscripten's html5
// API, sound through OpenAL on Web Audio, and the store as a text file in
// IndexedDB. The page (shell.html) mounts the save folder and loads it before
// main() runs, shows the tap-to-start veil and calls velmora_start() after it.
#include <emscripten.h>

#include <string>

#include "WebApp.h"

using web::WebApp;

namespace {

WebApp* g_app = nullptr;

void frameCallback() { g_app->frame(); }

}  // namespace

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_start() {
    if (g_app) g_app->wake();
    if (g_app) g_app->start();
}

// The canvas' size may have changed (js_watch_canvas_size).
EMSCRIPTEN_KEEPALIVE void velmora_canvas_resized() {
    if (g_app) g_app->canvasResized();
}

// The browser's back gesture or button.
EMSCRIPTEN_KEEPALIVE void velmora_back() {
    if (g_app) g_app->wake();
    if (g_app) g_app->back();
}

// The page is being left: what is written goes to IndexedDB now.
EMSCRIPTEN_KEEPALIVE void velmora_flush() {
    if (g_app) g_app->flush();
}

// The page's copy of the store to IndexedDB: 1 when it was kept, else 0 and why.
EMSCRIPTEN_KEEPALIVE void velmora_store_kept(int ok, const char* why) {
    if (g_app) g_app->store().durableResult(ok != 0, why ? why : "");
}

// The store's text as IndexedDB holds it now (another tab may have saved):
// merged in, the better best winning. 1 when that changed what this tab has.
EMSCRIPTEN_KEEPALIVE int velmora_merge_store(const char* text) {
    return g_app && text && g_app->store().mergeFrom(text) ? 1 : 0;
}

// A key of the page's tilt pad (1 to 9 as on a keypad, 0 face down / up).
EMSCRIPTEN_KEEPALIVE void velmora_tilt(int key) {
    if (g_app) g_app->tiltPad(key);
}

// A notice of the page's own (no motion sensor), said as the game's are.
EMSCRIPTEN_KEEPALIVE void velmora_notice(const char* text) {
    if (g_app && text) g_app->notice(text);
}

// What became of a share: 0 not copied, 1 copied, 2 shared by the system, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void velmora_shared(int outcome) {
    if (g_app) g_app->shared(outcome);
}

// The events since the last call, one a line ("FRAME event"); the text lives
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* velmora_take_events() {
    static std::string text;
    text = g_app ? g_app->takeEvents() : std::string();
    return text.c_str();
}

// Finger events handed to the game so far: a press the hint button keeps adds none.
EMSCRIPTEN_KEEPALIVE double velmora_touches_sent() { return g_app ? g_app->touchesSent() : 0; }
// The design height chosen at start (568 tall, 480 short), for the page's
// notice over the bars.
EMSCRIPTEN_KEEPALIVE int velmora_design_height() {
    return g_app ? static_cast<int>(g_app->director().designSize().height) : 480;
}

EMSCRIPTEN_KEEPALIVE double velmora_frame_count() {
    return g_app ? static_cast<double>(g_app->director().frameCount()) : 0;
}

}  // extern "C"

int main() {
    // Never destroyed: the page just goes away.
    g_app = new WebApp;
    if (!g_app->attachCanvas()) {
        EM_ASM({ if (Module.velmoraFailed) Module.velmoraFailed("noWebGL"); });
        return 1;
    }
    js_install_page_calls();
    EM_ASM({ if (Module.velmoraReady) Module.velmoraReady(); });
    emscripten_set_main_loop(frameCallback, 0, EM_FALSE);
    return 0;
}
