#pragma once
// A boss's reward popup waits until the boss wave is over (its break and coins have played for
// a second) and the next wave waits for the popup, so it never opens over a running wave.

namespace engine {
class Scene;
}

namespace pixling {

class EnemyHolder;

// Call inside Scene::Build, after the holder exists; replaces its showReward hook.
void QueueBossRewards(engine::Scene& scene, EnemyHolder& holder);

}  // namespace pixling
