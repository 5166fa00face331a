// The sound device is open only while something sounds: closed a while after
// the last effect ends, opened again for the next one, which is neither lost
// nor cut; a loop keeps it open; a device that cannot be opened is said once
// and the game goes on silent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "AudioKeeper.h"
#include "AudioStarter.h"
#include "SdlAudio.h"

namespace {

using desktop::AudioKeeper;

// Effects of known lengths on a clock the test moves (or the real one).
class FakeDevice : public desktop::AudioDevice {
public:
    explicit FakeDevice(std::function<double()> clock) : m_clock(std::move(clock)) {}
    ~FakeDevice() override {
        if (openAtTheEnd) *openAtTheEnd = isOpen.load();
    }

    bool open(std::string& error) override {
        ++opens;
        if (failOpen) {
            error = "no sound card";
            return false;
        }
        isOpen = true;
        return true;
    }
    void close() override {
        EXPECT_TRUE(isOpen);
        EXPECT_FALSE(sounding()) << "closed under an effect at " << m_clock();
        isOpen = false;
        ++closes;
    }
    bool has(const std::string& file) const override { return decoded.count(file) > 0; }
    void preload(const std::string& file) override {
        EXPECT_TRUE(isOpen);
        decoded.insert(file);
    }
    double play(const std::string& file, bool loop) override {
        EXPECT_TRUE(isOpen) << file;
        decoded.insert(file);
        const auto it = lengths.find(file);
        if (it == lengths.end()) return -1;  // a file that cannot be read
        started.push_back(file);
        looping = looping || loop;
        until = std::max(until, m_clock() + it->second);
        return it->second;
    }
    void stopAll() override {
        looping = false;
        until = m_clock();
    }
    void setLevel(int l) override {
        EXPECT_TRUE(isOpen);
        level = l;
    }
    bool sounding() override { return looping || m_clock() < until; }

    std::map<std::string, double> lengths{{"se_kacha.ogg", 0.5}, {"se_clear.ogg", 3.0}, {"se_zuu.ogg", 0.8}};
    bool failOpen = false;
    std::atomic<int> opens{0}, closes{0};
    std::atomic<bool> isOpen{false};
    std::set<std::string> decoded;
    std::vector<std::string> started;
    int level = -1;
    bool looping = false;
    double until = 0;  // a device's own buffers may run past the keeper's clock
    bool* openAtTheEnd = nullptr;

private:
    std::function<double()> m_clock;
};

struct Keeper {
    double now = 0;
    FakeDevice device{[this] { return now; }};
    std::vector<std::string> said;
    AudioKeeper keeper{device, 2.0, [this](const std::string& line) { said.push_back(line); }};

    double at(double t) { return keeper.tick(now = t); }
};

TEST(AudioKeeper, ClosesWhenIdleAndReopensForTheNextEffectWhichIsNeitherLostNorCut) {
    Keeper k;
    k.keeper.preload("se_kacha.ogg", 0);  // the game's start decodes every effect
    EXPECT_TRUE(k.device.isOpen);
    EXPECT_EQ(k.device.level, desktop::AudioDevice::kFullLevel);
    EXPECT_EQ(k.at(1.9), 2.0);
    EXPECT_TRUE(k.device.isOpen);
    EXPECT_EQ(k.at(2.0), AudioKeeper::kNever);
    EXPECT_FALSE(k.device.isOpen);
    EXPECT_EQ(k.at(100), AudioKeeper::kNever) << "a closed device needs no waking";

    // The next effect opens it again, with the level the player chose, and plays.
    k.keeper.setLevel(64, 100);
    EXPECT_FALSE(k.device.isOpen) << "a level alone opens nothing";
    k.keeper.play("se_kacha.ogg", false, k.now = 200);
    EXPECT_TRUE(k.device.isOpen);
    EXPECT_EQ(k.device.opens, 2);
    EXPECT_EQ(k.device.level, 64);
    EXPECT_EQ(k.device.started, std::vector<std::string>{"se_kacha.ogg"});
    // Idle counts from the effect's end; a longer one played meanwhile moves it.
    k.keeper.play("se_clear.ogg", false, k.now = 200.2);
    EXPECT_DOUBLE_EQ(k.at(202.5), 200.2 + 3.0 + 2.0);
    EXPECT_TRUE(k.device.isOpen);
    k.keeper.play("se_kacha.ogg", false, k.now = 204);  // while open: no second open
    EXPECT_EQ(k.device.opens, 2);
    EXPECT_DOUBLE_EQ(k.at(206.4), 206.5);
    k.at(206.5);
    EXPECT_FALSE(k.device.isOpen);
    EXPECT_EQ(k.device.closes, 2);
    EXPECT_TRUE(k.said.empty());
}

TEST(AudioKeeper, ALoopKeepsItOpenUntilEffectsStop) {
    Keeper k;
    k.keeper.play("se_zuu.ogg", true, 0);
    EXPECT_EQ(k.at(600), AudioKeeper::kNever);
    EXPECT_TRUE(k.device.isOpen);
    k.keeper.play("se_kacha.ogg", false, k.now = 601);
    k.keeper.stopAll(k.now = 601.2);  // stopSounds: the idle time counts from now
    EXPECT_DOUBLE_EQ(k.at(602), 603.2);
    EXPECT_TRUE(k.device.isOpen);
    k.at(603.2);
    EXPECT_FALSE(k.device.isOpen);
    // Stopping with the device closed asks nothing of it.
    k.keeper.stopAll(k.now = 700);
    EXPECT_EQ(k.device.opens, 1);
}

TEST(AudioKeeper, ADeviceStillSoundingAtTheDueTimeIsNotCut) {
    Keeper k;
    k.keeper.play("se_kacha.ogg", false, 0);
    k.device.until = 3.0;  // its buffers behind the clock
    EXPECT_EQ(k.at(2.5), 4.5);
    EXPECT_TRUE(k.device.isOpen);
    k.at(4.5);
    EXPECT_FALSE(k.device.isOpen);
}

TEST(AudioKeeper, AFailingOpenIsSaidOnceAndTheGameGoesOnSilent) {
    for (const bool workedBefore : {false, true}) {
        SCOPED_TRACE(workedBefore ? "failing when opened again" : "no device from the start");
        Keeper k;
        if (workedBefore) {
            k.keeper.play("se_kacha.ogg", false, 0);
            k.at(10);
            ASSERT_FALSE(k.device.isOpen);
        }
        k.device.failOpen = true;
        const int opens = k.device.opens;
        k.keeper.preload("se_clear.ogg", 20);
        k.keeper.play("se_kacha.ogg", false, 21);
        k.keeper.play("se_zuu.ogg", true, 22);
        k.keeper.expect(23);
        k.keeper.setLevel(0, 24);
        k.keeper.setLevel(100, 25);
        EXPECT_EQ(k.device.opens, opens + 1) << "a failed device is not probed on every effect";
        EXPECT_EQ(k.said, std::vector<std::string>{"velmora: no audio device (no sound card); running silent"});
        EXPECT_TRUE(k.keeper.isSilent());
        EXPECT_EQ(k.at(30), AudioKeeper::kNever);
    }
}

TEST(AudioKeeper, SoundOffOpensNothingAndALoopStartsWhenTheSoundComesOn) {
    Keeper k;
    k.keeper.setLevel(0, 0);
    k.keeper.preload("se_clear.ogg", 0.5);
    k.keeper.play("se_kacha.ogg", false, 1);
    k.keeper.expect(1.5);
    k.keeper.play("se_zuu.ogg", true, 2);
    EXPECT_EQ(k.device.opens, 0);
    k.keeper.setLevel(32, 3);  // the scrape still goes on: it is heard from now
    EXPECT_TRUE(k.device.isOpen);
    EXPECT_EQ(k.device.level, 32);
    EXPECT_EQ(k.device.started, std::vector<std::string>{"se_zuu.ogg"});
    EXPECT_EQ(k.at(100), AudioKeeper::kNever);

    // A loop stopped while the sound was off never starts.
    Keeper s;
    s.keeper.setLevel(0, 0);
    s.keeper.play("se_zuu.ogg", true, 1);
    s.keeper.stopAll(2);
    s.keeper.setLevel(128, 3);
    EXPECT_EQ(s.device.opens, 0);
}

TEST(AudioKeeper, InputOpensAheadSoTheEffectThatFollowsFindsItOpen) {
    Keeper k;
    k.keeper.expect(0);
    EXPECT_TRUE(k.device.isOpen);
    k.keeper.play("se_kacha.ogg", false, 0.1);
    EXPECT_EQ(k.device.opens, 1);
    EXPECT_EQ(k.device.started.size(), 1u);
    // Fingers going down keep it open though nothing plays.
    k.keeper.expect(1.8);
    EXPECT_DOUBLE_EQ(k.at(3.7), 3.8);
    k.at(3.8);
    EXPECT_FALSE(k.device.isOpen);
}

TEST(AudioKeeper, AFileThatCannotBeReadKeepsNothingOpen) {
    Keeper k;
    k.keeper.play("missing.ogg", false, 0);
    EXPECT_TRUE(k.device.started.empty());
    k.at(2);
    EXPECT_FALSE(k.device.isOpen);
    // Known to have failed: asking for it again opens nothing.
    k.keeper.preload("missing.ogg", 5);
    EXPECT_EQ(k.device.opens, 1);
}

// The starter's thread on the real clock: it sleeps until the device is due
// to close, and wakes for what the game asks.
TEST(AudioStarter, ItsThreadClosesTheIdleDeviceAndOpensItForTheNextEffect) {
    const auto real = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    auto owned = std::make_unique<FakeDevice>(real);
    FakeDevice& device = *owned;
    device.lengths["se_kacha.ogg"] = 0.01;
    bool openAtTheEnd = true;
    device.openAtTheEnd = &openAtTheEnd;
    {
        desktop::AudioStarter audio(std::move(owned), 0.05, [](const std::string&) {});
        audio.preload("se_kacha.ogg");
        audio.settle();
        EXPECT_EQ(device.opens, 1);
        for (int i = 0; i < 500 && device.isOpen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(device.isOpen) << "still open long after the idle time";
        audio.play("se_kacha.ogg", true);
        audio.settle();
        EXPECT_EQ(device.opens, 2);
        EXPECT_EQ(device.started, std::vector<std::string>{"se_kacha.ogg"});
        EXPECT_TRUE(device.isOpen);
    }
    EXPECT_FALSE(openAtTheEnd) << "the program ends with a loop playing: it stops, the device closes";
}

// SDL2_mixer through SDL's dummy driver: a chunk decoded at one opening plays
// at the next, and its length is what the keeper counts on.
TEST(SdlAudio, ChunksOutliveAClosedDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SdlAudio audio(VELMORA_DEFAULT_ASSETS, false);
    std::string error;
    if (!audio.open(error)) GTEST_SKIP() << "no mixer here: " << error;
    audio.preload("se_kacha.ogg");
    EXPECT_TRUE(audio.has("se_kacha.ogg"));
    audio.close();
    ASSERT_TRUE(audio.open(error)) << error;
    audio.setLevel(desktop::AudioDevice::kFullLevel);
    const double seconds = audio.play("se_kacha.ogg", false);
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(audio.sounding());
    audio.stopAll();
    EXPECT_FALSE(audio.sounding());
    EXPECT_LT(audio.play("no-such-sound.ogg", false), 0);
    audio.close();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
