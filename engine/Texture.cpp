#include "Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

namespace engine {

namespace {
std::atomic<uint32_t> g_nextUid{1};  // workers make textures too
}

Texture::Texture(std::string name, int w, int h, std::vector<uint8_t> rgba)
    : m_name(std::move(name)), m_width(w), m_height(h), m_pixels(std::move(rgba)), m_uid(g_nextUid++) {}

Texture::Texture(std::string name, int w, int h, DecodedPixels rgba)
    : m_name(std::move(name)), m_width(w), m_height(h), m_decoded(std::move(rgba)), m_uid(g_nextUid++) {}

void DecodedFree::operator()(uint8_t* p) const { stbi_image_free(p); }

Size Texture::size() const { return {m_width / kContentScale, m_height / kContentScale}; }

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

DecodedPixels decodePngPixels(const std::string& path, int& w, int& h) {
    if (!isRegularFile(path)) return nullptr;
    int channels = 0;
    return DecodedPixels(stbi_load(path.c_str(), &w, &h, &channels, 4));
}

bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    DecodedPixels data = decodePngPixels(path, w, h);
    if (!data) return false;
    rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name) {
    // A loud magenta checker, so a missing picture is seen at once.
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = on ? 255 : 40; p[1] = 0; p[2] = on ? 255 : 40; p[3] = 255;
        }
    auto t = std::make_unique<Texture>(name, n, n, std::move(px));
    t->m_placeholder = true;
    return t;
}

TextureCache::~TextureCache() { stopWorkers(); }

void TextureCache::stopWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_room.notify_all();
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
}

const Texture* TextureCache::get(const std::string& file) {
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    if (!m_workers.empty()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Not begun: ours to decode now. Being decoded: that is sooner done than starting over.
        std::erase(m_queue, file);
        m_done.wait(lock, [&] { return !m_inFlight.count(file); });
        if (const Texture* t = adoptLocked(file)) return t;
    }
    int w = 0, h = 0;
    std::unique_ptr<Texture> tex;
    if (DecodedPixels rgba = decodePngPixels(m_root + "/" + file, w, h)) {
        tex = std::make_unique<Texture>(file, w, h, std::move(rgba));
    } else {
        std::fprintf(stderr, "engine: cannot load picture %s/%s; showing a placeholder\n", m_root.c_str(), file.c_str());
        tex = makePlaceholderTexture(file);
    }
    const Texture* raw = tex.get();
    m_textures.emplace(file, std::move(tex));
    return raw;
}

const Texture* TextureCache::adoptLocked(const std::string& file) {
    auto it = m_ready.find(file);
    if (it == m_ready.end()) return nullptr;
    const Texture* raw = it->second.get();
    m_readyBytes -= raw->pixels().size();
    m_textures.emplace(file, std::move(it->second));
    m_ready.erase(it);
    std::erase(m_readyOrder, file);
    m_room.notify_all();
    return raw;
}

void TextureCache::preload(const std::vector<std::string>& files, unsigned threads) {
    unsigned live = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& f : files) {
            if (m_textures.count(f) || m_ready.count(f) || m_inFlight.count(f) || m_failed.count(f) ||
                std::find(m_queue.begin(), m_queue.end(), f) != m_queue.end())
                continue;
            m_queue.push_back(f);
        }
        m_stop = false;
        live = m_live;
    }
    // Workers that ran dry have returned (or are returning): join them first.
    if (live == 0) {
        for (std::thread& t : m_workers) t.join();
        m_workers.clear();
    }
    const unsigned want = std::max(1u, threads);
    for (unsigned n = live; n < want; ++n) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty()) break;
            ++m_live;
        }
        m_workers.emplace_back([this] { work(); });
    }
}

void TextureCache::work() {
    for (;;) {
        std::string file;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_room.wait(lock, [&] { return m_stop || m_readyBytes < m_backlog || m_queue.empty(); });
            if (m_stop || m_queue.empty()) {
                --m_live;
                return;
            }
            file = std::move(m_queue.front());
            m_queue.pop_front();
            m_inFlight.insert(file);
        }
        int w = 0, h = 0;
        DecodedPixels rgba = decodePngPixels(m_root + "/" + file, w, h);
        std::unique_ptr<Texture> tex = rgba ? std::make_unique<Texture>(file, w, h, std::move(rgba)) : nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_inFlight.erase(file);
            if (tex) {
                m_readyBytes += tex->pixels().size();
                m_ready.emplace(file, std::move(tex));
                m_readyOrder.push_back(file);
            } else {
                m_failed.insert(file);
            }
        }
        m_done.notify_all();
    }
}

std::vector<const Texture*> TextureCache::adoptPreloaded(size_t most) {
    std::vector<const Texture*> out;
    if (m_workers.empty()) return out;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Oldest first; adopting a picture takes it off the order too.
    while (out.size() < most && !m_readyOrder.empty()) {
        const std::string file = m_readyOrder.front();
        if (const Texture* t = adoptLocked(file)) out.push_back(t);
        else m_readyOrder.erase(m_readyOrder.begin());
    }
    return out;
}

void TextureCache::setPreloadBacklog(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backlog = std::max<size_t>(bytes, 1);
    m_room.notify_all();
}

bool TextureCache::isPreloading() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_queue.empty() || !m_inFlight.empty();
}

void TextureCache::adopt(std::unique_ptr<Texture> texture) {
    if (!texture) return;
    const std::string name = texture->name();
    m_textures.emplace(name, std::move(texture));
}

void TextureCache::releasePixels(const Texture* texture) {
    if (!texture) return;
    auto it = m_textures.find(texture->name());
    if (it == m_textures.end() || it->second.get() != texture) return;
    std::vector<uint8_t>().swap(it->second->m_pixels);
    it->second->m_decoded.reset();
}

std::vector<std::string> TextureCache::pictureFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".png" && isRegularFile(p.string())) out.push_back(p.filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool TextureCache::readText(const std::string& file, std::string& out) const {
    const std::string path = m_root + "/" + file;
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
