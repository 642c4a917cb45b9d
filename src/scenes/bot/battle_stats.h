#pragma once
// What a battle run did, filled by the battle scene while it runs and printed
// by the bot at the end as one JSON object.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixling {

struct BattleStats {
    int64_t wavesCleared = 0;
    int64_t wavesLost = 0;
    int64_t bossesBeaten = 0;
    int64_t evolutions = 0;
    int64_t shots = 0;
    int64_t upgrades = 0;
    // Purchases by list: power, growth, skill, pet, relic.
    static constexpr size_t kPurchaseKinds = 5;
    int64_t purchases[kPurchaseKinds] = {};
    int64_t taps = 0;
    int64_t skillsUsed = 0;
    int64_t relicsFound = 0;       // treasure boxes that reached a relic slot
    int64_t relicsIdentified = 0;  // relics opened by the identifier
    // The menu screens and popups, as the bot used them.
    int64_t hunts = 0;              // boss hunts started
    int64_t collectionClaims = 0;   // collection rewards taken
    int64_t achievementClaims = 0;  // achievement levels claimed
    int64_t looksWorn = 0;          // looks chosen in the character list
    int64_t exchanges = 0;          // exchange offers bought
    int64_t tutorialPopups = 0;     // tutorial popups read and closed
    int64_t adsWatched = 0;         // rewarded ads watched to the end
    std::string pixels = "0";
    std::string coins = "0";
    int32_t wave = 0;
    int32_t evolutionId = 0;
    double gameSeconds = 0;
    // Real cost of the frames, in buckets of one microsecond (the last one holds everything
    // slower), so a run of any length keeps the same memory.
    static constexpr size_t kFrameBuckets = 50001;
    std::vector<int64_t> frameHistogram = std::vector<int64_t>(kFrameBuckets, 0);
    int64_t frames = 0;
    double slowestFrameMs = 0;
    void AddFrame(double milliseconds);
    std::vector<int64_t> residentKilobytes;  // sampled once per game minute
    std::vector<int64_t> sceneObjects;       // sampled with it
};

// The stats of the running battle scene (one per process).
BattleStats& CurrentBattleStats();

// Peak and current resident memory of this process, in kilobytes.
int64_t PeakResidentKilobytes();
int64_t ResidentKilobytes();

// {"gameSeconds":..., "realSeconds":..., ...}; percentiles are of the frame costs.
std::string BattleSummaryJson(const BattleStats& stats, double realSeconds);

}  // namespace pixling
