// Points, stars and the saved best score of every stage. No state of its own:
// every answer is read from the settings store when asked. The saved keys are
// "scrd<N>" (best points), "scrc<N>" (their check value) and "pageStartNum".
#pragma once

#include <cstdint>

namespace velmora {

class GameDataManager {
public:
    static int getStagePoint(int clearTimeCentis);       // 10000 - t, at least 501
    static int getStageRanking(int stage, int points);    // 0 to 3 stars against the par time
    static int getGameScore(int stage);                   // stored best, unverified
    static void saveGameScore(int stage, int points);     // both keys, one flush
    // A clear's save: `points` are written only when they beat the verified
    // best as the store holds it now, in one call the store runs in its own
    // write, so a second copy of the game saving meanwhile is never written over.
    enum class Best { New, Old, Unsaved };                // Unsaved: better, but the store could not keep it
    static Best saveIfNewBest(int stage, int points);
    static int getGameScoreForGameCenter(int stage);      // stored best if its check value holds, else 0
    static int getTotalScore();
    static int getTotalMyStar();
    static int getShowStageNum();                         // first stage not yet cleared, 1 to 50
    static int getMaxStageNow() { return 50; }
    // Every stage's best and check value and the select's page back to what
    // a new save holds, in one write.
    static void resetProgress();
    static void savePageStartNum(int n);
    static int getPageStartNum();

    static int parTime(int stage);                        // centiseconds, 0 outside 1 to 50
    // The check value: a keyed 32-bit hash of stage and points.
    static int32_t checkValue(int stage, int points);
    // Stored points as a best to beat: 0 unless their check value holds.
    static int verified(int stage, int points, int check);
};

}  // namespace velmora
