#include "WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "engine/PngFile.h"

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

// Emscripten's OpenAL looks after its sources 40 times a second for as long
// as its context lives, whether anything plays or not, each time a task on
// the page's main thread. Here it looks only from a play until no source plays
// any more (found at the first look after the last sound's end), and rests
// in between: every sound is a whole buffer, started in full by the play.
EM_JS(void, js_al_rest, (), {
    var ctx = typeof AL !== "undefined" ? AL.currentCtx : null;
    if (!ctx || !ctx.interval) return;
    clearInterval(ctx.interval);
    ctx.interval = null;
});

EM_JS(void, js_al_played, (), {
    var ctx = typeof AL !== "undefined" ? AL.currentCtx : null;
    if (!ctx || ctx.interval || AL.paused) return;
    ctx.interval = setInterval(function () {
        AL.scheduleContextAudio(ctx);
        for (var id in ctx.sources) if (ctx.sources[id].state === 0x1012) return;  // AL_PLAYING
        clearInterval(ctx.interval);
        ctx.interval = null;
    }, AL.QUEUE_INTERVAL);
});

namespace web {

std::unique_ptr<WebAudio> WebAudio::open(std::string assetRoot, std::function<void(const std::string&)> played) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    js_al_rest();
    return std::unique_ptr<WebAudio>(new WebAudio(std::move(assetRoot), device, context, std::move(played)));
}

WebAudio::WebAudio(std::string root, void* device, void* context, std::function<void(const std::string&)> played)
    : m_root(std::move(root)), m_played(std::move(played)), m_device(device), m_context(context) {
    m_sources.resize(kVoices);
    alGenSources(kVoices, m_sources.data());
}

WebAudio::~WebAudio() {
    stopAll();
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context is released before it is destroyed, and the device closes last.
    alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    for (auto& [name, buffer] : m_buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned WebAudio::bufferFor(const std::string& file) {
    if (auto it = m_buffers.find(file); it != m_buffers.end()) return it->second;
    unsigned buffer = 0;
    const std::string path = m_root + "/" + file;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames =
        engine::isRegularFile(path) ? stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples) : -1;
    if (frames > 0 && (channels == 1 || channels == 2) && rate > 0) {
        alGenBuffers(1, &buffer);
        // frames counts samples per channel, so the size in bytes is frames times channels times
        // 2: 44100 stereo frames make 176400 bytes.
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                     frames * channels * static_cast<int>(sizeof(short)), rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    std::free(samples);
    if (!buffer && m_missing.insert(file).second) std::fprintf(stderr, "audio: cannot play %s\n", path.c_str());
    // A failure is stored too, as 0, so a bad file is not decoded again at each play.
    m_buffers[file] = buffer;
    return buffer;
}

void WebAudio::preload(const std::string& file) { bufferFor(file); }

void WebAudio::play(const std::string& file, bool loop) {
    const unsigned buffer = bufferFor(file);
    if (!buffer) return;
    // A free voice if there is one, else the oldest started.
    unsigned source = 0;
    for (size_t i = 0; i < m_sources.size() && !source; ++i) {
        ALint state = 0;
        alGetSourcei(m_sources[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) source = m_sources[i];
    }
    if (!source) {
        source = m_sources[m_next];
        m_next = (m_next + 1) % m_sources.size();
        alSourceStop(source);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    js_al_played();
    if (m_played) m_played(file);
}

void WebAudio::stopAll() {
    for (unsigned s : m_sources) alSourceStop(s);
}

void WebAudio::setLevel(float level) { alListenerf(AL_GAIN, level < 0 ? 0 : level > 1 ? 1 : level); }

}  // namespace web
