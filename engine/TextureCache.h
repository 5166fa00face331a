// Pictures by name: each file loaded once, a placeholder for one that will not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "DecodeQueue.h"
#include "Geometry.h"
#include "PngFile.h"

namespace engine {

// RGBA8 pixels, not premultiplied. Pixel sizes are 2x the point sizes (content
// scale 2); size() gives points.
class Texture {
public:
    Texture(std::string name, int widthPx, int heightPx, std::vector<uint8_t> rgba);
    Texture(std::string name, int widthPx, int heightPx, DecodedPixels rgba);
    const std::string& name() const { return m_name; }
    int widthPx() const { return m_width; }
    int heightPx() const { return m_height; }
    Size size() const;
    size_t bytes() const { return static_cast<size_t>(m_width) * m_height * 4; }  // its pixels
    // Empty once the cache released them after an upload (see TextureCache::releasePixels),
    // and while pending: TextureCache::pixelsOf() gives those.
    std::span<const uint8_t> pixels() const {
        return m_decoded ? std::span<const uint8_t>(m_decoded.get(), static_cast<size_t>(m_width) * m_height * 4)
                         : std::span<const uint8_t>(m_pixels);
    }
    bool isPlaceholder() const { return m_placeholder; }
    // Handed out at its file's size before it is decoded (a cache with workers).
    bool isPending() const { return m_pending; }
    uint32_t uid() const { return m_uid; }  // stable identity for renderers
    // Its seenPartOf(), when worked out with the decode off the main thread (a
    // cache's worker, or findSeenPart()): a full-screen picture takes some
    // 0.3 ms to look through. Null otherwise; renderers then look themselves.
    const SeenPart* seenPart() const { return m_seen ? &*m_seen : nullptr; }
    void findSeenPart() { m_seen = seenPartOf(pixels(), m_width, m_height); }

private:
    friend class TextureCache;
    friend std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);
    std::string m_name;
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    DecodedPixels m_decoded;  // instead of m_pixels for decoded pictures
    std::optional<SeenPart> m_seen;
    bool m_placeholder = false, m_pending = false;
    uint32_t m_uid;
};

inline constexpr float kContentScale = 2.0f;

// What a renderer uploads of a texture: its pixels (empty when there are none
// to upload) and what of them shows.
struct Upload {
    std::span<const uint8_t> pixels;
    SeenPart seen;
};
// A texture's own pixels as they stand (no cache to finish a pending one).
Upload uploadOf(const Texture& texture);

// Owns every texture for the life of the director. A missing or unreadable file
// gives a visible placeholder and one line on the error log, never a crash.
//
// With no workers (the default) get() decodes a picture when first asked for.
// With workers (a DecodeQueue), pictures are decoded on them: preload() queues
// files ahead of need, and get() of a picture not yet decoded reads only its
// header and hands out a pending texture of that size at once, its decode put
// before every preload. A pending texture keeps its address; pixelsOf() (a
// renderer's first draw of it) takes the worker's pixels, waits for them, or
// decodes them on the spot, so what is shown never depends on the timing. A
// file whose header reads but whose data does not decode becomes the
// placeholder then, with the same line on the error log. Textures are made
// and changed only on the thread that calls the cache.
class TextureCache {
public:
    explicit TextureCache(std::string assetRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture* get(const std::string& file);
    const std::string& root() const { return m_root; }
    void setRoot(std::string root);
    // Reads a text file next to the pictures (fonts); empty and logged if absent.
    bool readText(const std::string& file, std::string& out) const;

    // Up to `n` worker threads decode pictures; 0 decodes each when asked for.
    void setWorkers(unsigned n) { m_queue.setThreads(n); }
    unsigned workers() const { return m_queue.threads(); }
    // Queues `files` (names as get() takes them) for the workers, after what is
    // queued already; files cached or queued are skipped. Nothing without workers.
    void preload(const std::vector<std::string>& files);
    // Has the workers read only the headers of `files`, after every decode, so
    // that a later get() of one hands out its pending texture without opening
    // the file (a stage's scene is built at the tap). Nothing without workers.
    void learnSizes(const std::vector<std::string>& files);
    // The pixels of a texture this cache gave out: a pending one is finished
    // first (taken from its worker, waited for, or decoded now).
    std::span<const uint8_t> pixelsOf(const Texture* texture);
    // What a renderer uploads of a texture this cache gave out: pixelsOf() and
    // what of them shows (worked out now if no worker did).
    Upload uploadOf(const Texture* texture);
    // The pictures the workers have finished since the last call, now in the
    // cache with their pixels (a renderer uploads them ahead of need). Pending
    // textures finished here keep their address.
    std::vector<const Texture*> adoptPreloaded(size_t most = SIZE_MAX);
    // Workers wait while the pictures decoded but not yet adopted, and those
    // being decoded, hold more than `bytes`; pictures asked for by get() too,
    // the largest first. A renderer that frees pixels after upload then holds
    // a stage's pictures about once, not once decoded and once in the GL; one
    // drawn before its worker began it is decoded on the spot, as ever.
    void setPreloadBacklog(size_t bytes) { m_queue.setBacklog(bytes); }
    // True while a worker still has files to decode or headers to read.
    bool isPreloading() { return m_queue.busy(); }
    // True while pictures are still decoding ahead or wait, decoded, for
    // adoptPreloaded (a renderer that uploads them a little a frame goes on).
    bool hasPreloadWork() { return m_queue.busy() || m_queue.hasResults(); }
    // Frees a cached picture's pixels once a renderer holds its own copy; a
    // later upload of it (a new GL context) then draws it plain.
    void releasePixels(const Texture* texture);

    // A picture decoded before the cache was there (as a platform starts)
    // joins it, unless the cache already holds that file.
    void adopt(std::unique_ptr<Texture> texture);

    // Every picture in the asset folder itself (not its subfolders), by name.
    std::vector<std::string> pictureFiles() const;

    // Pictures asked for from now on belong to `group` (a stage's number) too;
    // 0, the default, is no stage's. A picture asked for under 0, or one
    // preloaded or adopted, is shared and always kept.
    void setGroup(int group) { m_group = group; }
    int group() const { return m_group; }
    // Lets go of the pictures of `group` that are not shared, but for those in `keep`:
    // their pixels are freed and renderers told to delete their copies. Each
    // stays a texture of its size at its address, pending again: it is
    // decoded anew when next asked for or drawn, so a node that still holds
    // one shows it all the same.
    void letGo(int group, const std::set<const Texture*>& keep);
    // The textures let go since the last call, by uid (a renderer deletes its copies).
    std::vector<uint32_t> takeGone() { return std::exchange(m_gone, {}); }
    // Runs before the cache frees pixels it did not hand over (letting a
    // group go; its own end, `ending` true): a renderer uploading off its
    // thread finishes reading them first, and at the end forgets the cache.
    void setBeforeFreeing(std::function<void(bool ending)> settle) { m_beforeFreeing = std::move(settle); }
    // How many times letGo() let something go: a platform that gives freed
    // memory back to the system does so once the renderer's copies are gone too.
    unsigned lettings() const { return m_lettings; }

private:
    using Decoded = DecodeQueue::Decoded;
    // A decoded picture made a texture of the cache.
    const Texture* keep(const std::string& file, Decoded decoded);
    // `file`'s size from its header, read ahead by a worker or read now; false when unreadable.
    bool sizeOf(const std::string& file, int& w, int& h);
    // Gives a pending texture its pixels, or makes it the placeholder when they failed.
    void finish(Texture& texture, Decoded decoded);
    const Texture* loadNow(const std::string& file);

    std::string m_root;
    std::map<std::string, std::unique_ptr<Texture>> m_textures;
    std::set<std::string> m_failed;  // preloads that did not decode, left to get()
    std::map<std::string, std::set<int>> m_groupsOf;  // what get() made, by the groups that asked; the rest is shared
    std::set<std::string> m_asleep;        // let go and not asked for since
    std::vector<uint32_t> m_gone;
    std::function<void(bool)> m_beforeFreeing;
    int m_group = 0;
    unsigned m_lettings = 0;
    // Last, so that its workers stop before what they are told of goes.
    DecodeQueue m_queue;
};

// The picture shown for a missing one; isPlaceholder() is true.
std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);

}  // namespace engine
