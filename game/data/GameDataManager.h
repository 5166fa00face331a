// Points, stars and the saved best score of every stage. No state of its own:
// every answer is read from the settings store when asked, the store of the
// services a screen was handed. The saved keys are
// "scrd<N>" (best points), "scrc<N>" (their check value) and "pageStartNum".
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/Services.h"

namespace velmora {

class GameDataManager {
public:
    static int getStagePoint(int clearTimeCentis);       // 10000 - t, at least 501
    static int getStageRanking(int stage, int points);    // 0 to 3 stars against the par time
    int getGameScore(int stage) const;                    // stored best, unverified
    // A clear's save: `points` are written only when they beat the verified
    // best as the store holds it now, in one call the store runs in its own
    // write, so a second copy of the game saving meanwhile is never written over.
    enum class Best { New, Old, Unsaved };                // Unsaved: better, but the store could not keep it
    Best saveIfNewBest(int stage, int points) const;
    int getGameScoreForGameCenter(int stage) const;       // stored best if its check value holds, else 0
    int getTotalScore() const;
    int getTotalMyStar() const;
    int getShowStageNum() const;                          // first stage not yet cleared, 1 to 50
    static int getMaxStageNow() { return 50; }
    // Every stage's best and check value and the select's page back to what
    // a new save holds, in one write.
    void resetProgress() const;
    void savePageStartNum(int n) const;
    int getPageStartNum() const;

    static int parTime(int stage);                        // centiseconds, 0 outside 1 to 50
    // The check value: a keyed 32-bit hash of stage and points.
    static int32_t checkValue(int stage, int points);
    // Stored points as a best to beat: 0 unless their check value holds.
    static int verified(int stage, int points, int check);
    // Another copy of the saved keys (a second browser tab's) folded into
    // `mine`: each stage keeps the better trusted best with its check value,
    // and a key only `theirs` has is taken. True when `mine` changed.
    static bool mergeSaved(std::map<std::string, int>& mine, const std::map<std::string, int>& theirs);

protected:
    virtual const Services& services() const = 0;
    ~GameDataManager() = default;

    int readInt(const std::string& key) const;
    void writeInt(const std::string& key, int value) const;  // logged as "save KEY VALUE"
    void flush() const;
};

// The scores outside any screen: for the platform's settings panel and tests.
class Scores : public GameDataManager {
public:
    explicit Scores(const Services& services) : m_services(services) {}

protected:
    const Services& services() const override { return m_services; }

private:
    Services m_services;
};

}  // namespace velmora
