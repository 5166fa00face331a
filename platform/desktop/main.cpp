// velmora: the game in an SDL2 window with an OpenGL ES 2 context. The mouse
// plays the fingers, the arrow and number keys tilt a simulated phone, Escape
// is the back key, H shows the stage's hints; F1 shows the controls.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "App.h"
#include "EarlyPictures.h"
#include "GlDriverPreload.h"
#include "GlWindow.h"
#include "MemoryUse.h"
#include "Options.h"
#include "Overlay.h"
#include "app/AppDelegate.h"
#include "platform/common/SqliteStore.h"

#ifndef VELMORA_DEFAULT_ASSETS
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {

std::string executablePath() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace

int run(int argc, char** argv) {
    // A reader that leaves (the recording, stderr into a pipe) or a file grown
    // past its limit is a failed write, said and survived, never the end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    // First of all: loading the GL driver is the longest wait before a window.
    const char* display = std::getenv("DISPLAY");
    GlDriverPreload driver(GlDriverPreload::wanted(display, std::getenv("SDL_VIDEODRIVER")) ? display : nullptr);
    const bool languageGiven = !opt.language.empty();
    if (!languageGiven)
        opt.language = languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const std::string assetDir =
        opt.assetDir.empty() ? defaultAssetDir(VELMORA_DEFAULT_ASSETS, executablePath()) : opt.assetDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetDir, ec))
        std::fprintf(stderr, "velmora: no asset folder at %s; pictures show as placeholders (try --assets DIR)\n",
                     assetDir.c_str());
    const std::string storePath =
        opt.storePath.empty() ? defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : opt.storePath;
    if (opt.verbose) std::fprintf(stderr, "velmora: assets %s, store %s\n", assetDir.c_str(), storePath.c_str());
    if (platform::SqliteStore::isUnusablePath(storePath)) {
        std::fprintf(stderr, "velmora: the save file %s is not a regular file (a folder?); give --store FILE\n",
                     storePath.c_str());
        return 2;
    }

    // What the first frame shows is decoded while SDL and the GL start.
    std::vector<std::string> firstPictures = {frontend::Overlay::kFontPage};
    if (opt.stage == 0) {
        const std::vector<std::string>& scene = velmora::firstScenePictures();
        firstPictures.insert(firstPictures.end(), scene.begin(), scene.end());
    }
    EarlyPictures early(assetDir, std::move(firstPictures));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velmora: no display (set DISPLAY or run under Xvfb): %s\n", SDL_GetError());
        return 1;
    }
    if (!hasRealDisplay()) {
        std::fprintf(stderr, "velmora: no display (set DISPLAY or run under Xvfb); SDL found only its '%s' driver\n",
                     SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        GlWindow window;
        if (!openWindow(opt, window, error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            status = 1;
        } else {
            // Not sooner: SDL and the GL make many large blocks while they start,
            // which are cheaper from the heap than mapped one by one.
            returnLargeBlocksWhenFreed();
            App app(opt, languageGiven, window, assetDir, storePath);
            if (!app.start(error, early, driver)) {
                std::fprintf(stderr, "velmora: %s\n", error.c_str());
                status = 1;
            } else {
                if (!app.run()) status = 1;
            }
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop

int main(int argc, char** argv) { return desktop::run(argc, argv); }
