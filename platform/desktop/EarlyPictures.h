// The first scene's pictures, decoded on a thread of their own while SDL and
// the GL start (tens of milliseconds the first frame would otherwise add).
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/TextureCache.h"

namespace desktop {

class EarlyPictures {
public:
    EarlyPictures(std::string assetRoot, std::vector<std::string> files);
    ~EarlyPictures();
    EarlyPictures(const EarlyPictures&) = delete;
    EarlyPictures& operator=(const EarlyPictures&) = delete;

    // Waits for the thread and gives `cache` what it decoded. A file it could
    // not read is left out: the cache's own get() reports it as always.
    void handTo(engine::TextureCache& cache);

private:
    std::vector<std::unique_ptr<engine::Texture>> m_decoded;
    std::thread m_thread;
};

}  // namespace desktop
