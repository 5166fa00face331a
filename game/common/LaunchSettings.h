// What the platform tells the game at launch, and the addresses of the pages
// shipped beside the pictures.
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

class Services;

struct LaunchSettings {
    std::string walkthroughUrl;  // empty: the page shipped with the game
};

// Set by the platform before the first frame; kept for the process.
void setLaunchSettings(LaunchSettings settings);
const LaunchSettings& launchSettings();

// The walkthrough page: the launch setting, else the shipped page in the
// device's language.
std::string walkthroughUrl(const Services& services);
// The file: address of an absolute path, percent-encoded.
std::string fileUrl(const std::string& absolutePath);
// The file: address of a page shipped in the asset folder `root`.
std::string shippedPageUrl(const std::string& root, const std::filesystem::path& page);

}  // namespace velmora
