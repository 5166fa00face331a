#include "Texture.h"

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
uint32_t g_nextUid = 1;
}

Texture::Texture(std::string name, int w, int h, std::vector<uint8_t> rgba)
    : m_name(std::move(name)), m_width(w), m_height(h), m_pixels(std::move(rgba)), m_uid(g_nextUid++) {}

Size Texture::size() const { return {m_width / kContentScale, m_height / kContentScale}; }

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    if (!isRegularFile(path)) return false;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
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
    return t;
}

const Texture* TextureCache::get(const std::string& file) {
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::unique_ptr<Texture> tex;
    if (decodePng(m_root + "/" + file, w, h, rgba)) {
        tex = std::make_unique<Texture>(file, w, h, std::move(rgba));
    } else {
        std::fprintf(stderr, "engine: cannot load picture %s/%s; showing a placeholder\n", m_root.c_str(), file.c_str());
        tex = makePlaceholderTexture(file);
        tex->m_placeholder = true;
    }
    const Texture* raw = tex.get();
    m_textures.emplace(file, std::move(tex));
    return raw;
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
