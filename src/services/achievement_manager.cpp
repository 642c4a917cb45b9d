#include "services/achievement_manager.h"

#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "progression/achieve_sheet.h"

namespace pixling {

AchievementManager* AchievementManager::instance = nullptr;

void AchievementManager::UpdateParam(IntegerVariable& counter) {
    if (parameters.empty()) {
        counter.value += 1;
        return;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] != &counter) continue;
        counter.SetValue(counter.Value() + 1);
        ActivateExclamationMark(i);
        return;
    }
}

bool AchievementManager::IsClaimable(size_t id) const {
    if (!achieveDB || id >= achieveDB->size() || id >= parameters.size() || !parameters[id]) {
        return false;
    }
    const AchieveSheetData& row = (*achieveDB)[id];
    return parameters[id]->Value() >= row.GoalCalculated() && row.Level() < row.Max();
}

bool AchievementManager::AnyClaimable() const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (IsClaimable(i)) return true;
    }
    return false;
}

void AchievementManager::ActivateExclamationMark(size_t id) {
    if (exclamationMark && IsClaimable(id)) exclamationMark->SetActive(true);
}

void AchievementManager::ShutDownExclamationMark() {
    if (exclamationMark && !AnyClaimable()) exclamationMark->SetActive(false);
}

void AchievementManager::OnCreate() {
    instance = this;
}

void AchievementManager::OnStart() {
    if (exclamationMark) exclamationMark->SetActive(false);
    for (size_t i = 0; i < parameters.size(); ++i) ActivateExclamationMark(i);
}

void AchievementManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace pixling
