// Decoded pictures and the cache that loads each file once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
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
    // Empty once the cache released them after an upload (see TextureCache::releasePixels).
    std::span<const uint8_t> pixels() const {
        return m_decoded ? std::span<const uint8_t>(m_decoded.get(), static_cast<size_t>(m_width) * m_height * 4)
                         : std::span<const uint8_t>(m_pixels);
    }
    bool isPlaceholder() const { return m_placeholder; }
    uint32_t uid() const { return m_uid; }  // stable identity for renderers

private:
    friend class TextureCache;
    friend // The picture shown for a missing one; isPlaceholder() is true.
std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);
    std::string m_name;
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    DecodedPixels m_decoded;  // instead of m_pixels for decoded pictures
    bool m_placeholder = false;
    uint32_t m_uid;
};

inline constexpr float kContentScale = 2.0f;

// Owns every texture for the life of the director. A missing or unreadable file
// gives a visible placeholder and one line on the error log, never a crash.
//
// preload() decodes pictures ahead of need on worker threads. It changes only
// when a picture is decoded, never what get() returns: a picture asked for
// before its worker is done is decoded at once (or waited for, when a worker
// already holds it), as if there were no preloading; a file a worker cannot
// read is left to get(), which reports it as always.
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

    // Starts decoding `files` (names as get() takes them) on up to `threads`
    // workers; files already cached or queued are skipped.
    void preload(const std::vector<std::string>& files, unsigned threads);
    // The pictures the workers have finished since the last call, now in the
    // cache (a renderer uploads them ahead of need).
    std::vector<const Texture*> adoptPreloaded(size_t most = SIZE_MAX);
    // Workers wait while the pictures decoded but not yet adopted hold more
    // than `bytes` (a renderer that frees pixels after upload keeps the peak low).
    void setPreloadBacklog(size_t bytes);
    // True while a worker still has files to decode.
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
    void work();
    void stopWorkers();
    const Texture* adoptLocked(const std::string& file);

    std::string m_root;
    std::map<std::string, std::unique_ptr<Texture>> m_textures;

    // Shared with the workers, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::deque<std::string> m_queue;         // not yet taken, in order
    std::set<std::string> m_inFlight;        // being decoded now
    std::map<std::string, std::unique_ptr<Texture>> m_ready;  // decoded, not yet in m_textures
    std::set<std::string> m_failed;          // left to get()
    std::vector<std::string> m_readyOrder;   // m_ready's names in the order they finished
    bool m_stop = false;
    size_t m_readyBytes = 0, m_backlog = SIZE_MAX;
    std::condition_variable m_room;          // workers wait here for the backlog to shrink
    unsigned m_live = 0;                     // workers not yet returned
    std::vector<std::thread> m_workers;
};

// True for a regular file (or a link to one). Assets are only read from such
// files: a pipe or a device put in a picture's place would block the game.
bool isRegularFile(const std::string& path);
// Decodes PNG data; false if it is not a picture stb_image can read.
bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
// The same without a copy of the pixels (a decoded picture is held only once
// while a worker holds it); null when the file is no picture.
DecodedPixels decodePngPixels(const std::string& path, int& w, int& h);
// The picture shown for a missing one; isPlaceholder() is true.
std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);

}  // namespace engine
