/*
 * Keeps the one set of figures for a run and turns it into a single JSON object. The rest of the
 * program fills the figures through the shared reference and hands each frame's cost to AddFrame,
 * which just counts it in a bucket. The percentiles are therefore worked out only when the summary
 * is built. Peak memory is read from the system at that same moment, while the per-minute series
 * print samples stored earlier.
 */
#include "scenes/bot/battle_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace pixling {

// The static is built on the first call and keeps its address until the process ends, so callers
// may hold the reference. Nothing here clears it between battles.
BattleStats& CurrentBattleStats() {
    static BattleStats stats;
    return stats;
}

// Linux reports ru_maxrss in kilobytes already, so it is returned unscaled.
int64_t PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The second number in statm is the resident size in pages. With 4096-byte pages, 2500 pages give
// 2500 * 4 = 10000 KB. If the file can't be read the result is 0.
int64_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BattleStats::AddFrame(double milliseconds) {
    // Costs are rounded down to whole microseconds: 16.6667 ms lands in bucket 16666. A negative
    // cost counts as 0, and 50 ms or more shares the last bucket, 50000.
    const size_t bucket =
        std::min(kFrameBuckets - 1, static_cast<size_t>(std::max(0.0, milliseconds) * 1000));
    ++frameHistogram[bucket];
    ++frames;
    slowestFrameMs = std::max(slowestFrameMs, milliseconds);
}

namespace {

// Walks the buckets from the fastest until enough frames are covered, and returns that bucket's
// lower edge in milliseconds. A result in the last bucket reads as 50 ms however slow the frames
// were; slowestFrameMs has the true maximum.
double Percentile(const BattleStats& s, double p) {
    if (s.frames == 0) return 0;
    // A rank counted from 1: for 100 frames and p = 0.9, 0.9 * 99 = 89.1 gives the 90th fastest
    // frame.
    const int64_t wanted = static_cast<int64_t>(p * static_cast<double>(s.frames - 1)) + 1;
    int64_t seen = 0;
    for (size_t bucket = 0; bucket < s.frameHistogram.size(); ++bucket) {
        seen += s.frameHistogram[bucket];
        if (seen >= wanted) return static_cast<double>(bucket) / 1000.0;
    }
    return s.slowestFrameMs;
}

}  // namespace

std::string BattleSummaryJson(const BattleStats& s, double realSeconds) {
    std::string memory;
    for (int64_t kb : s.residentKilobytes)
        memory += (memory.empty() ? "" : ",") + std::to_string(kb);
    char buffer[1024];
    // The text stops right after an opening bracket, so the memory samples must be the next thing
    // appended. A run with no real time gets a speedup of 0 instead of a division by zero.
    std::snprintf(
        buffer, sizeof buffer,
        "{\"gameSeconds\":%.1f,\"realSeconds\":%.2f,\"speedup\":%.1f,\"frames\":%zu,"
        "\"wave\":%d,\"wavesCleared\":%lld,\"wavesLost\":%lld,\"bossesBeaten\":%lld,"
        "\"evolutions\":%lld,\"evolutionId\":%d,\"shots\":%lld,\"taps\":%lld,\"upgrades\":%lld,"
        "\"pixels\":\"%s\",\"coins\":\"%s\",\"frameMs\":{\"p50\":%.3f,\"p90\":%.3f,\"p99\":%.3f,"
        "\"max\":%.3f},"
        "\"peakResidentMB\":%.1f,\"residentKBPerGameMinute\":[",
        s.gameSeconds, realSeconds, realSeconds > 0 ? s.gameSeconds / realSeconds : 0.0,
        static_cast<size_t>(s.frames), s.wave, static_cast<long long>(s.wavesCleared),
        static_cast<long long>(s.wavesLost), static_cast<long long>(s.bossesBeaten),
        static_cast<long long>(s.evolutions), s.evolutionId, static_cast<long long>(s.shots),
        static_cast<long long>(s.taps), static_cast<long long>(s.upgrades), s.pixels.c_str(),
        s.coins.c_str(), Percentile(s, 0.5), Percentile(s, 0.9), Percentile(s, 0.99),
        s.slowestFrameMs, PeakResidentKilobytes() / 1024.0);
    std::string objects;
    for (int64_t n : s.sceneObjects) objects += (objects.empty() ? "" : ",") + std::to_string(n);
    // Names are matched to purchases[i] by position, so a new kind needs its name here in the same
    // place as its counter.
    static const char* kinds[BattleStats::kPurchaseKinds] = {"power", "growth", "skill", "pet",
                                                             "relic"};
    std::string purchases;
    for (size_t i = 0; i < BattleStats::kPurchaseKinds; ++i) {
        purchases +=
            std::string(i ? "," : "") + "\"" + kinds[i] + "\":" + std::to_string(s.purchases[i]);
    }
    return std::string(buffer) + memory + "],\"sceneObjectsPerGameMinute\":[" + objects +
           "],\"purchases\":{" + purchases + "},\"skillsUsed\":" + std::to_string(s.skillsUsed) +
           ",\"relicsFound\":" + std::to_string(s.relicsFound) +
           ",\"relicsIdentified\":" + std::to_string(s.relicsIdentified) +
           ",\"hunts\":" + std::to_string(s.hunts) +
           ",\"collectionClaims\":" + std::to_string(s.collectionClaims) +
           ",\"achievementClaims\":" + std::to_string(s.achievementClaims) +
           ",\"looksWorn\":" + std::to_string(s.looksWorn) +
           ",\"exchanges\":" + std::to_string(s.exchanges) +
           ",\"tutorialPopups\":" + std::to_string(s.tutorialPopups) +
           ",\"adsWatched\":" + std::to_string(s.adsWatched) + "}";
}

}  // namespace pixling
