#pragma once
// Counts the achievement counters. Reporting them to the game services comes
// with the achievement panel; until then a counter only counts.

#include "platform/core/component.h"

namespace pixling {

class IntegerVariable;

class AchievementManager : public engine::Component {
public:
    static AchievementManager* instance;

    void UpdateParam(IntegerVariable& counter);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace pixling
