#pragma once
// The platform's game services (sign-in, identity token, achievements, leaderboard). On desktop
// they are the device account of pixling-backend: signing in sends the device id and secret of
// the settings folder and receives a short-lived identity token, which the federation login
// then exchanges for the backend session. Achievement and score reports go to the backend once
// that session exists. Without a backend (none configured, --offline) nobody is ever signed in
// and reports go nowhere; callers test IsSignedIn first, as they must anyway.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BackendClient;

struct GameServicesConfiguration {
    bool requestServerAuthCode = true;
    bool forceRefresh = false;
    bool requestEmail = true;
    bool requestIdToken = true;
    std::string email;  // the address the player gave in the settings, if any
    std::string provider = "pixling-desktop";
    std::filesystem::path identityFile;  // device.json
};

class GameServices {
public:
    using Configuration = GameServicesConfiguration;
    // The federation kind of these accounts at the backend.
    static constexpr const char* kFederation = "device";

    static void Initialize(const Configuration& configuration, BackendClient* backend);
    static void Activate() { active_ = backend_ != nullptr; }
    static bool IsActive() { return active_; }

    static bool IsSignedIn() { return signedIn_; }
    // Signs the device in; `done` runs in the frame loop with the outcome.
    static void Authenticate(std::function<void(bool)> done);
    // Empty while not signed in.
    static std::string IdentityToken() { return signedIn_ ? identityToken_ : std::string(); }
    // The id of the device account that signed in, which names this device at the backend
    // (its push registration); empty while not signed in.
    static std::string DeviceId() { return signedIn_ ? deviceId_ : std::string(); }
    static std::string Email() { return configuration_.email; }
    static const Configuration& GetConfiguration() { return configuration_; }

    // Progress 0..100 of an achievement (100 unlocks it); ignored while not signed in.
    static void ReportProgress(std::string_view achievementId, double progress);
    static void ReportScore(std::string_view leaderboardId, long long score,
                            std::function<void(bool)> done = {});
    // Desktop has no screens of its own for these: the standing goes to the debug log.
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI(std::string_view leaderboardId);

    // For tests: pretend a sign-in and count the reports that reach the service.
    static void SetSignedInForTests(bool signedIn) { signedIn_ = signedIn; }
    static int ReportsForTests() { return reports_; }
    static void ResetForTests();

private:
    static inline bool signedIn_ = false;
    static inline bool active_ = false;
    static inline int reports_ = 0;
    static void StartSignIn();
    static void FinishSignIn(bool ok);

    static inline bool signingIn_ = false;
    // The callers the sign-in out answers, and those who asked after it began.
    static inline std::vector<std::function<void(bool)>> current_;
    static inline std::vector<std::function<void(bool)>> waiting_;
    static inline std::string identityToken_;
    static inline std::string deviceId_;
    static inline Configuration configuration_;
    static inline BackendClient* backend_ = nullptr;
};

}  // namespace engine
