#pragma once
// The falling gift. The time flow shows it every few minutes: it starts just above the top of
// the visible field and falls through everything. Tapped, or touched by the character, it opens:
// an ad offer of crystals or (from level 40) a relic, or at once double game speed for a minute
// or (from level 50) every skill ready again. Reaching the enemies' bottom line (any trigger
// that is not the character) or falling out of the field takes it away unopened.

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
struct Contact;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class AdPopup;
class CharacterData;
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
    static constexpr const char* kSkillResetTextKey = "SkillReset";
    // Below this level the ad offer is always the crystals; below the second, no skill reset.
    static constexpr int kRelicOfferLevel = 40;
    static constexpr int kSkillResetLevel = 50;

    CharacterData* cData = nullptr;
    // Thresholds of the draw r in 0..99: r <= [1] offers an ad (a relic when r > [0]); above
    // that, r > [2] gives double speed and the rest the skill reset.
    std::array<int, 3> RewardKey = {15, 40, 70};
    AdPopup* RewardedAdPopup = nullptr;

    ViewScaler* view = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SpriteRenderer* look = nullptr;

    // The gift covers this world point (what a tap on it hits).
    bool Covers(engine::Vec2 world) const;
    // Opens the gift with a fresh draw: its reward or offer, and it is gone.
    void Collect();
    // The same with a given draw r (0..99).
    void Open(int r);

    void OnTriggerBegin(const engine::Contact& contact) override;

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace pixling
