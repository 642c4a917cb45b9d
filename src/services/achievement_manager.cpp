#include "services/achievement_manager.h"

#include "numbers/value_assets.h"

namespace pixling {

AchievementManager* AchievementManager::instance = nullptr;

void AchievementManager::UpdateParam(IntegerVariable& counter) {
    counter.value += 1;
}

void AchievementManager::OnCreate() {
    instance = this;
}

void AchievementManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace pixling
