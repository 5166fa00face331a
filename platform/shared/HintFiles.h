// Where the hints' steps file and pictures come from: the asset folder as it
// stands (the desktop), or fetched into it first (the page, whose walkthrough
// is served beside it and not packed with the game's data).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace engine {
class Texture;
class TextureCache;
}  // namespace engine

namespace frontend {

class HintFiles {
public:
    virtual ~HintFiles() = default;
    // The steps file's text (HintBook::kFile); nullopt while it is not at hand.
    virtual std::optional<std::string> stepsText() = 0;
    // A step's picture (a file of HintBook::kPictures); null while it is not
    // at hand, or when it is missing or broken.
    virtual const engine::Texture* picture(const std::string& file) = 0;
};

// The asset folder, read through the director's cache. A missing steps file
// is said once and is not looked for again: the folder does not change.
class AssetHintFiles final : public HintFiles {
public:
    AssetHintFiles(engine::TextureCache& cache, std::ostream& log) : m_cache(cache), m_log(log) {}
    std::optional<std::string> stepsText() override;
    const engine::Texture* picture(const std::string& file) override;

private:
    engine::TextureCache& m_cache;
    std::ostream& m_log;
    bool m_missing = false;
};

// Each file is fetched into the asset folder the first time it is wanted
// (the steps at start, a picture when its step shows) and read from there
// once it came. Offline with nothing kept, or a server gone: said once a
// file, and asked again when it is wanted kRetrySeconds later.
class FetchedHintFiles final : public HintFiles {
public:
    static constexpr double kRetrySeconds = 3;
    // `fetch` starts the download of a file (named as under the asset folder);
    // the program tells how it went through arrived() or failed().
    FetchedHintFiles(HintFiles& folder, std::function<void(const std::string& name)> fetch,
                     std::function<double()> now, std::ostream& log);
    void arrived(const std::string& name);
    void failed(const std::string& name, int httpStatus);

    std::optional<std::string> stepsText() override;
    const engine::Texture* picture(const std::string& file) override;

private:
    bool want(const std::string& name);

    HintFiles& m_folder;
    std::function<void(const std::string&)> m_fetch;
    std::function<double()> m_now;
    std::ostream& m_log;
    std::set<std::string> m_fetched, m_asked, m_failedOnce;
    std::map<std::string, double> m_failedAt;  // asked again a while later: the network may be back
};

}  // namespace frontend
