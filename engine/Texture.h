// Decoded pictures and the cache that loads each file once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <span>
#include <thread>
#include <vector>

#include "Geometry.h"

namespace engine {

// Pixels as the PNG decoder hands them over, adopted without a copy.
struct DecodedFree {
    void operator()(uint8_t* p) const;
};
using DecodedPixels = std::unique_ptr<uint8_t[], DecodedFree>;

// What of a picture can be seen: the texture rectangle holding every pixel
// that is not fully see-through, with a texel of margin (v from the top; empty
// when there is none), and whether every pixel is opaque. `uniform` when every
// pixel is `colour`. Renderers draw only that rectangle.
struct SeenPart {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool covers = false;
    bool uniform = false;
    uint8_t colour[4] = {255, 255, 255, 255};
};
SeenPart seenPartOf(std::span<const uint8_t> rgba, int w, int h);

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

// Owns every texture for the life of the director. A missing or unreadable file
// gives a visible placeholder and one line on the error log, never a crash.
//
// With no workers (the default) get() decodes a picture when first asked for.
// With workers, pictures are decoded on them: preload() queues files ahead of
// need, and get() of a picture not yet decoded reads only its header and hands
// out a pending texture of that size at once, its decode put before every
// preload. A pending texture keeps its address; pixelsOf() (a renderer's first
// draw of it) takes the worker's pixels, waits for them, or decodes them on the
// spot, so what is shown never depends on the timing. A file whose header
// reads but whose data does not decode becomes the placeholder then, with the
// same line on the error log. Workers only make pixel buffers: textures are
// made and changed on the thread that calls the cache.
class TextureCache {
public:
    explicit TextureCache(std::string assetRoot) : m_root(std::move(assetRoot)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture* get(const std::string& file);
    const std::string& root() const { return m_root; }
    void setRoot(std::string root) { m_root = std::move(root); }
    // Reads a text file next to the pictures (fonts); empty and logged if absent.
    bool readText(const std::string& file, std::string& out) const;

    // Up to `n` worker threads decode pictures; 0 decodes each when asked for.
    void setWorkers(unsigned n);
    unsigned workers() const { return m_threads; }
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
    // The pictures the workers have finished since the last call, now in the
    // cache with their pixels (a renderer uploads them ahead of need). Pending
    // textures finished here keep their address.
    std::vector<const Texture*> adoptPreloaded(size_t most = SIZE_MAX);
    // Workers wait while the pictures decoded but not yet adopted hold more
    // than `bytes` (a renderer that frees pixels after upload keeps the peak
    // low). Pictures asked for by get() are decoded all the same.
    void setPreloadBacklog(size_t bytes);
    // True while a worker still has files to decode or headers to read.
    bool isPreloading();
    // Frees a cached picture's pixels once a renderer holds its own copy; a
    // later upload of it (a new GL context) then draws it plain.
    void releasePixels(const Texture* texture);

    // A picture decoded before the cache was there (as a platform starts)
    // joins it, unless the cache already holds that file.
    void adopt(std::unique_ptr<Texture> texture);

    // Every picture in the asset folder itself (not its subfolders), by name.
    std::vector<std::string> pictureFiles() const;

private:
    // A worker's result: no pixels when the file would not decode.
    struct Decoded {
        DecodedPixels pixels;
        int w = 0, h = 0;
        std::optional<SeenPart> seen;
    };
    void work();
    void stopWorkers();
    void startWorkersLocked();
    // Takes `file`'s result from the workers (waiting while one decodes it); false when none has it.
    bool takeResult(const std::string& file, Decoded& out);
    // Under m_mutex: moves `file`'s result out of the workers' side; false when there is none.
    bool takeReadyLocked(const std::string& file, Decoded& out);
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
    unsigned m_threads = 0;

    // Shared with the workers, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_done;          // a decode finished
    std::condition_variable m_work;          // workers wait here for files, room or the stop
    std::deque<std::string> m_wanted;        // asked for by get(): decoded first
    std::deque<std::string> m_queue;         // preloads not yet taken, in order
    std::deque<std::string> m_sizeQueue;     // headers to read, after every decode
    std::map<std::string, std::pair<int, int>> m_sizes;  // headers read ahead
    size_t m_sizing = 0;                     // headers being read now
    std::set<std::string> m_inFlight;        // being decoded now
    std::map<std::string, Decoded> m_ready;  // decoded (or failed), not yet taken
    std::vector<std::string> m_readyOrder;   // m_ready's names in the order they finished
    bool m_stop = false;
    size_t m_readyBytes = 0, m_backlog = SIZE_MAX;
    std::vector<std::thread> m_workers;
};

// True for a regular file (or a link to one). Assets are only read from such
// files: a pipe or a device put in a picture's place would block the game.
bool isRegularFile(const std::string& path);
// What a picture's header may claim (a side; pixels in all, 64 MiB decoded): a
// file claiming more is treated as unreadable, so a lying header cannot ask
// for a huge allocation. The game's largest picture is a screen, 640 x 1136.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;
// A PNG file's size from its header alone; false when that cannot be read or
// claims more than the limits above.
bool readPngSize(const std::string& path, int& w, int& h);
// Decodes PNG data; false if it is not a picture stb_image can read.
bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
// The same without a copy of the pixels (a decoded picture is held only once
// while a worker holds it); null when the file is no picture.
DecodedPixels decodePngPixels(const std::string& path, int& w, int& h);
// The picture shown for a missing one; isPlaceholder() is true.
std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);

}  // namespace engine
