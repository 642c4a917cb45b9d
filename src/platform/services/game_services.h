#pragma once
// The platform's game services (sign-in, achievements, leaderboard). No
// platform service exists on desktop yet, so the player is never signed in and
// reports go nowhere; callers test IsSignedIn first, as they must anyway.

#include <string_view>

namespace engine {

class GameServices {
public:
    static bool IsSignedIn() { return signedIn_; }
    // Progress 0..100 of an achievement; ignored while not signed in.
    static void ReportProgress(std::string_view achievementId, double progress);
    static void ReportScore(std::string_view leaderboardId, long long score);

    // For tests: pretend a sign-in and count the reports that reach the service.
    static void SetSignedInForTests(bool signedIn) { signedIn_ = signedIn; }
    static int ReportsForTests() { return reports_; }
    static void ResetForTests() {
        signedIn_ = false;
        reports_ = 0;
    }

private:
    static inline bool signedIn_ = false;
    static inline int reports_ = 0;
};

}  // namespace engine
