#pragma once
// The in-game achievements: counters that other parts bump, each with a row of the achievement
// sheet whose goal grows with its level, and the mark that tells the player something can be
// claimed. Also the wave score of the leaderboard: kept in the save until the game services
// take it, so a wave lost while signed out or offline still counts once the player is back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "numbers/game_events.h"
#include "platform/core/component.h"

namespace engine {
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

class AchieveSheet;
class IntegerVariable;

class AchievementManager : public engine::Component {
public:
    static AchievementManager* instance;
    static constexpr const char* kLeaderboardWave = "leaderboard_wave";
    static constexpr const char* kPendingScoreKey = "pendingWaveScore";
    // Seconds between two tries to send a kept score.
    static constexpr float kRetrySeconds = 10;

    // Counter i belongs to row i of the achievement sheet. Without counters every counter
    // passed to UpdateParam simply counts.
    std::vector<IntegerVariable*> parameters;
    AchieveSheet* achieveDB = nullptr;
    engine::Object* exclamationMark = nullptr;
    engine::SaveStore* store = nullptr;  // the kept score

    void UpdateParam(IntegerVariable& counter);
    // Hides the mark unless some row is still claimable (after a claim).
    void ShutDownExclamationMark();
    // Counter `id` has reached its row's current goal and the row is below its last level.
    bool IsClaimable(size_t id) const;
    bool AnyClaimable() const;

    // A wave was lost at `wave`: the best kept score is sent as soon as the player is signed in.
    void ReportWaveScore(int32_t wave);
    int32_t PendingScore() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ActivateExclamationMark(size_t id);
    void SendPendingScore();

    int32_t pending = 0;  // 0: nothing to send
    bool sending = false;
    float sinceTry = kRetrySeconds;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    GameEvents::Subscription heard;
};

}  // namespace pixling
