#pragma once

#include <cstdio>
#include <string>

#include "engine/Director.h"

namespace desktop {

// With --verbose, what the game did goes to stderr as the replay tool prints
// it (frame, event; sounds too), so a test under Xvfb can follow the stage.
class VerboseEvents final : public engine::EventSink, public engine::AudioPlayer {
public:
    VerboseEvents(const engine::Director& director, engine::AudioPlayer& audio) : m_director(director), m_audio(audio) {}
    void event(const std::string& line) override {
        std::fprintf(stderr, "velmora: game %llu %s\n", static_cast<unsigned long long>(m_director.frameCount()),
                     line.c_str());
    }
    void preload(const std::string& file) override { m_audio.preload(file); }
    void play(const std::string& file, bool loop) override {
        event((loop ? "loop " : "sound ") + file.substr(0, file.rfind(".ogg")));
        m_audio.play(file, loop);
    }
    void stopAll() override { m_audio.stopAll(); }

private:
    const engine::Director& m_director;
    engine::AudioPlayer& m_audio;
};

}  // namespace desktop
