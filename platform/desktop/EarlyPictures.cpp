/*
 * Decodes a list of PNG files on a worker thread and later moves the finished textures into a
 * cache, in list order, with the join as the only synchronisation on the shared vector.
 */
#include "EarlyPictures.h"

namespace desktop {

EarlyPictures::EarlyPictures(std::string assetRoot, std::vector<std::string> files) {
    if (files.empty()) return;
    m_thread = std::thread([this, root = std::move(assetRoot), files = std::move(files)] {
        for (const std::string& f : files) {
            int w = 0, h = 0;
            if (engine::DecodedPixels px = engine::decodePngPixels(root + "/" + f, w, h)) {
                m_decoded.push_back(std::make_unique<engine::Texture>(f, w, h, std::move(px)));
                m_decoded.back()->findSeenPart();
            }
        }
    });
}

EarlyPictures::~EarlyPictures() {
    if (m_thread.joinable()) m_thread.join();
}

void EarlyPictures::handTo(engine::TextureCache& cache) {
    // Before the join returns, the thread may still be appending to m_decoded.
    if (m_thread.joinable()) m_thread.join();
    for (std::unique_ptr<engine::Texture>& t : m_decoded) cache.adopt(std::move(t));
    m_decoded.clear();
}

}  // namespace desktop
