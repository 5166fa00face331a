// The plain SDL2 + OpenGL ES 2 program the desktop game is measured beside:
// a window, a context, the title picture decoded and drawn, then every
// picture of the game decoded and uploaded the plain way (one at a time, the
// pixels freed once the GL has them), drawn at 60 Hz until --frames N.
//   plain_gles [--frames N] [--screen WxH] [--assets DIR]
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "PlainGl.h"
#include "engine/TextureCache.h"

namespace {
// Gives 0 when the file doesn't decode. The pixels can go on return because glTexImage2D has
// copied them by then.
GLuint upload(const std::string& path, int& w, int& h) {
    std::vector<uint8_t> px;
    return engine::decodePng(path, w, h, px) ? bench::uploadTexture(w, h, px.data()) : 0;
}
}  // namespace

// Shows the title before touching the other pictures, then uploads them all and keeps them in the
// GL while only the title is drawn, so the process carries the full set of textures.
int main(int argc, char** argv) {
    long frames = 120;
    int w = 640, h = 1136;
    std::string assets = VELMORA_DEFAULT_ASSETS;
    // Options come in pairs of name and value; a last word without a value is ignored, and an
    // unknown name is skipped with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--screen")) std::sscanf(argv[i + 1], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--assets")) assets = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "plain_gles: %s\n", SDL_GetError());
        return 1;
    }
    // These must be set before the window is created, as SDL picks its GL configuration from them
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* win = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "plain_gles: %s\n", SDL_GetError());
        return 1;
    }
    // The unit square serves as both position and texture coordinate. The first row uploaded is
    // the picture's top and sits at t = 0, so y is turned over: the top of the screen, p.y = 1,
    // reads 1 - 1 = 0.
    const char* vs = "attribute vec2 p; varying vec2 t; void main() { t = vec2(p.x, 1.0 - p.y) ; gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }";
    const char* fs = "precision mediump float; uniform sampler2D s; varying vec2 t; void main() { gl_FragColor = texture2D(s, t); }";
    GLuint prog = glCreateProgram();
    glAttachShader(prog, bench::compileShader(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, bench::compileShader(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    GLuint vb = 0;
    glGenBuffers(1, &vb);
    glBindBuffer(GL_ARRAY_BUFFER, vb);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    int tw = 0, th = 0;
    const GLuint title = upload(assets + "/titlebg.png", tw, th);
    auto drawFrame = [&] {
        int dw = 0, dh = 0;
        // Asked again each frame because the window can be resized, and in pixels, which may
        // differ from the window's size.
        SDL_GL_GetDrawableSize(win, &dw, &dh);
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(prog);
        glBindBuffer(GL_ARRAY_BUFFER, vb);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindTexture(GL_TEXTURE_2D, title);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(win);
    };
    drawFrame();
    std::fprintf(stderr, "velmora: first frame shown\n");
    // Used just for the list of file names; the decoding goes through upload.
    engine::TextureCache list(assets);
    std::vector<GLuint> all;
    for (const std::string& f : list.pictureFiles()) {
        int pw = 0, ph = 0;
        all.push_back(upload(assets + "/" + f, pw, ph));
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    // Starts at 1 because one frame is already shown: --frames 120 draws 119 here. A quit event
    // sets n to the limit, so the loop ends after one more frame.
    for (long n = 1; n < frames; ++n) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) n = frames;
        drawFrame();
        // Steps from the last deadline and not from the present, so a late frame doesn't shift
        // those after it; a deadline already past means no sleep.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
