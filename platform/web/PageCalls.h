// What the game asks of the page around it (PageCalls.cpp holds the JavaScript).
#pragma once

#include <emscripten/em_macros.h>

extern "C" {
void js_sync_store() EM_IMPORT(js_sync_store);
void js_share(const char* text) EM_IMPORT(js_share);
// With no current OpenAL context nothing is resumed, so open the audio first.
void js_resume_audio() EM_IMPORT(js_resume_audio);
// The text pointers passed into the game are freed when each call returns.
void js_install_page_calls() EM_IMPORT(js_install_page_calls);
int js_audio_running() EM_IMPORT(js_audio_running);
void js_quit_asked() EM_IMPORT(js_quit_asked);
// Answers 1 when the page defines no velmoraCanLeave.
int js_can_leave() EM_IMPORT(js_can_leave);
int js_open_url(const char* url) EM_IMPORT(js_open_url);
void js_show_dialog(const char* title, const char* message) EM_IMPORT(js_show_dialog);
void js_leave_page() EM_IMPORT(js_leave_page);
void js_theme_color(int r, int g, int b) EM_IMPORT(js_theme_color);
char* js_asset_url(const char* name) EM_IMPORT(js_asset_url);
// A missing setting gives an empty string, to be freed all the same.
char* js_setting(const char* name) EM_IMPORT(js_setting);
void js_watch_canvas_size() EM_IMPORT(js_watch_canvas_size);
}  // extern "C"
