#include "platform/services/game_services.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

void GameServices::ReportProgress(std::string_view achievementId, double progress) {
    if (!signedIn_) return;
    ++reports_;
    Log::Debug("game services: achievement " + std::string(achievementId) + " " +
               std::to_string(progress));
}

void GameServices::ReportScore(std::string_view leaderboardId, long long score) {
    if (!signedIn_) return;
    ++reports_;
    Log::Debug("game services: score " + std::string(leaderboardId) + " " + std::to_string(score));
}

}  // namespace engine
