/*
 * Gets the steps text and the pictures from the texture cache, either directly or after a
 * download. The fetching class puts want before the folder: it starts the download and answers no
 * until arrived has been called for that name. Callers just ask again later.
 */
#include "HintFiles.h"

#include "Hints.h"
#include "engine/TextureCache.h"

namespace frontend {

std::optional<std::string> AssetHintFiles::stepsText() {
    if (m_missing) return std::nullopt;
    std::string text;
    if (m_cache.readText(HintBook::kFile, text)) return text;
    m_missing = true;
    m_log << "velmora: no hint steps at " << m_cache.root() << "/" << HintBook::kFile
          << "; the hint panel says they could not be read\n";
    return std::nullopt;
}

const engine::Texture* AssetHintFiles::picture(const std::string& file) {
    const engine::Texture* t = m_cache.get(HintBook::kPictures + file);
    // Finished now: one whose data turns out broken is left out, as a missing one is.
    if (t) m_cache.pixelsOf(t);
    return t && !t->isPlaceholder() ? t : nullptr;
}

FetchedHintFiles::FetchedHintFiles(HintFiles& folder, std::function<void(const std::string& name)> fetch,
                                   std::function<double()> now, std::ostream& log)
    : m_folder(folder), m_fetch(std::move(fetch)), m_now(std::move(now)), m_log(log) {}

bool FetchedHintFiles::want(const std::string& name) {
    if (m_fetched.count(name)) return true;
    // After a failure at 10.0, requests are turned down until 13.0; the next one then fetches
    // again.
    if (const auto failed = m_failedAt.find(name); failed != m_failedAt.end() && m_now() - failed->second < kRetrySeconds)
        return false;
    // The name goes in before m_fetch runs, so requests made meanwhile start no second download,
    // and failed() can take it out even when called from inside m_fetch.
    if (m_asked.insert(name).second) m_fetch(name);
    return false;
}

void FetchedHintFiles::arrived(const std::string& name) {
    m_fetched.insert(name);
    m_failedAt.erase(name);
}

void FetchedHintFiles::failed(const std::string& name, int httpStatus) {
    m_asked.erase(name);
    m_failedAt[name] = m_now();
    if (m_failedOnce.insert(name).second)
        m_log << "velmora: " << name << " could not be fetched (HTTP " << httpStatus << "); asked again later\n";
}

std::optional<std::string> FetchedHintFiles::stepsText() {
    // The folder is not asked before the file came, as AssetHintFiles remembers a miss for good.
    return want(HintBook::kFile) ? m_folder.stepsText() : std::nullopt;
}

const engine::Texture* FetchedHintFiles::picture(const std::string& file) {
    return want(HintBook::kPictures + file) ? m_folder.picture(file) : nullptr;
}

}  // namespace frontend
