// velmora-replay: plays the game headless from a script and prints what it did.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "Replay.h"
#include "Session.h"
#include "platform/common/SqliteStore.h"

namespace {

// Returns 2 so that a caller can end main with `return usage(...)`; the --help branch drops that
// value and returns 0. A script that fails checkScript also exits with 2, while a failed read,
// store check or playback exits with 1.
int usage(const char* why) {
    std::fprintf(stderr,
                 "velmora-replay: %s\n"
                 "usage: velmora-replay [--stage N] [--store FILE] [--lang en|ja] [--screen WxH] [--shots DIR] "
                 "[--assets DIR] SCRIPT\n"
                 "       velmora-replay --version\n",
                 why);
    return 2;
}

// Accepts a decimal number that fills the string: "12x" stops at the x and fails, and `out` keeps
// its old value on failure. strtol skips leading white space and takes a sign, so " +7" gives 7.
bool parseInt(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // strtol pins an overflowing number to the limits of long, which lie outside this range, so no
    // errno check is needed and the cast to int fits. The empty string needs its own test, since
    // there *end is already '\0'.
    if (s.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The whole script, from a file or standard input. A read error counts: a
// folder opens fine and would otherwise play as an empty script.
bool readScript(const std::string& path, std::string& out, std::string& why) {
    std::error_code ec;
    // With an error code a missing path yields false instead of throwing, and fopen below then
    // reports the reason.
    if (path != "-" && std::filesystem::is_directory(path, ec)) {
        why = "it is a folder, not a script";
        return false;
    }
    std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // Read into place: growing the text as it comes would need twice its size.
    struct stat st;
    // Only a regular file has a size worth reserving. For a pipe or terminal the text grows as it
    // is read, and the loop reads to the end either way.
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    const bool failed = std::ferror(f);
    // Saved before fclose, which may change errno.
    const int err = errno;
    if (f != stdin) std::fclose(f);
    if (failed) why = std::strerror(err);
    return !failed;
}

// An installed tool (games/velmora-replay) plays with the installed game's
// share/velmora; a build plays with the source tree's assets.
std::string installedAssets() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // For /opt/games/velmora-replay the two parent_path calls give /opt, so the folder tried is
    // /opt/share/velmora. If that is not a folder, the result is empty.
    const std::filesystem::path beside = self.parent_path().parent_path() / "share" / "velmora";
    return std::filesystem::is_directory(beside, ec) ? beside.string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    headless::SessionOptions options;
    options.echo = true;
    int stage = 0;
    bool haveStage = false;
    std::string shots = ".", scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like: "--store --lang" makes "--lang" the store
        // path.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--stage") {
            if (!value(v) || !parseInt(v, stage)) return usage("--stage needs a whole number");
            // Only a stage has a scene: any other number would play an empty one.
            if (stage < 1 || stage > 50)
                return usage(("--stage takes a stage number from 1 to 50, not " + std::to_string(stage)).c_str());
            haveStage = true;
        } else if (a == "--store") {
            if (!value(options.storePath)) return usage("--store needs a FILE");
        } else if (a == "--lang") {
            if (!value(v) || (v != "en" && v != "ja")) return usage("--lang takes en or ja");
            options.language = v;
        } else if (a == "--screen") {
            int w = 0, h = 0;
            // Catches trailing text: "640x1136" fills two fields and passes, "640x1136p" fills
            // three and is refused.
            char extra = 0;
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0 ||
                w > 16384 || h > 16384)
                return usage("--screen takes WxH, for example 640x1136");
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (a == "--shots") {
            if (!value(shots)) return usage("--shots needs a DIR");
        } else if (a == "--assets") {
            if (!value(options.assetRoot)) return usage("--assets needs a DIR");
        } else if (a == "--version") {
            std::printf("velmora-replay %s\n", VELMORA_VERSION);
            return 0;
        } else if (a == "-h" || a == "--help") {
            usage("plays the game headless from a script");
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            // A lone "-" does not get here; it becomes the script path, and readScript takes it as
            // standard input.
            return usage(("unknown option " + headless::escapeForMessage(a)).c_str());
        } else if (scriptPath.empty()) {
            scriptPath = a;
        } else {
            return usage("only one SCRIPT");
        }
    }
    if (scriptPath.empty()) return usage("no SCRIPT given");
    if (options.assetRoot.empty()) options.assetRoot = installedAssets();

    std::string source, why;
    if (!readScript(scriptPath, source, why)) {
        std::fprintf(stderr, "velmora-replay: cannot read %s: %s\n", headless::escapeForMessage(scriptPath).c_str(),
                     why.c_str());
        return 1;
    }
    // Checked whole before anything runs, then played as it is read again, so
    // a long script costs little more memory than its own text.
    std::string error;
    if (!headless::checkScript(source, error)) {
        std::fprintf(stderr, "velmora-replay: %s:%s\n", headless::escapeForMessage(scriptPath).c_str(),
                     error.c_str());
        return 2;
    }

    if (!options.storePath.empty() && platform::SqliteStore::isUnusablePath(options.storePath)) {
        std::fprintf(stderr, "velmora-replay: the store %s is not a regular file (a folder?)\n",
                     headless::escapeForMessage(options.storePath).c_str());
        return 1;
    }
    headless::Session session(options);
    if (haveStage) session.launchStage(stage);
    else session.launch();
    const bool ok = headless::playScript(session, source, shots, error);
    // Puts buffered standard output out before an error message goes to stderr, so the two keep
    // their order when both go to one place.
    std::cout.flush();
    if (!ok) {
        std::fprintf(stderr, "velmora-replay: %s\n", error.c_str());
        return 1;
    }
    // Reached only when playScript succeeded, so a failed run gets no "end" note from here.
    session.note("end");
    std::cout.flush();
    return 0;
}
