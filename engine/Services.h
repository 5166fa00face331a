// The platform services the engine and the game speak to. Each backend
// implements the ones it needs; the director holds them (never owning).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sound effects by file name ("se_kacha.ogg"). A missing file plays nothing
// and is logged once.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void preload(const std::string& file) = 0;
    virtual void play(const std::string& file, bool loop) = 0;
    virtual void stopAll() = 0;
};

// Integers and booleans by key, read back at once after a write; flush() makes
// everything written so far durable in one atomic step.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void flush() = 0;
    // Keeps `best.value` (with its check value) only when it beats what is
    // stored now, as `best.worth` rates it: the read, the comparison and the
    // write are one step no other program can come between (a second copy of
    // the game on the same file). Unsaved: better, but it could not be written;
    // it still reads back in this session, and the store has said why.
    enum class Kept { New, Old, Unsaved };
    struct Best {
        std::string key;
        int value = 0;
        std::string checkKey;
        int check = 0;
        // What a stored value, with the check value stored beside it, counts for.
        std::function<int(int stored, int storedCheck)> worth;
    };
    virtual Kept keepIfBetter(const Best& best) {
        if (best.value <= best.worth(getInt(best.key, 0), getInt(best.checkKey, 0))) return Kept::Old;
        setInt(best.key, best.value);
        setInt(best.checkKey, best.check);
        flush();
        return Kept::New;
    }
};

// The phone's host application: static void methods taking no argument or one
// text, and the message box.
class Host {
public:
    virtual ~Host() = default;
    virtual void call(std::string_view method) = 0;
    // nullopt is passed as a null reference.
    virtual void callWithText(std::string_view method, const std::optional<std::string>& text) = 0;
    // A title of "command" is a command word for the host; anything else shows a dialog.
    virtual void messageBox(const std::string& message, const std::string& title) = 0;
};

// Observer of what the game did, one event a line (the replay log).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void event(const std::string& line) = 0;
};

}  // namespace engine
