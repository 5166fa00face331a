// Sound effects in the browser: OGG Vorbis files decoded with stb_vorbis and
// played through OpenAL, which emscripten puts on Web Audio. A browser lets
// a page sound only from a gesture of the player's: the page opens this in
// the veil's tap.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Services.h"

namespace web {

class WebAudio final : public engine::AudioPlayer {
public:
    // Nothing when no audio context can be made; the game then runs silent.
    // `played` hears each file started (the page's tests follow it).
    static std::unique_ptr<WebAudio> open(std::string assetRoot, std::function<void(const std::string&)> played = {});
    ~WebAudio() override;

    void preload(const std::string& file) override;
    void play(const std::string& file, bool loop) override;
    void stopAll() override;
    // Every effect's level at once, those playing too: 0 (silent) to 1.
    void setLevel(float level);

private:
    WebAudio(std::string root, void* device, void* context, std::function<void(const std::string&)> played);
    unsigned bufferFor(const std::string& file);  // 0: could not be decoded

    static constexpr int kVoices = 16;
    std::string m_root;
    std::function<void(const std::string&)> m_played;
    void* m_device;
    void* m_context;
    std::vector<unsigned> m_sources;
    std::map<std::string, unsigned> m_buffers;
    std::set<std::string> m_missing;
    size_t m_next = 0;
};

}  // namespace web
