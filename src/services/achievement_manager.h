#pragma once
// Counts the achievement counters and shows the menu's exclamation mark while some achievement
// can be claimed. Reporting them to the game services comes with the backend.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
}

namespace pixling {

class AchieveSheet;
class IntegerVariable;

class AchievementManager : public engine::Component {
public:
    static AchievementManager* instance;

    // Counter i belongs to row i of the achievement sheet. Without counters every counter
    // passed to UpdateParam simply counts.
    std::vector<IntegerVariable*> parameters;
    AchieveSheet* achieveDB = nullptr;
    engine::Object* exclamationMark = nullptr;

    void UpdateParam(IntegerVariable& counter);
    // Hides the mark unless some row can still be claimed.
    void ShutDownExclamationMark();
    bool IsClaimable(size_t id) const;
    bool AnyClaimable() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ActivateExclamationMark(size_t id);
};

}  // namespace pixling
