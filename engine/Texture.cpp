/*
 * Decodes PNG files into RGBA textures and caches them by file name. With no workers set, get
 * decodes on the spot; with workers it can return a pending texture that has its size but no
 * pixels yet. Files go from m_wanted or m_queue through m_inFlight to m_ready, where get, pixelsOf
 * or adoptPreloaded collect them. m_mutex guards those containers, the learned sizes and the
 * counters. The workers leave m_textures and m_failed alone and the lock does not protect them, so
 * the methods using them belong on one thread.
 */
#include "Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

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

// The pixels come from stbi_load, so they go back through stb_image's own release function, not
// delete.
void DecodedFree::operator()(uint8_t* p) const { stbi_image_free(p); }

Size Texture::size() const { return {m_width / kContentScale, m_height / kContentScale}; }

bool isRegularFile(const std::string& path) {
    // With an error_code a missing or unreadable path gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool readPngSize(const std::string& path, int& w, int& h) {
    if (!isRegularFile(path)) return false;
    int channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) return false;
    // The product is taken in 64 bits so that two large sides cannot overflow before the
    // comparison. When a limit fails, w and h still hold the header's numbers; use them only after
    // true.
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
           static_cast<long long>(w) * h <= kMaxPicturePixels;
}

DecodedPixels decodePngPixels(const std::string& path, int& w, int& h) {
    // The header first: stb_image allocates what it claims before it finds the data short.
    if (!readPngSize(path, w, h)) return nullptr;
    int channels = 0, dw = 0, dh = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, so the buffer is w * h * 4 bytes
    // and the reported channel count is not needed.
    DecodedPixels px(stbi_load(path.c_str(), &dw, &dh, &channels, 4));
    // A file changed between the two reads is no picture we can trust either.
    if (px && (dw != w || dh != h)) return nullptr;
    return px;
}

bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    DecodedPixels data = decodePngPixels(path, w, h);
    if (!data) return false;
    rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

// Finds out how much of a picture can be seen: whether it is one colour, whether it is fully
// opaque, and otherwise which part has any alpha. The first two answers return early and leave the
// rectangle at its defaults.
SeenPart seenPartOf(std::span<const uint8_t> rgba, int w, int h) {
    SeenPart seen;
    // Pixels too few for the stated size give the default answer; past this line there is at least
    // one pixel to read.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return seen;
    const auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    std::copy_n(rgba.data(), 4, seen.colour);
    seen.uniform = true;
    for (size_t i = 4; i < bytes && seen.uniform; i += 4)
        seen.uniform = std::equal(seen.colour, seen.colour + 4, rgba.data() + i);
    seen.covers = true;
    for (size_t i = 3; i < bytes && seen.covers; i += 4) seen.covers = rgba[i] == 255;
    if (seen.covers || seen.uniform) return seen;
    const auto rowSeen = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y)) return true;
        return false;
    };
    int y0 = 0, y1 = h - 1;
    while (y0 < h && !rowSeen(y0)) ++y0;
    // All alpha is zero though the colours differ, since a single colour returned earlier. Beyond
    // this test row y0 shows something, so the scan up from the bottom stops there at the latest.
    if (y0 == h) {
        seen.u1 = seen.v1 = 0;
        return seen;
    }
    while (!rowSeen(y1)) --y1;
    // Per row, only the columns outside what earlier rows showed are looked at.
    int x0 = w, x1 = -1;
    // x0 starts at w and x1 at -1, so the first row is searched from both sides until something
    // shows. If it shows columns 4 to 6 of 10, later rows test only 0 to 3 and 9 down to 7.
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < x0; ++x)
            if (alpha(x, y)) {
                x0 = x;
                break;
            }
        for (int x = w - 1; x > x1; --x)
            if (alpha(x, y)) {
                x1 = x;
                break;
            }
    }
    // A texel of margin: linear filtering reaches half a texel past the last one seen.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(w - 1, x1 + 1);
    y1 = std::min(h - 1, y1 + 1);
    // The right and bottom edges lie past the last texel, hence the + 1. If only column 3 of 8 is
    // seen, the margin makes it 2 to 4, so u0 is 0.25 and u1 is 0.625.
    seen.u0 = static_cast<float>(x0) / w;
    seen.u1 = static_cast<float>(x1 + 1) / w;
    seen.v0 = static_cast<float>(y0) / h;
    seen.v1 = static_cast<float>(y1 + 1) / h;
    return seen;
}

std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name) {
    // A loud magenta checker, so a missing picture is seen at once.
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Squares of 8 pixels: (0,0) is bright, (8,0) dark and (8,8) bright again.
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
        // Set under the lock so that a worker between testing its condition and going to sleep
        // cannot miss it.
        m_stop = true;
        m_queue.clear();
        m_wanted.clear();
        m_sizeQueue.clear();
    }
    m_work.notify_all();
    // Joined without the lock: a worker in the middle of a decode still needs the mutex to hand
    // over its result before it sees m_stop.
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
}

// A lower count ends no running worker; it only limits how many more are started.
void TextureCache::setWorkers(unsigned n) {
    m_threads = n;
    std::lock_guard<std::mutex> lock(m_mutex);
    startWorkersLocked();
}

// The caller holds m_mutex. A new thread waits for it at the top of work(), so it sees the queues
// as the caller leaves them.
void TextureCache::startWorkersLocked() {
    // Started when there is work, and kept: a stage's pictures asked for at
    // its scene's build find them waiting.
    if (m_queue.empty() && m_wanted.empty() && m_sizeQueue.empty()) return;
    while (m_workers.size() < m_threads) m_workers.emplace_back([this] { work(); });
}

// Decodes on the calling thread. A placeholder is cached like a picture, so later calls to get
// find it and neither read the file nor log again.
const Texture* TextureCache::loadNow(const std::string& file) {
    int w = 0, h = 0;
    std::unique_ptr<Texture> tex;
    if (DecodedPixels rgba = decodePngPixels(m_root + "/" + file, w, h)) {
        tex = std::make_unique<Texture>(file, w, h, std::move(rgba));
    } else {
        std::fprintf(stderr, "engine: cannot load picture %s/%s; showing a placeholder\n", m_root.c_str(), file.c_str());
        tex = makePlaceholderTexture(file);
    }
    const Texture* raw = tex.get();
    m_textures.insert_or_assign(file, std::move(tex));
    return raw;
}

// Claims a file from the workers. False means no result exists and the file is off both queues, so
// the caller can decode it itself without a worker doing the same. Blocks while the file is in
// flight, so the caller must not hold m_mutex.
bool TextureCache::takeResult(const std::string& file, Decoded& out) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Not begun: ours to decode now. Being decoded: that is sooner done than starting over.
    std::erase(m_wanted, file);
    std::erase(m_queue, file);
    m_done.wait(lock, [&] { return !m_inFlight.count(file); });
    if (!takeReadyLocked(file, out)) return false;
    // Taking a result lowers m_readyBytes, which may let a worker waiting for room go on.
    m_work.notify_all();
    return true;
}

bool TextureCache::takeReadyLocked(const std::string& file, Decoded& out) {
    auto it = m_ready.find(file);
    if (it == m_ready.end()) return false;
    out = std::move(it->second);
    m_ready.erase(it);
    std::erase(m_readyOrder, file);
    // Mirrors the addition in work(): a failed decode has no pixels and was not counted.
    if (out.pixels) m_readyBytes -= static_cast<size_t>(out.w) * out.h * 4;
    return true;
}

// The file must not be in m_textures yet: emplace would then keep the old entry and the returned
// pointer would dangle. Both callers look first.
const Texture* TextureCache::keep(const std::string& file, Decoded decoded) {
    auto tex = std::make_unique<Texture>(file, decoded.w, decoded.h, std::move(decoded.pixels));
    tex->m_seen = decoded.seen;
    const Texture* raw = tex.get();
    m_textures.emplace(file, std::move(tex));
    return raw;
}

const Texture* TextureCache::get(const std::string& file) {
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    // A file whose preload failed is not deferred again; it goes to loadNow, which reports it and
    // caches the placeholder.
    const bool lazy = m_threads > 0 && !m_failed.count(file);
    if (!m_workers.empty()) {
        // Decoded by a worker already (or, when this is no lazy get, being
        // decoded): taken as it is.
        Decoded d;
        bool have = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            have = m_ready.count(file) > 0;
        }
        // A lazy get takes a finished result but does not wait for one in flight; any other get
        // does wait, since it would have to decode the file here anyway.
        if ((have || !lazy) && takeResult(file, d)) {
            if (!d.pixels) return loadNow(file);  // reported as ever
            return keep(file, std::move(d));
        }
    }
    if (!lazy) return loadNow(file);
    int w = 0, h = 0;
    if (!sizeOf(file, w, h)) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::erase(m_queue, file);  // no worker need try it
        }
        return loadNow(file);
    }
    auto tex = std::make_unique<Texture>(file, w, h, std::vector<uint8_t>{});
    // The size is known from the header, so sprites can be laid out now. adoptPreloaded or
    // pixelsOf later fills in this same object, and pointers to it stay good.
    tex->m_pending = true;
    const Texture* raw = tex.get();
    m_textures.emplace(file, std::move(tex));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // If a worker has the file or is done with it, that result will serve this texture.
        // Otherwise the file moves from the preload queue to m_wanted, which is served first and
        // is not held back by the backlog.
        if (!m_inFlight.count(file) && !m_ready.count(file)) {
            std::erase(m_queue, file);
            m_wanted.push_back(file);
            startWorkersLocked();
        }
    }
    m_work.notify_one();
    return raw;
}

bool TextureCache::sizeOf(const std::string& file, int& w, int& h) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_sizes.find(file); it != m_sizes.end()) {
            // A file changed since fails its decode, and becomes the placeholder then.
            std::tie(w, h) = it->second;
            // A learned size is used up by the first lookup; after that the texture itself carries
            // it.
            m_sizes.erase(it);
            return true;
        }
    }
    return readPngSize(m_root + "/" + file, w, h);
}

// Ends the pending state in place, because sprites may already hold the pointer. The pixels must
// match the size promised from the header; a failed decode or another size turns the same object
// into a placeholder, taking over its dimensions as well.
void TextureCache::finish(Texture& texture, Decoded decoded) {
    texture.m_pending = false;
    if (decoded.pixels && decoded.w == texture.m_width && decoded.h == texture.m_height) {
        texture.m_decoded = std::move(decoded.pixels);
        texture.m_seen = decoded.seen;
        return;
    }
    std::fprintf(stderr, "engine: cannot load picture %s/%s; showing a placeholder\n", m_root.c_str(),
                 texture.m_name.c_str());
    std::unique_ptr<Texture> p = makePlaceholderTexture(texture.m_name);
    texture.m_width = p->m_width;
    texture.m_height = p->m_height;
    texture.m_pixels = std::move(p->m_pixels);
    texture.m_placeholder = true;
}

// Gives the pixels at once, even for a pending texture: it waits for a decode in flight, or takes
// the file off the queues and decodes it here.
std::span<const uint8_t> TextureCache::pixelsOf(const Texture* texture) {
    if (!texture) return {};
    if (texture->isPending()) {
        auto it = m_textures.find(texture->name());
        // A pending texture that this cache does not own cannot be finished here, so it yields an
        // empty span.
        if (it == m_textures.end() || it->second.get() != texture) return {};
        Decoded d;
        if (!takeResult(texture->name(), d)) d.pixels = decodePngPixels(m_root + "/" + texture->name(), d.w, d.h);
        finish(*it->second, std::move(d));
    }
    return texture->pixels();
}

void TextureCache::preload(const std::vector<std::string>& files) {
    if (m_threads == 0) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& f : files) {
            // Skips files that are already at some stage of loading or have failed. A name listed
            // twice is caught too, as the queue is searched again after each push.
            if (m_textures.count(f) || m_ready.count(f) || m_inFlight.count(f) || m_failed.count(f) ||
                std::find(m_queue.begin(), m_queue.end(), f) != m_queue.end() ||
                std::find(m_wanted.begin(), m_wanted.end(), f) != m_wanted.end())
                continue;
            m_queue.push_back(f);
        }
        // Lifts a stop left by stopWorkers; otherwise new workers would return at once.
        m_stop = false;
        startWorkersLocked();
    }
    m_work.notify_all();
}

void TextureCache::learnSizes(const std::vector<std::string>& files) {
    // Without workers nothing is queued; sizeOf reads the header itself when asked.
    if (m_threads == 0) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& f : files)
            if (!m_textures.count(f) && !m_sizes.count(f) &&
                std::find(m_sizeQueue.begin(), m_sizeQueue.end(), f) == m_sizeQueue.end())
                m_sizeQueue.push_back(f);
        m_stop = false;
        startWorkersLocked();
    }
    m_work.notify_all();
}

void TextureCache::work() {
    for (;;) {
        std::string file;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The backlog is tested before a decode, not after, so it can be overshot: with a
            // limit of 10 MB and 9 MB ready, a 4 MB picture still starts and makes it 13.
            const auto decodeNext = [&] { return !m_queue.empty() && m_readyBytes < m_backlog; };
            m_work.wait(lock, [&] { return m_stop || !m_wanted.empty() || decodeNext() || !m_sizeQueue.empty(); });
            if (m_stop) return;
            // Having woken with neither kind of decode possible, the worker must have a size to
            // read, so the front of m_sizeQueue exists.
            if (m_wanted.empty() && !decodeNext()) {
                // A header holds no memory: read while decodes wait for room, too.
                file = std::move(m_sizeQueue.front());
                m_sizeQueue.pop_front();
                // Counts the header read that runs unlocked, so that isPreloading does not report
                // idle while the file is in no queue.
                ++m_sizing;
                lock.unlock();
                int w = 0, h = 0;
                const bool read = readPngSize(m_root + "/" + file, w, h);  // if not, get() finds out for itself
                lock.lock();
                --m_sizing;
                if (read) m_sizes.emplace(file, std::make_pair(w, h));
                continue;
            }
            std::deque<std::string>& from = m_wanted.empty() ? m_queue : m_wanted;
            file = std::move(from.front());
            from.pop_front();
            // Done under the same lock as the pop, so takeResult finds the file either queued or
            // in flight and cannot miss it in between.
            m_inFlight.insert(file);
        }
        Decoded d;
        d.pixels = decodePngPixels(m_root + "/" + file, d.w, d.h);
        if (d.pixels) d.seen = seenPartOf({d.pixels.get(), static_cast<size_t>(d.w) * d.h * 4}, d.w, d.h);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Leaving m_inFlight and entering m_ready happen under one lock, so a waiter in
            // takeResult finds the result as soon as it wakes. A failed decode is stored as well,
            // without pixels, so that whoever collects it learns of the failure.
            m_inFlight.erase(file);
            if (d.pixels) m_readyBytes += static_cast<size_t>(d.w) * d.h * 4;
            m_ready.insert_or_assign(file, std::move(d));
            m_readyOrder.push_back(file);
        }
        m_done.notify_all();
    }
}

// Moves finished decodes into the cache and returns the textures that became usable, at most
// `most` of them. A pending texture whose decode failed is returned too, now as a placeholder; a
// failed preload nobody asked for is not returned and does not count.
std::vector<const Texture*> TextureCache::adoptPreloaded(size_t most) {
    std::vector<const Texture*> out;
    if (m_workers.empty()) return out;
    // Oldest first, each taken off the workers' side before it is looked at.
    while (out.size() < most) {
        std::string file;
        Decoded d;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_readyOrder.empty()) break;
            file = m_readyOrder.front();
            m_readyOrder.erase(m_readyOrder.begin());
            if (!takeReadyLocked(file, d)) continue;
        }
        m_work.notify_all();
        auto it = m_textures.find(file);
        if (it != m_textures.end()) {
            // Asked for meanwhile: a pending one is finished here, anything else already is.
            if (it->second->isPending()) {
                finish(*it->second, std::move(d));
                out.push_back(it->second.get());
            }
        } else if (d.pixels) {
            out.push_back(keep(file, std::move(d)));
        } else {
            // Nothing is logged yet: the report comes from loadNow if get is ever called for the
            // file.
            m_failed.insert(file);
        }
    }
    return out;
}

void TextureCache::setPreloadBacklog(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // At least 1, because work() compares with less-than: a limit of 0 would hold back
        // preloads even with nothing ready.
        m_backlog = std::max<size_t>(bytes, 1);
    }
    m_work.notify_all();
}

// Results waiting in m_ready do not count, so false can still leave pictures for adoptPreloaded to
// collect.
bool TextureCache::isPreloading() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_queue.empty() || !m_wanted.empty() || !m_inFlight.empty() || !m_sizeQueue.empty() || m_sizing > 0;
}

void TextureCache::adopt(std::unique_ptr<Texture> texture) {
    if (!texture) return;
    const std::string name = texture->name();
    // A name already cached keeps its texture, so pointers to it stay valid, and the one passed in
    // is destroyed.
    m_textures.emplace(name, std::move(texture));
}

// Frees the memory but keeps the entry, so get goes on returning the texture without reading the
// file again. Pending textures and those of another owner are left alone.
void TextureCache::releasePixels(const Texture* texture) {
    if (!texture || texture->isPending()) return;
    auto it = m_textures.find(texture->name());
    if (it == m_textures.end() || it->second.get() != texture) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(it->second->m_pixels);
    it->second->m_decoded.reset();
}

// Looks at the root folder itself, not below it. The extension must be lower case, and a folder
// that cannot be opened gives an empty list.
std::vector<std::string> TextureCache::pictureFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".png" && isRegularFile(p.string())) out.push_back(p.filename().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Reads the bytes unchanged, without newline translation. `out` is written only on success, and an
// empty file counts as success with an empty string.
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
