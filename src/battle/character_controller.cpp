/*
 * Turns drags on the play surface into shots of a physics body, and moves the creature through its
 * evolution steps. A drag runs StartDrag, WhileDrag and EndDrag, which slow time, clamp the pull
 * and launch; each physics step then holds a least speed, applies the two skills and brings a lost
 * body back. Ability and skill rows are looked up once at creation and read again whenever a
 * number is needed. LevelUp and GradeUp change the id in CData first, then ChangeShape plays the
 * growth and fits collider, label and animation to the new form when it ends.
 */
#include "battle/character_controller.h"

#include <string>
#include <utility>

#include "battle/aim_line.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "economy/time_manager.h"
#include "numbers/ability_sheet.h"
#include "numbers/game_events.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"
#include "platform/store/save_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/video/animator.h"
#include "platform/video/display.h"
#include "platform/video/material.h"
#include "platform/video/picture.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"
#include "progression/gotcha_popup.h"

namespace pixling {

namespace {

constexpr float kFixedStep = engine::Time::kDefaultFixedStep;
constexpr float kShapeChangeSeconds = 2;
constexpr const char* kCharacterAnimation = "AnimatorController/Character";

// A missing row counts as 0, so content without an ability turns its effect off instead of
// failing.
float AbilityNumber(AbilitySheetData* row) {
    return row ? static_cast<float>(BigInteger::ToInt16(row->Value())) : 0.0f;
}

}  // namespace

void CharacterController::SetLevelText(const std::string& text) {
    if (expLevel) expLevel->SetText(text);
}

// Until a collider is set or found, callers get a zero offset here and a 1 x 1 size from BodySize.
engine::Vec2 CharacterController::BodyOffset() const {
    return col ? col->Offset() : engine::Vec2{};
}

engine::Vec2 CharacterController::BodySize() const {
    return col ? col->Size() : engine::Vec2{1, 1};
}

// Without the ability row the force is 0, so a release stops the character and does not launch it.
int16_t CharacterController::Speed() const {
    return speedAbility ? static_cast<int16_t>(BigInteger::ToInt16(speedAbility->Value())) : 0;
}

void CharacterController::OnCreate() {
    if (CData) {
        CData->Connected = this;
    }
    // The rows must be looked up before OnStart, which already needs them for the magnet radius
    // and the base attack.
    LookUpRows();
    if (store) direction = store->Load<int32_t>(kControlKey, 1);
}

void CharacterController::OnDestroy() {
    // Connected is cleared only while it still points here; another controller that has registered
    // itself since must stay connected.
    if (CData && CData->Connected == this) CData->Connected = nullptr;
    if (SoundManager::instance && IsFullPower()) SoundManager::instance->SetAura(false);
    // The listener is removed only if the manager it was added to is still the current one.
    // Comparing the pointers first avoids calling into a manager that has been replaced.
    if (languageSource && languageSource == TextManager::instance) {
        languageSource->languageChanged.RemoveListener(languageListener);
    }
}

// The rows are kept as raw pointers into the sheets, so the sheets must keep these row objects for
// as long as the character uses them. A missing sheet leaves its rows null, and the users of the
// rows test for that.
void CharacterController::LookUpRows() {
    if (abilityDB) {
        magnetPower = abilityDB->FindWithType(AbilityType::MagnetPower);
        magnetRange = abilityDB->FindWithType(AbilityType::MagnetRange);
        leastSpeedRow = abilityDB->FindWithType(AbilityType::SlowdownRate);
        criticalRate = abilityDB->FindWithType(AbilityType::Critical);
        criticalDamage = abilityDB->FindWithType(AbilityType::CriticalDamage);
        atk = abilityDB->FindWithType(AbilityType::ATK);
        speedAbility = abilityDB->FindWithType(AbilityType::ShootingSpeed);
    }
    if (skillDB) {
        blackHoleSkill = skillDB->FindWithType(AbilityType::BlackHole);
        auraSkill = skillDB->FindWithType(AbilityType::FullPower);
    }
}

// References already set in the scene win; only the empty ones are searched for.
void CharacterController::FindParts() {
    engine::Object& self = GetObject();
    if (!rb) rb = self.GetComponent<engine::Rigidbody>();
    if (!lr) lr = self.GetComponentInChildren<AimLine>(true);
    if (!col) col = self.GetComponentInChildren<engine::BoxCollider>(true);
    if (!anim) anim = self.GetComponentInChildren<engine::Animator>(true);
    if (!sr) sr = self.GetComponent<engine::SpriteRenderer>();
    if (!magnet) magnet = self.GetComponentInChildren<engine::CircleCollider>(true);
}

void CharacterController::OnStart() {
    maxDrag = static_cast<float>(engine::Display::Current().Width()) / 5.0f;
    // The parts come first: the steps below write to the magnet, the collider and the animator,
    // and would skip any that is still null.
    FindParts();
    SetAbilityNumbers();
    lineShorten = 0.01f;
    PosToCollider();
    LevelATK();
    ApplyAnimation();
    if (CData) CData->SetExpLevel(CData->ExpLevel());
    if (TextManager::instance) {
        languageSource = TextManager::instance;
        languageListener = languageSource->languageChanged.AddListener([this] {
            if (CData) SetLevelText(LevelText(CData->ExpLevel()));
        });
    }
    engine::Display::Current().GetInput().SetMultiTouch(false);
    if (firstTutorial && store && !store->Load<bool>(kFirstTutorialKey, false)) {
        firstTutorial->SetActive(true);
    }
    ShowLine(false);
}

// Four looks share one controller and are told apart by the blend value. Visual id 6 gives
// controller "Character1" (6 / 4) and blend 0.4 (6 % 4 = 2, times 0.2).
void CharacterController::ApplyAnimation() {
    if (!CData) return;
    const std::string path = kCharacterAnimation + std::to_string(CData->VisualId() / 4);
    const float blend = static_cast<float>(CData->VisualId() % 4) * 0.2f;
    // Only the creature's own animator: the aura below it plays its own frames.
    engine::Animator* own = sr ? sr->GetObject().GetComponent<engine::Animator>()
                               : GetObject().GetComponent<engine::Animator>();
    if (!own) return;
    own->SetController(path);
    own->SetFloat("Blend", blend);
}

// Converts whole ability values to world units: a magnet range of 150 gives radius 1.5, and a
// least speed value of 100 gives 2 units per second. With no row leastSpeed is 0, and the speed
// floor in OnPhysicsStep never applies. Also used to undo the black hole's numbers.
void CharacterController::SetAbilityNumbers() {
    if (magnet) magnet->SetRadius(AbilityNumber(magnetRange) / 100.0f);
    if (CData) CData->magneticPowerScale = AbilityNumber(magnetPower);
    leastSpeed = AbilityNumber(leastSpeedRow) / 50.0f;
}

// ---- aiming and shooting

void CharacterController::TimeDistort() {
    // The fixed step shrinks by the same factor as the time scale, so physics still runs as many
    // steps per real second and slow motion stays smooth. With a base of 1 and timeRate 0.2, both
    // are a fifth of normal.
    const float v = timeScale ? static_cast<float>(timeScale->Value()) : 1.0f;
    GetScene().SetTimeScale(v * timeRate);
    GetScene().SetFixedDeltaTime(timeRate * v * kFixedStep);
}

void CharacterController::TimeRestore() {
    const float v = timeScale ? static_cast<float>(timeScale->Value()) : 1.0f;
    GetScene().SetTimeScale(v);
    GetScene().SetFixedDeltaTime(v * kFixedStep);
}

// Hiding also empties the points and the power, so the next aim does not open with the old line.
void CharacterController::ShowLine(bool shown) {
    aiming = shown;
    if (!shown) linePoints = {};
    if (lr) {
        lr->points = linePoints;
        if (!shown) lr->power = 0;
        lr->SetEnabled(shown);
    }
}

void CharacterController::StartDrag(engine::Vec2 pointer) {
    // A paused game stays paused: slowing time down would start it again.
    if (GetTime().timeScale != 0) TimeDistort();
    dragStartPos = pointer;
    ShowLine(true);
}

void CharacterController::WhileDrag(engine::Vec2 pointer) {
    dragCurrentPos = pointer;
    // The drag is measured from the current pointer back to the start, so direction +1 points away
    // from the pull.
    currentDrag = (dragStartPos - dragCurrentPos) * static_cast<float>(direction);
    const float length = currentDrag.Length();
    // Only the length is cut, the angle stays. On a screen 1000 pixels wide maxDrag is 200, so a
    // pull of 300 pixels is scaled by 2/3.
    if (length > maxDrag) currentDrag = currentDrag * (maxDrag / length);
    // Pulls up to a tenth of maxDrag draw no line. A full pull of 200 pixels gives a tip 2 units
    // away, with both middle points at 1 unit.
    if (currentDrag.Length() > 0.1f * maxDrag) {
        const engine::Vec2 tip = currentDrag * lineShorten;
        linePoints = {engine::Vec2{}, tip * 0.5f, tip * 0.5f, tip};
    } else {
        linePoints = {};
    }
    if (lr) {
        lr->points = linePoints;
        lr->power = maxDrag > 0 ? std::min(currentDrag.Length() / maxDrag, 1.0f) : 0.0f;
    }
}

void CharacterController::EndDrag() {
    // Restoring the time scale of a paused game would start it again, so a pause is left alone
    // here too.
    if (GetTime().timeScale != 0) TimeRestore();
    const float ratio = maxDrag > 0 ? std::min(currentDrag.Length() / maxDrag, 1.0f) : 0.0f;
    if (rb) {
        // The old flight is stopped first, so the shot depends only on the drag and not on the
        // speed the character already had.
        rb->SetVelocity({});
        rb->AddForce(currentDrag.Normalized() * (static_cast<float>(Speed()) * ratio));
    }
    // With maxDrag 200, a release at 120 pixels (0.6) holds the least speed; one at exactly 100
    // does not.
    willingToShoot = ratio > 0.5f;
    // The drag is cleared only now, because the force and the ratio above are computed from it.
    ClearVectors();
    ShowLine(false);
}

void CharacterController::PointerDown(engine::Vec2 pointer) {
    // Kept apart from dragStartPos because ClearVectors wipes that one, while PointerUp still
    // needs the place of the press.
    pointerPos = pointer;
}

void CharacterController::PointerUp(engine::Vec2 pointer, float dragThreshold) {
    // With a threshold of 10 pixels, a release 4 pixels from the press stops the character, while
    // one 10 or more away is left to the drag methods.
    if (engine::Vec2::Distance(pointerPos, pointer) >= dragThreshold) return;
    if (rb) rb->SetVelocity({});
    ClearVectors();
    ShowLine(false);
}

void CharacterController::ClearVectors() {
    currentDrag = {};
    dragCurrentPos = {};
    dragStartPos = {};
}

// ---- every physics step

void CharacterController::OnPhysicsStep() {
    if (!rb) return;
    const engine::Vec2 velocity = rb->Velocity();
    if (sr) sr->flipX = velocity.x > 0;

    const float speed = velocity.Length();
    // Raises a slow flight back to leastSpeed in its own direction. Below kRestSpeed the direction
    // is no longer forced, so a body that has almost stopped can rest.
    if (speed > kRestSpeed && speed < leastSpeed && willingToShoot) {
        rb->SetVelocity(velocity.Normalized() * leastSpeed);
    }
    ApplyBlackHole();
    ApplyFullPower();
    CheckEmergency();
}

void CharacterController::OnFrame() {
    // The back key is read per frame: a physics step can run several times, or
    // not at all, in one frame, and a press must open the popup exactly once.
    const bool back = GetScene().GetSystem<engine::EventSystem>().BackPressed();
    if (back && !backWasDown && exitPopup && !exitPopup->ActiveSelf() &&
        !(backTaken && backTaken())) {
        exitPopup->SetActive(true);
    }
    // Updated even when the popup did not open, so a key still held after something else took the
    // press does not open it late.
    backWasDown = back;
}

void CharacterController::ApplyBlackHole() {
    if (!magnet || !blackHoleSkill) return;
    // The magnet's radius itself records whether the black hole is applied, so there is no
    // separate flag. If SetAbilityNumbers resets the radius while the skill is on, the next
    // physics step puts the black hole's numbers back.
    if (blackHoleSkill->Ison()) {
        if (magnet->Radius() != kBlackHoleRadius) {
            magnet->SetEnabled(true);
            magnet->SetRadius(kBlackHoleRadius);
            if (CData) CData->magneticPowerScale = kBlackHolePower;
        }
    } else if (magnet->Radius() == kBlackHoleRadius) {
        SetAbilityNumbers();
    }
}

bool CharacterController::IsFullPower() const {
    return aura && aura->GetObject().ActiveSelf();
}

void CharacterController::ApplyFullPower() {
    if (!aura || !auraSkill) return;
    const bool on = auraSkill->Ison();
    // The aura object's active state is the record of full power. Returning when nothing changed
    // keeps the sound call to the moments of switching on and off.
    if (on == IsFullPower()) return;
    if (SoundManager::instance) SoundManager::instance->SetAura(on);
    aura->GetObject().SetActive(on);
}

void CharacterController::CheckEmergency() {
    if (!viewScaler) return;
    const engine::Vec2 p = GetTransform().Position();
    const engine::Vec2 lb = viewScaler->LeftBottom;
    const engine::Vec2 rt = viewScaler->RightTop;
    // The margins let the body overshoot the visible edges a little. Beyond them it is put back at
    // the origin; its velocity is not touched.
    if (p.x > rt.x + 1 || p.x < lb.x - 2 || p.y < lb.y - 2 || p.y > rt.y + 2) {
        GetTransform().SetPosition({0, 0});
    }
}

// ---- damage

BigInteger CharacterController::Damage() {
    if (!atk) return BigInteger();
    // The roll starts at 0 and must be below the rate, so a rate of 0 never gives a critical hit.
    // The multiplier is a percentage: 100 leaves the attack as it is, and 150 turns an attack of
    // 50 into 75.
    const int roll = GetScene().GetRandom().Range(0, 100);
    const BigInteger multiplier =
        criticalRate && criticalDamage && BigInteger(roll) < criticalRate->Value()
            ? criticalDamage->Value()
            : BigInteger(100);
    return BigInteger::MultPercent(atk->Value() * multiplier);
}

bool CharacterController::IsCritical(const BigInteger& damage) {
    return atk && damage > atk->Value();
}

// ---- evolution

void CharacterController::LevelATK() {
    // The base attack follows Id, not the visual id used for the looks. An id outside the table
    // leaves the old base value in place.
    if (!atk || !EvolDB || !CData) return;
    if (CData->Id() < 0 || static_cast<size_t>(CData->Id()) >= EvolDB->dataArray.size()) return;
    atk->SetBasevalue(BigInteger(EvolDB->dataArray[CData->Id()]->Baseatk()).ToString());
    atk->SetToDirty();
}

void CharacterController::LevelUp() {
    if (!CData) return;
    // Forms come in groups of four ids. Id 2 simply becomes 3, but id 3 closes its group, so the
    // step to 4 is a grade up that also pays a relic.
    if (CData->Id() % 4 == 3) {
        GradeUp(CData->Id() + 1);
        return;
    }
    CData->SetId(CData->Id() + 1);
    ChangeShape({1, 1});
    CheckAchievement();
    Save();
}

void CharacterController::GradeUp(int32_t visualId) {
    // Must run before visualFlag is overwritten, since it picks the relic row from the old value.
    // CData has to be set; LevelUp checks it before calling.
    EarnRelic();
    CData->visualFlag = visualId;
    CData->SetId(CData->Id() + 1);
    ChangeShape({1, 1});
    CheckAchievement();
    Save();
}

void CharacterController::Save() {
    // Announced last, so listeners find the new id and visual flag already in CData.
    Announce(events::Evolved{});
}

void CharacterController::EarnRelic() {
    if (Transformer) {
        bool counted = false;
        // The listener reports back through the address of a local, so it has to answer during
        // this call.
        Announce(events::Counted{Transformer, &counted});
        if (!counted)
            Transformer->value += 1;  // counted all the same, for when the manager arrives
    }
    // A visualFlag of 0 picks row 3. A negative sum turns into a huge index and fails the bounds
    // check, which ends in the crystal payment.
    const size_t index = static_cast<size_t>(CData->visualFlag + 3);
    RelicSheetData* relic =
        relicDB && index < relicDB->dataArray.size() ? relicDB->dataArray[index].get() : nullptr;
    const std::string crystals = std::to_string(kCrystalsForMaxedRelic);
    if (!relic || relic->Level() >= relic->Maxlevel()) {
        // A relic already at its highest level (or one the content lacks) pays crystals instead.
        if (crystal) crystal->SetValue(crystal->Value() + BigInteger(kCrystalsForMaxedRelic));
        ShowReward({TextManager::Translate("CrystalPopupTitle"), 3, "Icon/diamond", "+" + crystals,
                    FormatText(TextManager::Translate("CrystalPopupExpl0"), {crystals})});
        Announce(events::CurrenciesChanged{});
        return;
    }
    // Raised before the popup is filled, so the popup shows the level just reached. Relic id 7 is
    // in group 1 and uses "RelicTitle1", "Icon/relic2" and "RelicExpl1-0".
    relic->LevelUp();
    const int group = relic->Id() / 4;
    ShowReward({TextManager::Translate("RelicTitle" + std::to_string(group)), 3,
                "Icon/relic" + std::to_string(group + 1), "+" + std::to_string(relic->Level()),
                TextManager::Translate("RelicExpl" + std::to_string(group) + "-0")});

    const int64_t played = TimeManager::instance ? TimeManager::instance->TotalPlaySeconds() : 0;
    engine::Analytics::Shared().LogEvent(
        engine::Analytics::kLevelUp,
        {{engine::Analytics::kParameterLevel, std::to_string(CData->ExpLevel())},
         {engine::Analytics::kParameterCharacter,
          std::to_string(CData->ExpLevel()) + "Time Used: " + ClockString(played)}});
    Announce(events::RelicsChanged{});
}

void CharacterController::ShowReward(Reward reward) {
    // Stored before the early return, so the reward can still be read when no popup can be made.
    lastReward = std::move(reward);
    engine::Scene& scene = GetScene();
    if (!mainCanvas || !scene.GetContent().FindTemplate(GotchaPopup::kTemplatePath)) return;
    engine::Object* popup = scene.Instantiate(GotchaPopup::kTemplatePath, mainCanvas);
    if (auto* gotcha = popup->GetComponent<GotchaPopup>()) {
        gotcha->SetInfo(lastReward.title, lastReward.rank,
                        engine::FindSprite(scene.GetContent(), lastReward.image), lastReward.level,
                        lastReward.info);
    }
}

void CharacterController::ChangeShape(engine::Vec2 size) {
    if (ParticleController* pc = ParticleController::instance) {
        pc->EnemyChange();
        pc->needProgressUpdate = true;
    }
    if (SoundManager::instance) SoundManager::instance->PlayFX("Audio/FX/visualChange");
    isChanging = true;
    if (sr) sr->GetMaterial().SetShader(engine::Shader::Find("GUI/Text Shader"));
    // The collider, the label and the animation wait for the end of the growth: PosToCollider
    // reads the scale for the label's height, and the old look stays on during the change.
    // isChanging is true for the whole time.
    engine::ScaleTo(GetObject(), size, kShapeChangeSeconds).OnComplete([this] {
        PosToCollider();
        if (sr) sr->GetMaterial().SetShader(engine::Shader::Find("Sprites/Default"));
        isChanging = false;
        ApplyAnimation();
        if (SoundManager::instance) SoundManager::instance->UpdateBGM();
    });
}

void CharacterController::PosToCollider() {
    if (!EvolDB || !CData || !col) return;
    if (CData->VisualId() < 0 || static_cast<size_t>(CData->VisualId()) >= EvolDB->dataArray.size())
        return;
    const std::vector<float>& p = EvolDB->dataArray[CData->VisualId()]->Pos();
    // The four numbers are offset x, offset y, width and height. A shorter list leaves the
    // collider as it was.
    if (p.size() < 4) return;
    const engine::Vec2 offset{p[0], p[1]};
    col->SetOffset(offset);
    col->SetSize({p[2], p[3]});
    if (magnet) magnet->SetOffset(offset);
    if (expLevel && expLevelFollows) {
        // Half the body's height plus a gap of 0.6, scaled with the character: a height of 2 gives
        // 1.6 units at scale 1 and 0.8 at scale 0.5.
        const float up = (p[3] * 0.5f + 0.6f) * GetTransform().LocalScale().x;
        expLevel->GetTransform().SetPosition(GetTransform().Position() + offset +
                                             engine::Vec2{0, up});
    }
    if (aura) aura->GetTransform().SetLocalPosition(offset);
}

void CharacterController::CheckAchievement() {
    if (!engine::GameServices::IsSignedIn() || !CData) return;
    static constexpr const char* kIds[] = {"achievement_chicken_dinner", "achievement_harpy_time",
                                           "achievement_grownup", "achievement_finding_you",
                                           "achievement_be_careful"};
    // Ids 1 to 5 map to entries 0 to 4; the first form and those above 5 report nothing.
    if (CData->Id() >= 1 && CData->Id() <= 5)
        engine::GameServices::ReportProgress(kIds[CData->Id() - 1], 100);
}

}  // namespace pixling
