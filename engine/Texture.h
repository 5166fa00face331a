// Decoded pictures and the cache that loads each file once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace engine {

// RGBA8 pixels, not premultiplied. Pixel sizes are 2x the point sizes (content
// scale 2); size() gives points.
class Texture {
public:
    Texture(std::string name, int widthPx, int heightPx, std::vector<uint8_t> rgba);
    const std::string& name() const { return m_name; }
    int widthPx() const { return m_width; }
    int heightPx() const { return m_height; }
    Size size() const;
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    bool isPlaceholder() const { return m_placeholder; }
    uint32_t uid() const { return m_uid; }  // stable identity for renderers

private:
    friend class TextureCache;
    std::string m_name;
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    bool m_placeholder = false;
    uint32_t m_uid;
};

inline constexpr float kContentScale = 2.0f;

// Owns every texture for the life of the director. A missing or unreadable file
// gives a visible placeholder and one line on the error log, never a crash.
class TextureCache {
public:
    explicit TextureCache(std::string assetRoot) : m_root(std::move(assetRoot)) {}
    const Texture* get(const std::string& file);
    const std::string& root() const { return m_root; }
    void setRoot(std::string root) { m_root = std::move(root); }
    // Reads a text file next to the pictures (fonts); empty and logged if absent.
    bool readText(const std::string& file, std::string& out) const;

private:
    std::string m_root;
    std::map<std::string, std::unique_ptr<Texture>> m_textures;
};

// Decodes PNG data; false if it is not a picture stb_image can read.
// True for a regular file (or a link to one). Assets are only read from such
// files: a pipe or a device put in a picture's place would block the game.
bool isRegularFile(const std::string& path);
bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
std::unique_ptr<Texture> makePlaceholderTexture(const std::string& name);

}  // namespace engine
