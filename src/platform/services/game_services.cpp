#include "platform/services/game_services.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/backend_client.h"
#include "platform/services/device_identity.h"

namespace engine {

void GameServices::Initialize(const Configuration& configuration, BackendClient* backend) {
    if (backend != backend_) {
        signedIn_ = false;
        identityToken_.clear();
        deviceId_.clear();
        // A sign-in still out on the old client never answers (its results go with it): its
        // callers are told now.
        signingIn_ = false;
        std::vector<std::function<void(bool)>> callers;
        callers.swap(current_);
        callers.insert(callers.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
        for (auto& done : callers) {
            if (done) done(false);
        }
    }
    configuration_ = configuration;
    if (configuration_.identityFile.empty())
        configuration_.identityFile = DeviceIdentity::DefaultFile();
    backend_ = backend;
}

void GameServices::Authenticate(std::function<void(bool)> done) {
    if (!active_ || !backend_ || !backend_->Configured()) {
        if (done) done(false);
        return;
    }
    // A caller who asks while a sign-in is out (perhaps one a scene that is gone since asked
    // for, before the backend could be reached) is answered by an attempt begun after it asked:
    // that one's success, or a fresh try when it fails.
    if (signingIn_) {
        waiting_.push_back(std::move(done));
        return;
    }
    current_.push_back(std::move(done));
    StartSignIn();
}

void GameServices::StartSignIn() {
    const auto identity = DeviceIdentity::LoadOrCreate(configuration_.identityFile);
    if (!identity) {
        FinishSignIn(false);
        return;
    }
    signingIn_ = true;
    BackendClient* backend = backend_;
    backend->SetDeviceCredentials(identity->deviceId, identity->secret, configuration_.provider);
    backend->DeviceSignIn(identity->deviceId, identity->secret,
                          [backend, deviceId = identity->deviceId](const ServiceResult& r) {
                              // A reinstalled client: this answer belongs to the old one, whose
                              // callers were told.
                              if (backend != backend_) return;
                              const std::string token =
                                  r.json.is_object() ? r.json.value("identityToken", "") : "";
                              if (!r.success || token.empty()) {
                                  Log::Debug("game services: sign-in refused (" + r.statusCode +
                                             " " + r.message + ")");
                                  return FinishSignIn(false);
                              }
                              identityToken_ = token;
                              deviceId_ = deviceId;
                              signedIn_ = true;
                              FinishSignIn(true);
                          });
}

void GameServices::FinishSignIn(bool ok) {
    signingIn_ = false;
    std::vector<std::function<void(bool)>> callers;
    callers.swap(current_);
    if (ok) {
        callers.insert(callers.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
    } else if (!waiting_.empty()) {
        // Those who asked during the failed attempt get one of their own, begun before anyone
        // is told, so a caller that asks again on hearing of the failure joins it.
        current_.swap(waiting_);
        StartSignIn();
    }
    for (auto& done : callers) {
        if (done) done(ok);
    }
}

void GameServices::ReportProgress(std::string_view achievementId, double progress) {
    if (!signedIn_) return;
    ++reports_;
    Log::Debug("game services: achievement " + std::string(achievementId) + " " +
               std::to_string(progress));
    // Only a finished achievement goes to the backend: 100 unlocks it, while 99.5 is just counted
    // and logged.
    if (backend_ && progress >= 100) backend_->UnlockAchievement(std::string(achievementId), {});
}

void GameServices::ReportScore(std::string_view leaderboardId, long long score,
                               std::function<void(bool)> done) {
    if (!signedIn_) {
        if (done) done(false);
        return;
    }
    ++reports_;
    Log::Debug("game services: score " + std::string(leaderboardId) + " " + std::to_string(score));
    // A test can set the signed-in flag without a backend; the report then counts as delivered.
    if (!backend_) {
        if (done) done(true);
        return;
    }
    backend_->SubmitScore(std::string(leaderboardId), score, [done](const ServiceResult& r) {
        if (done) done(r.success);
    });
}

void GameServices::ShowAchievementsUI() {
    if (!backend_ || !signedIn_) return;
    backend_->Achievements([](const ServiceResult& r) {
        if (!r.success || !r.json.is_object()) return;
        std::string line = "game services: achievements";
        // A missing list reads as an empty one, and entries that are not text are passed over.
        for (const auto& id : r.json.value("achievements", nlohmann::json::array())) {
            if (id.is_string()) line += " " + id.get<std::string>();
        }
        Log::Debug(line);
    });
}

void GameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (!backend_ || !signedIn_) return;
    backend_->Leaderboard(std::string(leaderboardId), 10, [](const ServiceResult& r) {
        if (!r.success || !r.json.is_object()) return;
        std::string line = "game services: leaderboard";
        for (const auto& e : r.json.value("entries", nlohmann::json::array())) {
            line += " #" + std::to_string(e.value("rank", 0)) + " player " +
                    std::to_string(e.value("player", 0)) + ": " +
                    std::to_string(e.value("score", 0));
        }
        Log::Debug(line);
    });
}

void GameServices::ResetForTests() {
    signedIn_ = false;
    reports_ = 0;
    signingIn_ = false;
    current_.clear();
    waiting_.clear();
    identityToken_.clear();
    deviceId_.clear();
    configuration_ = {};
    backend_ = nullptr;
    active_ = false;
}

}  // namespace engine
