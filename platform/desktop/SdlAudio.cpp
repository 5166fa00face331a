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
constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

// The mixer is opened here, on the sound thread, not linked: it brings some
// forty decoder libraries, and the program loader would bind them all before
// the first frame.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Mixer {
    void* library = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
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
    bind(m.openAudioDevice, "Mix_OpenAudioDevice");
    bind(m.querySpec, "Mix_QuerySpec");
    bind(m.closeAudio, "Mix_CloseAudio");
    bind(m.allocateChannels, "Mix_AllocateChannels");
    bind(m.loadWav, "Mix_LoadWAV");
    bind(m.freeChunk, "Mix_FreeChunk");
    bind(m.playChannel, "Mix_PlayChannel");
    bind(m.haltChannel, "Mix_HaltChannel");
    bind(m.volume, "Mix_Volume");
    bind(m.playing, "Mix_Playing");
    if (!all) {
        SDL_UnloadObject(lib);
        return false;
    }
    g_mixer = m;
    return true;
}
}  // namespace

bool SdlAudio::open(std::string& error) {
    if (m_open) return true;
    if (!loadMixer(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    g_mixer.init(MIX_INIT_OGG);  // OGG chunks decode without it too in recent versions
    // The format asked is the format got (SDL converts for the device), so
    // chunks decoded at one opening play at the next.
    if (g_mixer.openAudioDevice(kRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    g_mixer.querySpec(&rate, &format, &channels);
    const int bytesPerSecond = rate * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond != m_bytesPerSecond) freeChunks();  // decoded for another format
    m_bytesPerSecond = bytesPerSecond;
    g_mixer.allocateChannels(kChannels);
    m_open = true;
    return true;
}

void SdlAudio::close() {
    if (!m_open) return;
    g_mixer.haltChannel(-1);
    g_mixer.closeAudio();
    // Some drivers keep a thread of their own while the subsystem is up
    // (ALSA looks for new devices ten times a second).
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

void SdlAudio::freeChunks() {
    for (auto& [file, c] : m_chunks)
        if (c) g_mixer.freeChunk(c);
    m_chunks.clear();
}

SdlAudio::~SdlAudio() {
    freeChunks();
    close();
    if (g_mixer.library) g_mixer.quit();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = m_chunks.find(file);
    // A null entry counts as found, so a file that failed is neither read nor logged again.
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

double SdlAudio::play(const std::string& file, bool loop) {
    Mix_Chunk* c = chunk(file);
    if (!c) return -1;
    if (g_mixer.playChannel(-1, c, loop ? -1 : 0) < 0) {
        if (m_verbose) std::fprintf(stderr, "velmora: no free channel for %s\n", file.c_str());
        return -1;
    }
    return m_bytesPerSecond > 0 ? static_cast<double>(c->alen) / m_bytesPerSecond : 0;
}

void SdlAudio::stopAll() { g_mixer.haltChannel(-1); }

void SdlAudio::setLevel(int level) { g_mixer.volume(-1, std::clamp(level, 0, kFullLevel)); }

bool SdlAudio::sounding() { return g_mixer.playing(-1) > 0; }

}  // namespace desktop
