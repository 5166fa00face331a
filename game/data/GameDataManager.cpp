/*
 * Turns clear times into points and stars, and keeps each stage's best in the settings store as a
 * pair: the points and a hash that ties them to their stage. A clear is saved through
 * saveIfNewBest, which writes the pair only when the points beat a best that passes verified.
 * Stars and open stages are worked out from the raw stored points, while the total score counts
 * only verified ones. With no store, reads give 0 and writes do nothing.
 */
#include "data/GameDataManager.h"

#include <string>

#include "engine/Services.h"

#ifndef VELMORA_SCORE_KEY
// A build may define its own key. Under another key the check values already stored stop matching,
// and those bests count as 0.
#define VELMORA_SCORE_KEY 0x5EC7A11D
#endif

namespace velmora {

namespace {

constexpr int kStages = 50;
// Centiseconds, indexed by stage - 1: stage 31 has 1100, which is 11 s.
constexpr int kParTimes[kStages] = {80,  360, 90,  200, 270, 220, 140, 110, 300, 180,   // 1-10
                                    250, 90,  130, 250, 110, 350, 260, 220, 320, 310,   // 11-20
                                    520, 200, 250, 300, 300, 250, 180, 350, 550, 320,   // 21-30
                                    1100, 500, 550, 200, 800, 450, 920, 530, 580, 330,  // 31-40
                                    450, 500, 500, 200, 240, 150, 650, 500, 320, 900};  // 41-50

std::string key(const char* prefix, int stage) { return prefix + std::to_string(stage); }

// Each step can be undone (xor with a shift, multiplication by an odd number), so two different
// inputs never give the same output.
uint32_t mix(uint32_t h) {
    h ^= h >> 16; h *= 0x7feb352dU;
    h ^= h >> 15; h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

}  // namespace

int GameDataManager::readInt(const std::string& k) const {
    engine::SettingsStore* s = services().store();
    return s ? s->getInt(k, 0) : 0;
}

// Does not flush: the caller does that once its writes are done.
void GameDataManager::writeInt(const std::string& k, int v) const {
    engine::SettingsStore* s = services().store();
    if (!s) return;
    s->setInt(k, v);
    services().event("save " + k + " " + std::to_string(v));
}

void GameDataManager::flush() const {
    if (engine::SettingsStore* s = services().store()) s->flush();
}

// Unsigned arithmetic lets the products wrap without undefined behaviour. For one stage, different
// points always give different check values. Changing a constant or the order of the steps makes
// the bests already saved fail their check.
int32_t GameDataManager::checkValue(int stage, int points) {
    const uint32_t k = static_cast<uint32_t>(VELMORA_SCORE_KEY);
    uint32_t h = mix(k ^ 0x9e3779b9U);
    h = mix(h ^ static_cast<uint32_t>(stage) * 0x85ebca6bU);
    h = mix(h ^ static_cast<uint32_t>(points) * 0xc2b2ae35U ^ k);
    return static_cast<int32_t>(h);
}

int GameDataManager::parTime(int stage) { return stage >= 1 && stage <= kStages ? kParTimes[stage - 1] : 0; }

// The floor meets the slope without a jump: 9499 gives 501, and so does 9500 or any longer time.
int GameDataManager::getStagePoint(int t) { return t < 9500 ? 10000 - t : 501; }

// As points are 10000 less the time, three stars mean a time within par and two a time within par
// plus 3 s. Stage 1 has par 80, so 9920 points earn three stars, 9620 two and 501 one.
int GameDataManager::getStageRanking(int stage, int points) {
    if (stage < 1 || stage > kStages) return 0;
    const int par = parTime(stage);
    if (points >= 10000 - par) return 3;
    if (points >= 9700 - par) return 2;
    if (points > 500) return 1;
    return 0;
}

int GameDataManager::getGameScore(int stage) const { return readInt(key("scrd", stage)); }

GameDataManager::Best GameDataManager::saveIfNewBest(int stage, int points) const {
    engine::SettingsStore* s = services().store();
    if (!s) return Best::Old;
    const std::string scoreKey = key("scrd", stage), checkKey = key("scrc", stage);
    const int check = checkValue(stage, points);
    // A stored value that fails its check, or that no clear can give, is no
    // best to beat (it still shows on the stage buttons).
    const auto kept = s->keepIfBetter(
        {scoreKey, points, checkKey, check, [stage](int stored, int storedCheck) {
             return verified(stage, stored, storedCheck);
         }});
    // Old also covers a missing store, so it does not prove that a better score is on file. New
    // and Unsaved are both logged below.
    if (kept == engine::SettingsStore::Kept::Old) return Best::Old;
    services().event("save " + scoreKey + " " + std::to_string(points));
    services().event("save " + checkKey + " " + std::to_string(check));
    return kept == engine::SettingsStore::Kept::New ? Best::New : Best::Unsaved;
}

int GameDataManager::getGameScoreForGameCenter(int stage) const {
    return verified(stage, readInt(key("scrd", stage)), readInt(key("scrc", stage)));
}

int GameDataManager::verified(int stage, int points, int check) {
    if (points == 0) return 0;
    // No clear gives points outside 501 to 10000: such a value is as untrusted as a failed check.
    return check == checkValue(stage, points) && points >= 501 && points <= 10000 ? points : 0;
}

bool GameDataManager::mergeSaved(std::map<std::string, int>& mine, const std::map<std::string, int>& theirs) {
    auto at = [](const std::map<std::string, int>& m, const std::string& k) {
        const auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    };
    auto trusted = [&](const std::map<std::string, int>& m, int stage) {
        return verified(stage, at(m, key("scrd", stage)), at(m, key("scrc", stage)));
    };
    bool changed = false;
    for (int s = 1; s <= kStages; ++s) {
        // Points and check value move together, since either alone would fail verification. A tie
        // keeps mine, and an unverified 9900 in mine counts as 0, so it loses to a verified 9500.
        if (trusted(theirs, s) <= trusted(mine, s)) continue;
        mine[key("scrd", s)] = at(theirs, key("scrd", s));
        mine[key("scrc", s)] = at(theirs, key("scrc", s));
        changed = true;
    }
    // Keys that mine already has are left alone. The |= still runs try_emplace for every key after
    // changed has become true; a short-circuiting || would stop copying.
    for (const auto& [k, v] : theirs) changed |= mine.try_emplace(k, v).second;
    return changed;
}

int GameDataManager::getTotalScore() const {
    int total = 0;
    for (int s = 1; s <= kStages; ++s) total += getGameScoreForGameCenter(s);
    return total;
}

int GameDataManager::getTotalMyStar() const {
    int stars = 0;
    for (int s = 1; s <= kStages; ++s) stars += getStageRanking(s, getGameScore(s));
    return stars;
}

// Cleared means that the stored points are not 0. With stages 1 to 7 saved this gives 8, and with
// all fifty saved it stays at 50.
int GameDataManager::getShowStageNum() const {
    for (int s = 1; s <= kStages; ++s)
        if (getGameScore(s) == 0) return s;
    return kStages;
}

void GameDataManager::resetProgress() const {
    engine::SettingsStore* s = services().store();
    if (!s) return;
    // One flush: the file never holds half an emptied progress. A failed
    // write is the store's to tell, as for any save.
    for (int stage = 1; stage <= kStages; ++stage) {
        // Zero points verify as 0 whatever the check value is, so a pair of zeros reads as a stage
        // never cleared.
        s->setInt(key("scrd", stage), 0);
        s->setInt(key("scrc", stage), 0);
    }
    s->setInt("pageStartNum", 0);
    s->flush();
    services().event("progress reset");
}

void GameDataManager::savePageStartNum(int n) const {
    if (n > kStages) return;
    writeInt("pageStartNum", n);
    flush();
}

int GameDataManager::getPageStartNum() const {
    // Only the starts of the three pages are trusted: any other value (an old
    // or edited file) would page the select off its grid for good.
    const int n = readInt("pageStartNum");
    return n == 20 || n == 40 ? n : 0;
}

}  // namespace velmora
