/*
 * Keeps one Texture per file name and hands out raw pointers to it, decoding on the spot or
 * through a DecodeQueue. With threads, get() gives out a pending texture that has a size but no
 * pixels; pixelsOf() or adoptPreloaded() later fills that same object through finish(). letGo()
 * turns finished textures back into pending ones, so they pass through the same path again. The
 * map owns the textures, so callers' pointers hold only while an entry is neither replaced nor
 * erased.
 */
#include "TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::atomic<uint32_t> g_nextUid{1};  // workers make textures too
}

Texture::Texture(std::string name, int w, int h, std::vector<uint8_t> rgba)
    : m_name(std::move(name)), m_width(w), m_height(h), m_pixels(std::move(rgba)), m_uid(g_nextUid++) {}

Texture::Texture(std::string name, int w, int h, DecodedPixels rgba)
    : m_name(std::move(name)), m_width(w), m_height(h), m_decoded(std::move(rgba)), m_uid(g_nextUid++) {}

Size Texture::size() const { return {m_width / kContentScale, m_height / kContentScale}; }

Upload uploadOf(const Texture& texture) {
    Upload up{texture.pixels(), {}};
    up.seen = texture.seenPart() ? *texture.seenPart()
                                 : seenPartOf(up.pixels, texture.widthPx(), texture.heightPx());
    return up;
}

std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name) {
    // A loud magenta checker, so a missing picture is seen at once.
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Squares of 8 pixels, four to a side: (0,0) sums to 0 and is magenta, (8,0) sums to 1
            // and is dark, (8,8) sums to 2 and is magenta again.
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = on ? 255 : 40; p[1] = 0; p[2] = on ? 255 : 40; p[3] = 255;
        }
    auto t = std::make_unique<Texture>(name, n, n, std::move(px));
    t->m_placeholder = true;
    return t;
}

TextureCache::TextureCache(std::string assetRoot) : m_root(std::move(assetRoot)) { m_queue.setRoot(m_root); }

TextureCache::~TextureCache() {
    // Runs in the destructor's body, while the textures and the queue still exist, so the hook can
    // finish reading pixels.
    if (m_beforeFreeing) m_beforeFreeing(true);
}

void TextureCache::setRoot(std::string root) {
    m_root = std::move(root);
    // The queue is told too, so that workers and this thread read the same folder. Pictures
    // already cached stay under their names.
    m_queue.setRoot(m_root);
}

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
    // Assigning over an entry would destroy a texture that nodes may point to; get() comes here
    // only after finding no entry for the name.
    m_textures.insert_or_assign(file, std::move(tex));
    return raw;
}

const Texture* TextureCache::keep(const std::string& file, Decoded decoded) {
    auto tex = std::make_unique<Texture>(file, decoded.w, decoded.h, std::move(decoded.pixels));
    tex->m_seen = decoded.seen;
    const Texture* raw = tex.get();
    // Both callers have checked that the name is absent. With an entry there, emplace would drop
    // the new texture and `raw` would dangle.
    m_textures.emplace(file, std::move(tex));
    return raw;
}

const Texture* TextureCache::get(const std::string& file) {
    if (auto it = m_textures.find(file); it != m_textures.end()) {
        // Looked up without creating an entry: a preloaded or adopted picture has none, and giving
        // it one here would make it no longer shared.
        if (auto g = m_groupsOf.find(file); g != m_groupsOf.end()) g->second.insert(m_group);
        // Let go before: decoded again ahead of its draw, as when first asked for.
        if (m_asleep.erase(file) && m_queue.threads() > 0) m_queue.want(file, it->second->bytes());
        return it->second.get();
    }
    m_groupsOf[file].insert(m_group);
    const bool lazy = m_queue.threads() > 0 && !m_failed.count(file);
    if (m_queue.started()) {
        // Decoded by a worker already (or, when this is no lazy get, being
        // decoded): taken as it is.
        Decoded d;
        // A lazy get takes only a finished result, so it never waits for a decode. After a failed
        // preload `lazy` is false, and loadNow() then logs the failure and makes the placeholder.
        if ((!lazy || m_queue.isDone(file)) && m_queue.take(file, d)) {
            if (!d.pixels) return loadNow(file);  // reported as ever
            return keep(file, std::move(d));
        }
    }
    if (!lazy) return loadNow(file);
    int w = 0, h = 0;
    if (!sizeOf(file, w, h)) {
        m_queue.forget(file);  // no worker need try it
        return loadNow(file);
    }
    auto tex = std::make_unique<Texture>(file, w, h, std::vector<uint8_t>{});
    tex->m_pending = true;
    const Texture* raw = tex.get();
    m_textures.emplace(file, std::move(tex));
    m_queue.want(file, raw->bytes());
    return raw;
}

bool TextureCache::sizeOf(const std::string& file, int& w, int& h) {
    // A file changed since its header was read fails its decode, and becomes the placeholder then.
    return m_queue.takeSize(file, w, h) || readPngSize(m_root + "/" + file, w, h);
}

void TextureCache::finish(Texture& texture, Decoded decoded) {
    texture.m_pending = false;
    // The size must match the one handed out with the pending texture, since layouts may already
    // rest on it; a mismatch counts as a failed decode.
    if (decoded.pixels && decoded.w == texture.m_width && decoded.h == texture.m_height) {
        texture.m_decoded = std::move(decoded.pixels);
        texture.m_seen = decoded.seen;
        return;
    }
    std::fprintf(stderr, "engine: cannot load picture %s/%s; showing a placeholder\n", m_root.c_str(),
                 texture.m_name.c_str());
    // Only the placeholder's size and pixels are moved over, so the texture keeps its own address,
    // name and uid.
    std::unique_ptr<Texture> p = makePlaceholderTexture(texture.m_name);
    texture.m_width = p->m_width;
    texture.m_height = p->m_height;
    texture.m_pixels = std::move(p->m_pixels);
    texture.m_placeholder = true;
}

std::span<const uint8_t> TextureCache::pixelsOf(const Texture* texture) {
    if (!texture) return {};
    if (texture->isPending()) {
        auto it = m_textures.find(texture->name());
        // Compares addresses, not just names, so a texture of the same name from elsewhere is not
        // finished here. The map's pointer also gives the non-const access finish() needs.
        if (it == m_textures.end() || it->second.get() != texture) return {};
        // Awake again once drawn, even without a new get(); otherwise letGo() would skip it from
        // then on.
        m_asleep.erase(texture->name());
        Decoded d;
        if (!m_queue.take(texture->name(), d)) d.pixels = decodePngPixels(m_root + "/" + texture->name(), d.w, d.h);
        finish(*it->second, std::move(d));
    }
    return texture->pixels();
}

Upload TextureCache::uploadOf(const Texture* texture) {
    if (!texture) return {};
    pixelsOf(texture);  // first: a pending picture's size changes when it turns out not to decode
    return engine::uploadOf(*texture);
}

void TextureCache::preload(const std::vector<std::string>& files) {
    m_queue.preload(files, [this](const std::string& f) { return m_textures.count(f) || m_failed.count(f); });
}

void TextureCache::learnSizes(const std::vector<std::string>& files) {
    m_queue.learnSizes(files, [this](const std::string& f) { return m_textures.count(f) > 0; });
}

std::vector<const Texture*> TextureCache::adoptPreloaded(size_t most) {
    std::vector<const Texture*> out;
    if (!m_queue.started()) return out;
    // Oldest first, each taken off the workers' side before it is looked at.
    std::string file;
    Decoded d;
    while (out.size() < most && m_queue.takeOldest(file, d)) {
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
            // No placeholder is made yet: a preload nobody asks for stays silent, and get()
            // reports it if it is wanted.
            m_failed.insert(file);
        }
        // Frees pixels that were not used, such as those of a texture already finished, before the
        // next result is taken.
        d = {};
    }
    return out;
}

void TextureCache::adopt(std::unique_ptr<Texture> texture) {
    if (!texture) return;
    const std::string name = texture->name();
    m_textures.emplace(name, std::move(texture));
}

void TextureCache::releasePixels(const Texture* texture) {
    if (!texture || texture->isPending()) return;
    auto it = m_textures.find(texture->name());
    if (it == m_textures.end() || it->second.get() != texture) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Unlike letGo(), this leaves the texture not pending, so pixelsOf() then returns an empty
    // span and decodes nothing.
    std::vector<uint8_t>().swap(it->second->m_pixels);
    it->second->m_decoded.reset();
}

std::vector<std::string> TextureCache::pictureFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    // Errors go to `ec` instead of being thrown: a folder that cannot be opened gives an empty
    // list.
    for (std::filesystem::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() == ".png" && isRegularFile(p.string())) out.push_back(p.filename().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void TextureCache::letGo(int group, const std::set<const Texture*>& keep) {
    if (m_beforeFreeing) m_beforeFreeing(false);
    const size_t before = m_gone.size();
    for (const auto& [file, groups] : m_groupsOf) {
        // With group 3 let go, a picture asked for by {3} or {2, 3} goes, while {0, 3} stays.
        // Group 0 itself can therefore never be let go.
        if (!groups.count(group) || groups.count(0) || m_asleep.count(file)) continue;
        auto it = m_textures.find(file);
        // A placeholder stays because making it pending would only repeat the failed decode and
        // its log line.
        if (it == m_textures.end() || keep.count(it->second.get()) || it->second->isPlaceholder()) continue;
        Texture& t = *it->second;
        // A decode asked for and not yet taken is waited for and dropped with the rest.
        Decoded d;
        if (t.m_pending) m_queue.take(file, d);
        t.m_pending = true;
        std::vector<uint8_t>().swap(t.m_pixels);
        t.m_decoded.reset();
        t.m_seen.reset();
        m_asleep.insert(file);
        // The uid stays the same through the next decode, so renderers must delete the old copy
        // before uploading under it again.
        m_gone.push_back(t.uid());
    }
    // Counts calls, not pictures: three textures let go at once add one. Comparing with `before`
    // ignores uids still waiting for takeGone().
    if (m_gone.size() > before) ++m_lettings;
}

bool TextureCache::readText(const std::string& file, std::string& out) const {
    const std::string path = m_root + "/" + file;
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file still succeeds: inserting nothing sets only the failbit of `ss`, and `out`
    // becomes an empty string.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
