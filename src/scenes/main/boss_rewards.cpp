/*
 * Puts a queue between the holder's reward hook and the popup callback it held before. Rewards are
 * stored as they arrive, and the component's frame step releases them one at a time. A second hook
 * tells the holder whether a reward is still waiting or on screen.
 */
#include "scenes/main/boss_rewards.h"

#include <deque>
#include <functional>
#include <utility>

#include "battle/battle_links.h"
#include "battle/enemy_holder.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "progression/gotcha_popup.h"

namespace pixling {
namespace {

class RewardQueue : public engine::Component {
public:
    static constexpr float kAfterWaveSeconds = 1;

    EnemyHolder* holder = nullptr;
    std::function<void(const RewardPopupInfo&)> show;
    std::deque<RewardPopupInfo> pending;

    bool Holding() const { return !pending.empty() || GotchaPopup::Showing(GetScene()) != nullptr; }

protected:
    void OnFrame() override {
        if (pending.empty()) return;
        if (holder && holder->OnWave) {
            waited = 0;
            return;
        }
        // The count also runs while a popup is open, so a second queued reward follows the first
        // at once if that stayed up for a second.
        waited += GetTime().deltaTime;
        if (waited < kAfterWaveSeconds || GotchaPopup::Showing(GetScene())) return;
        RewardPopupInfo next = std::move(pending.front());
        pending.pop_front();
        waited = 0;
        if (show) show(next);
    }

private:
    float waited = 0;
};

}  // namespace

void QueueBossRewards(engine::Scene& scene, EnemyHolder& holder) {
    auto* queue = scene.CreateObject("BossRewards")->AddComponent<RewardQueue>();
    queue->holder = &holder;
    // Taken out before the hook is replaced; afterwards show would be the queue's own push and
    // only refill it.
    queue->show = std::move(holder.hooks.showReward);
    holder.hooks.showReward = [queue](const RewardPopupInfo& r) { queue->pending.push_back(r); };
    holder.hooks.holdNextWave = [queue] { return queue->Holding(); };
}

}  // namespace pixling
