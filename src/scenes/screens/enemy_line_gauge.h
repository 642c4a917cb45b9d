#pragma once
// While a menu page covers the enemy line, the battle goes on unseen: this strip, drawn just
// above the page, shows how far the lowest enemy has sunk towards the line, so a player reading
// a list still sees the wave coming.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

namespace pixling {

class EnemyHolder;

class EnemyLineGauge : public engine::Component {
public:
    static constexpr const char* kTextKey = "EnemyLineGauge";  // "{0}" is the percentage
    static constexpr float kHeight = 40;

    EnemyHolder* holder = nullptr;
    static constexpr const char* kLineName = "EnemyKiller";
    engine::Object* line = nullptr;      // the line that loses the wave (found by name when unset)
    std::vector<engine::Object*> pages;  // pages that may cover it
    engine::Image* fill = nullptr;       // grows from the left with the enemies' progress
    engine::Label* label = nullptr;
    float width = 720;

    // 0 while the lowest enemy is where waves start, 1 when it reaches the line; -1 with no
    // enemy on the field.
    float Progress() const;

protected:
    void OnLateFrame() override;

private:
    // The top edge (canvas units) of the highest open page that covers the line, or none.
    bool CoveringTop(float& top) const;

    int shownPercent = -1;
};

// Builds the strip on the canvas, hidden until a page covers the line in a battle.
EnemyLineGauge* AddEnemyLineGauge(engine::Object& canvas, EnemyHolder& holder,
                                  std::vector<engine::Object*> pages);

}  // namespace pixling
