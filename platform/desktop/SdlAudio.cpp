#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "engine/Texture.h"

namespace desktop {

namespace {
// Loops (a scrape) and overlapping taps: far more than the game ever plays at once.
constexpr int kChannels = 32;
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string assetRoot, bool verbose, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // OGG chunks decode without it too in recent versions
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(assetRoot), verbose));
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : m_chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end()) return it->second;
    const std::string path = m_root + "/" + file;
    const bool isFile = engine::isRegularFile(path);
    Mix_Chunk* c = isFile ? Mix_LoadWAV(path.c_str()) : nullptr;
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
    if (Mix_PlayChannel(-1, c, loop ? -1 : 0) < 0 && m_verbose)
        std::fprintf(stderr, "velmora: no free channel for %s\n", file.c_str());
}

void SdlAudio::stopAll() { Mix_HaltChannel(-1); }

}  // namespace desktop
