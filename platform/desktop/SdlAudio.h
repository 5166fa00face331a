// Sound effects through SDL2_mixer: each file decoded once (while the device
// is open) and kept across closes, played on any free channel, once or
// looping until stopAll().
#pragma once

#include <map>
#include <string>

#include "AudioKeeper.h"

struct Mix_Chunk;

namespace desktop {

class SdlAudio : public AudioDevice {
public:
    SdlAudio(std::string assetRoot, bool verbose) : m_root(std::move(assetRoot)), m_verbose(verbose) {}
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The default sound device at 44.1 kHz, 16-bit stereo; false with `error`
    // set when there is none or the mixer library cannot be loaded.
    bool open(std::string& error) override;
    void close() override;
    bool has(const std::string& file) const override { return m_chunks.count(file) > 0; }
    void preload(const std::string& file) override { chunk(file); }
    double play(const std::string& file, bool loop) override;
    void stopAll() override;
    void setLevel(int level) override;
    bool sounding() override;

private:
    Mix_Chunk* chunk(const std::string& file);  // null (logged once) when it cannot be read
    void freeChunks();

    std::string m_root;
    bool m_verbose;
    bool m_open = false;
    int m_bytesPerSecond = 0;                    // of the decoded chunks
    std::map<std::string, Mix_Chunk*> m_chunks;  // null entries: files that failed
};

}  // namespace desktop
