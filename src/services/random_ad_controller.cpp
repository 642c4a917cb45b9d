/*
 * Runs one reusable gift object whose active state is its whole life cycle. Enabling it places it
 * above the field, then a touch or a tap leads through Collect to Open, which turns a random draw
 * into an offer or an instant effect. Each ending deactivates the object, and the opening methods
 * refuse an inactive one, so a gift pays out once per appearance.
 */
#include "services/random_ad_controller.h"

#include <algorithm>

#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "economy/time_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/geometry.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"
#include "progression/fruit_rewards.h"
#include "services/ad_popup.h"

namespace pixling {

namespace {
constexpr engine::Color kBoostColor{0.3f, 1, 0.4f, 1};
}

void RandomAdController::OnEnable() {
    // x is -1 or 0: the gift falls near the middle of the field.
    const float x = static_cast<float>(GetScene().GetRandom().Range(-1, 1));
    const float top = view ? view->RightTop.y : 6;
    GetTransform().SetPosition({x, top + kStartAbove});
    // The object is reused, so the speed of its last fall is cleared.
    if (body) body->SetVelocity({});
}

void RandomAdController::OnFrame() {
    // With a view the limit is one unit below the visible bottom edge, so the gift is out of sight
    // before it goes.
    const float lowest = view ? view->LeftBottom.y - 1 : kLowest;
    if (GetTransform().Position().y < lowest) GetObject().SetActive(false);
}

void RandomAdController::OnTriggerBegin(const engine::Contact& contact) {
    // A further contact can still be reported after the gift was taken; it must not count.
    if (!GetObject().ActiveSelf()) return;
    const engine::Object* other = contact.otherObject;
    // Tested before the trigger rule, so a character whose collider is a trigger still collects
    // the gift.
    if (other && other->CompareTag(kCharacterTag)) {
        Collect();
        return;
    }
    if (contact.otherCollider && contact.otherCollider->IsTrigger()) GetObject().SetActive(false);
}

bool RandomAdController::Covers(engine::Vec2 world) const {
    if (!GetObject().ActiveInHierarchy() || !look) return false;
    // A little more than the picture, for a finger on a falling target.
    const engine::Rect r = look->LocalBounds();
    const engine::Vec2 at = world - GetTransform().Position();
    // The margin is added on both sides: a picture 1 unit wide accepts taps over 1.6 units.
    const engine::Rect wider{r.x - kTapMargin, r.y - kTapMargin, r.w + 2 * kTapMargin,
                             r.h + 2 * kTapMargin};
    return wider.Contains(at);
}

void RandomAdController::Collect() {
    if (!GetObject().ActiveSelf()) return;
    Open(GetScene().GetRandom().Range(0, 100));
}

void RandomAdController::Open(int r) {
    if (!GetObject().ActiveSelf()) return;
    // Without character data the level is 0, which leaves only crystals and double speed.
    const int level = cData ? cData->ExpLevel() : 0;
    // With the default keys, draws 0 to 40 make an offer; from the relic level on, 16 to 40 offer
    // the relic and 0 to 15 the crystals.
    if (r <= RewardKey[1]) {
        const RewardType offer =
            level >= kRelicOfferLevel && r > RewardKey[0] ? RewardType::relic : RewardType::crystal;
        if (RewardedAdPopup) {
            RewardedAdPopup->SetInfo(offer);
            RewardedAdPopup->GetObject().SetActive(true);
        }
        GetObject().SetActive(false);
        return;
    }
    // With the default keys, 71 to 99 give double speed and 41 to 70 the skill reset; below the
    // reset level all of 41 to 99 give double speed.
    const bool boost = r > RewardKey[2] || level < kSkillResetLevel;
    if (RewardedAdPopup) {
        boost ? RewardedAdPopup->TimeTwice() : RewardedAdPopup->ResetSkillCool();
    } else if (boost && TimeManager::instance) {
        TimeManager::instance->ChangeTimeScale(kBoostScale, kBoostSeconds);
    }
    if (ParticleController::instance) {
        const char* key = boost ? kBoostTextKey : kSkillResetTextKey;
        const std::string text = TextManager::Translate(key);
        // Caught near a wall, the text moves in so all of it stays on the field.
        engine::Vec2 at = GetTransform().Position() - engine::Vec2{0.6f, 0.6f};
        at.x = std::clamp(at.x, -fruit_rewards::kTextCentreLimit, fruit_rewards::kTextCentreLimit);
        ParticleController::instance->ShowText(text, at,
                                               boost ? kBoostColor : engine::Color::White());
    }
    GetObject().SetActive(false);
}

}  // namespace pixling
