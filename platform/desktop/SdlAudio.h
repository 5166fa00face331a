// Sound effects through SDL2_mixer, loaded when the device is opened: each file
// decoded once and kept, played on any free channel, once or looping until
// stopAll().
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Services.h"

struct Mix_Chunk;

namespace desktop {

class SdlAudio : public engine::AudioPlayer {
public:
    // Opens the default sound device at 44.1 kHz; null with `error` set when
    // there is none or the mixer library cannot be loaded (the program then
    // runs silent).
    static std::unique_ptr<SdlAudio> open(std::string assetRoot, bool verbose, std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preload(const std::string& file) override;
    void play(const std::string& file, bool loop) override;
    void stopAll() override;
    // Every channel's level at once, those playing too: 0 (silent) to kFullLevel.
    static constexpr int kFullLevel = 128;
    void setLevel(int level);

private:
    SdlAudio(std::string assetRoot, bool verbose) : m_root(std::move(assetRoot)), m_verbose(verbose) {}
    Mix_Chunk* chunk(const std::string& file);  // null (logged once) when it cannot be read

    std::string m_root;
    bool m_verbose;
    std::map<std::string, Mix_Chunk*> m_chunks;  // null entries: files that failed
};

}  // namespace desktop
