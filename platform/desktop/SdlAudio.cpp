#include "SdlAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <type_traits>

#include "engine/PngFile.h"

namespace desktop {

namespace {
// Loops (a scrape) and overlapping taps: far more than the game ever plays at once.
constexpr int kChannels = 32;

// The mixer is opened here, on the audio thread, not linked: it brings some
// forty decoder libraries, and the program loader would bind them all before
// the first frame.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Mixer {
    void* library = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};
Mixer g_mixer;  // loaded once and never unloaded: every SdlAudio frees its chunks through it

bool loadMixer(std::string& error) {
    if (g_mixer.library) return true;
    void* lib = SDL_LoadObject(kMixerLibrary);
    if (!lib) {
        error = std::string("cannot load ") + kMixerLibrary + ": " + SDL_GetError();
        return false;
    }
    Mixer m;
    m.library = lib;
    bool all = true;
    const auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
        if (!fn && all) {
            error = std::string(kMixerLibrary) + " has no " + name;
            all = false;
        }
    };
    bind(m.init, "Mix_Init");
    bind(m.quit, "Mix_Quit");
    bind(m.openAudio, "Mix_OpenAudio");
    bind(m.closeAudio, "Mix_CloseAudio");
    bind(m.allocateChannels, "Mix_AllocateChannels");
    bind(m.loadWav, "Mix_LoadWAV");
    bind(m.freeChunk, "Mix_FreeChunk");
    bind(m.playChannel, "Mix_PlayChannel");
    bind(m.haltChannel, "Mix_HaltChannel");
    bind(m.volume, "Mix_Volume");
    if (!all) {
        SDL_UnloadObject(lib);
        return false;
    }
    g_mixer = m;
    return true;
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string assetRoot, bool verbose, std::string& error) {
    if (!loadMixer(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    g_mixer.init(MIX_INIT_OGG);  // OGG chunks decode without it too in recent versions
    if (g_mixer.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        g_mixer.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_mixer.allocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(assetRoot), verbose));
}

SdlAudio::~SdlAudio() {
    g_mixer.haltChannel(-1);
    for (auto& [file, c] : m_chunks)
        if (c) g_mixer.freeChunk(c);
    g_mixer.closeAudio();
    g_mixer.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second;
    const std::string path = m_root + "/" + file;
    const bool isFile = engine::isRegularFile(path);
    Mix_Chunk* c = isFile ? g_mixer.loadWav(path.c_str()) : nullptr;
    if (!c)
        std::fprintf(stderr, "velmora: cannot load sound %s (%s); it stays silent\n", path.c_str(),
                     isFile ? Mix_GetError() : "not a file");
    m_chunks.emplace(file, c);
    return c;
}

void SdlAudio::preload(const std::string& file) { chunk(file); }

void SdlAudio::play(const std::string& file, bool loop) {
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    if (g_mixer.playChannel(-1, c, loop ? -1 : 0) < 0 && m_verbose)
        std::fprintf(stderr, "velmora: no free channel for %s\n", file.c_str());
}

void SdlAudio::stopAll() { g_mixer.haltChannel(-1); }

void SdlAudio::setLevel(int level) { g_mixer.volume(-1, std::clamp(level, 0, kFullLevel)); }

}  // namespace desktop
