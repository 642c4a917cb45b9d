#pragma once
// The falling gift. The time flow shows it every few minutes: it starts just above the top of
// the visible field and falls through everything. Tapped, or touched by the character, it
// grants double game speed for a minute at once; reaching the enemies' bottom line (any trigger
// that is not the character) or falling out of the field takes it away unopened.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
struct Contact;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class ViewScaler;

class RandomAdController : public engine::Component {
public:
    static constexpr float kStartAbove = 0.2f;  // above the top edge of the field
    static constexpr float kLowest = -10;       // hidden below this height
    static constexpr float kTapMargin = 0.3f;   // world units around the picture that count
    static constexpr int kBoostScale = 2;
    static constexpr int kBoostSeconds = 60;
    static constexpr const char* kBoostTextKey = "TimeX2";
    static constexpr const char* kCharacterTag = "Player";

    ViewScaler* view = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SpriteRenderer* look = nullptr;

    // The gift covers this world point (what a tap on it hits).
    bool Covers(engine::Vec2 world) const;
    // Opens the gift: its reward, a gain text, and it is gone.
    void Collect();

    void OnTriggerBegin(const engine::Contact& contact) override;

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace pixling
