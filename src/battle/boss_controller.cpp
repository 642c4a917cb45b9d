/*
 * Carries one boss from its entrance to its end. Enabling the object rebuilds timer, collider,
 * look and health from the current boss level, and contacts with a Striker then add damage. The
 * fight leaves through Die, which pays the reward and raises the level, through TimeOut, which
 * reports a lost wave, or through FakeDie, which fades the boss out unpaid. All three clear
 * isAlive and give the character back through ReleaseCharacter. Hooks, sounds and effects come
 * from the EnemyHolder, which may be null.
 */
#include "battle/boss_controller.h"

#include <algorithm>

#include "battle/boss_sheet.h"
#include "battle/enemy_holder.h"
#include "battle/sized_bar.h"
#include "battle/wave_sheet.h"
#include "economy/evol_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/services/analytics.h"
#include "platform/video/animator.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/text_format.h"

namespace pixling {

void BossController::OnCreate() {
    EnemyController::OnCreate();
    // partColors is filled in the order of parts, and FakeDie pairs the two by index, so they must
    // stay the same length and order.
    parts = GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (engine::SpriteRenderer* part : parts) {
        partColors.push_back(std::make_unique<engine::ColorAccessor>(
            [part] { return part->color; }, [part](engine::Color c) { part->color = c; }));
    }
}

// Tweens left from an earlier appearance are stopped before ResetInfo starts new ones on the same
// object.
void BossController::OnEnable() {
    engine::KillTweensOf(GetObject());
    ResetInfo();
}

int32_t BossController::Level() const {
    return bossLevel ? bossLevel->value : 0;
}

const BossSheetData& BossController::Row() const {
    // A save from a longer boss list, or every boss beaten, still fights the last boss.
    size_t last = bossDB->size() - 1;
    return (*bossDB)[std::clamp<size_t>(static_cast<size_t>(std::max(Level(), 0)), 0, last)];
}

// Four levels share one character set, counted from Level() + 1: level 6 gives 7 / 4 = 1, so
// "Character1", and AnimationBlend gives 7 % 4 = 3, so 0.6.
std::string BossController::AnimationPath() const {
    return "AnimatorController/Character" +
           std::to_string(std::clamp((Level() + 1) / 4, 0, kLastCharacterSet));
}

float BossController::AnimationBlend() const {
    return ((Level() + 1) % 4) * 0.2f;
}

void BossController::ResetInfo() {
    const BossSheetData& row = Row();
    isAlive = true;
    if (cd) cd->SetEnabled(true);
    timer = static_cast<float>(row.Time());

    if (evolDB && evolDB->size() > 0 && cd) {
        // The boss takes the shape of form Level() + 1, or of the last form when the sheet is
        // shorter. Only the vertical offset p[1] and the height p[3] are used; the width is fixed
        // at 1.15 * 0.9. A shorter list leaves the collider as it was.
        size_t form = std::min(static_cast<size_t>(std::max(Level() + 1, 0)), evolDB->size() - 1);
        const std::vector<float>& p = (*evolDB)[form].Pos();
        if (p.size() >= 4) {
            cd->SetOffset({0, p[1]});
            cd->SetSize(engine::Vec2{1.15f, p[3]} * 0.9f);
        }
    }

    EnemyHolder* holder = Holder();
    // The character shrinks to scale 1 for the fight and is marked as changing; ReleaseCharacter
    // undoes both, so each way out of the fight has to call it.
    if (holder && holder->character) {
        holder->character->SetChanging(true);
        engine::ScaleTo(holder->character->Body(), 1.0f, 1);
    }

    // The boss enters at scale 4 and shrinks to 2 within a second while it slides to local height
    // -4 over five.
    GetTransform().SetLocalScale({4, 4});
    engine::ScaleTo(GetObject(), 2.0f, 1);
    engine::MoveLocalY(GetObject(), -4, 5);

    if (anim) {
        anim->SetEnabled(true);
        anim->SetController(AnimationPath());
        anim->SetFloat("Blend", AnimationBlend());
    }

    // Health is the HP of the wave this row points to, multiplied by the row's own factor: a wave
    // HP of 100 and a factor of 3 give 300. The damage of an earlier fight is cleared with it.
    hp = BigInteger((*waveDB)[static_cast<size_t>(row.Wave())].HP()) * row.Hp();
    SetGivenDamage(BigInteger(0));
    ParticleCount = kCoins;
    if (fillBar) fillBar->SetSize({kBarWidth, kBarHeight});
}

void BossController::OnFrame() {
    // Tested before the subtraction, so the time-out comes on the frame after the timer reaches
    // zero. Later frames call it again, and TimeOut ignores them because isAlive is false by then.
    if (timer <= 0) TimeOut();
    timer -= GetTime().deltaTime;
    if (fillBar) {
        float limit = static_cast<float>(std::max(Row().Time(), 1));
        fillBar->SetSize({std::max(timer, 0.0f) / limit * kBarWidth, kBarHeight});
    }
}

void BossController::OnContactBegin(const engine::Contact& contact) {
    engine::Object* other = contact.otherObject;
    if (!other || other->IsDestroyed()) return;
    auto* striker = other->GetComponent<Striker>();
    if (!striker) return;
    // A contact that reports no points is placed at the boss's own position.
    engine::Vec2 point = contact.pointCount > 0 ? contact.Point(0) : GetTransform().Position();
    Hit(*striker, point);
    if (EnemyHolder* holder = Holder(); holder && holder->pc) holder->pc->EmitHitParticle(point);
}

void BossController::Hit(Striker& other, engine::Vec2 pos) {
    // Full power doubles the hit, so 50 becomes 100, and the doubled value is both recorded and
    // shown.
    BigInteger damage = other.IsFullPower() ? other.Damage() * 2 : other.Damage();
    SetGivenDamage(givenDamage + damage);
    // A second touch in the step of the killing one must not pay the reward again.
    if (Hp() <= BigInteger(0) && isAlive) Die();
    ShowDamage(other, damage, pos);
    EnemyHolder* holder = Holder();
    if (holder) holder->hooks.Struck(true);
    if (holder && holder->sounds) holder->sounds->PlayFXChannel2("Audio/FX/smallHit", 0.5f);
    if (!sr) return;
    // The running bounce is stopped first, so quick hits each restart from 1.2 without two tweens
    // working on the same scale.
    effectSeq.Kill();
    engine::Object& body = sr->GetObject();
    body.GetTransform().SetLocalScale({1.2f, 1.2f});
    effectSeq = engine::MakeSequence(body);
    effectSeq.Append(engine::ScaleTo(body, 1.0f, 0.2f));
}

// Grows the character back to 1 plus its progress, so 0.4 ends at 1.4, and lifts the changing mark
// only when that is done. The callback holds the character and not the boss, which Die deactivates
// in the meantime.
void BossController::ReleaseCharacter() {
    EnemyHolder* holder = Holder();
    if (!holder || !holder->character) return;
    Striker* character = holder->character;
    float progress = holder->pc ? holder->pc->Progress() : 0;
    engine::ScaleTo(character->Body(), 1 + progress, 1).OnComplete([character] {
        character->SetChanging(false);
    });
}

void BossController::Die() {
    isAlive = false;
    EnemyHolder* holder = Holder();
    if (holder && holder->sounds) {
        holder->sounds->PlayFXChannel2("Audio/FX/smallHit", 0.5f);
        holder->sounds->PlayFX("Audio/FX/bossWin", 1);
    }
    // The row has to be read before bossLevel goes up below, or the reward would be that of the
    // next boss.
    const BossSheetData& row = Row();
    GiveReward(row.BOSSREWARD(), row.Rewardid());
    engine::Vec2 pos = GetTransform().Position();
    if (holder && holder->pc) holder->pc->EmitBossBreakParticle(pos);
    ReleaseCharacter();
    if (holder && holder->pc) holder->pc->EmitCoinParticle(pos, kCoins);
    // The boss leaves the list and the level rises before WaveClear, so code run from there finds
    // the field without this boss and the next level in place.
    if (holder) std::erase(holder->children, this);
    if (bossLevel) bossLevel->value += 1;
    if (holder) holder->hooks.Announce(BattleHooks::BossMoment::Defeated);
    if (holder) holder->WaveClear();
    GetObject().SetActive(false);
}

// The meaning of rewardId depends on the type: for crystal it is the amount to pay, for pet it is
// the row of the field object.
void BossController::GiveReward(BossReward type, int32_t rewardId) {
    EnemyHolder* holder = Holder();
    if (holder) holder->PlayFX("Audio/FX/gainRelic", 1);
    if (type == BossReward::crystal) {
        CrystalRewardPopup(rewardId);
    } else if (type == BossReward::pet) {
        PetRewardPopup(rewardId);
    }
    if (!holder) return;
    holder->RefreshPanels();
    int64_t played = holder->hooks.totalPlaySeconds ? holder->hooks.totalPlaySeconds() : 0;
    int32_t level = holder->hooks.expLevel ? holder->hooks.expLevel() : 0;
    engine::Analytics::Shared().LogEvent(
        engine::Analytics::kPostScore,
        {{engine::Analytics::kParameterScore, std::to_string(currentWave ? currentWave->value : 0)},
         {engine::Analytics::kParameterLevel, std::to_string(level)},
         {engine::Analytics::kParameterCharacter, ClockString(played)}});
}

void BossController::ShowReward(const std::string& title, const std::string& image,
                                const std::string& level, const std::string& info) {
    EnemyHolder* holder = Holder();
    if (holder && holder->hooks.showReward)
        holder->hooks.showReward({title, 3, image, level, info});
}

void BossController::PetRewardPopup(int32_t id) {
    if (!objectInfoDB || id < 0 || static_cast<size_t>(id) >= objectInfoDB->size()) {
        engine::Log::Error("boss reward: there is no field object " + std::to_string(id));
        return;
    }
    ObjectInfoSheetData& info = (*objectInfoDB)[static_cast<size_t>(id)];
    // A pet already at its highest level pays kCrystalsForMaxedPet crystals instead, and this path
    // skips both the fullHouse count and the level change.
    if (info.Currentlevel() >= ObjectInfoSheetData::kMaxLevel) {
        CrystalRewardPopup(kCrystalsForMaxedPet);
        return;
    }
    EnemyHolder* holder = Holder();
    if (holder) holder->hooks.Count(fullHouse);
    info.SetCurrentlevel(info.Currentlevel() + 1);
    if (holder && holder->hooks.petLevelled) holder->hooks.petLevelled(id);
    std::string number = std::to_string(id);
    // Empty hooks stand in when there is no holder, so Text returns the key itself. Pictures are
    // numbered from one and texts from zero: id 2 shows "FieldObject/object3" with "PetTitle2".
    // The level shown is the one just reached.
    BattleHooks none;
    const BattleHooks& hooks = holder ? holder->hooks : none;
    ShowReward(hooks.Text("PetTitle" + number), "FieldObject/object" + std::to_string(id + 1),
               "+" + std::to_string(info.Currentlevel()), hooks.Text("PetExpl" + number));
    if (holder) holder->PetsChanged();
}

// Pays the crystals before the popup and the change notice go out, so both follow the new balance.
// An amount of 50 is shown as "+50".
void BossController::CrystalRewardPopup(int32_t amount) {
    if (crystal) crystal->SetValue(crystal->Value() + amount);
    EnemyHolder* holder = Holder();
    BattleHooks none;
    const BattleHooks& hooks = holder ? holder->hooks : none;
    // The explanation names the same amount as the number above it.
    const std::string shown = std::to_string(amount);
    ShowReward(hooks.Text("CrystalPopupTitle"), "Icon/diamond", "+" + shown,
               FormatText(hooks.Text("CrystalPopupExpl1"), {shown}));
    if (holder) holder->CurrenciesChanged();
}

void BossController::TimeOut() {
    // Both this boss's timer and the hunt page can call this, so a boss that is no longer alive is
    // ignored and the loss is reported once.
    if (!isAlive) return;
    EnemyHolder* holder = Holder();
    if (holder) holder->PlayFX("Audio/FX/bossFail", 0.5f);
    ReleaseCharacter();
    if (holder) holder->hooks.Announce(BattleHooks::BossMoment::TimedOut);
    if (holder) holder->WaveLose(true);
    isAlive = false;
}

// Takes the boss off the field without reward, level change or announcement. The collider is
// switched off first, so the fading boss takes no more hits.
void BossController::FakeDie() {
    isAlive = false;
    if (cd) cd->SetEnabled(false);
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::ColorAccessor& target = *partColors[i];
        engine::Color kept = target.GetColor();
        // Each part fades to clear and then gets its old colour back, so the boss is visible when
        // the object is enabled again. The fade and the deactivation below both last one second.
        engine::ColorTo(GetObject(), target, engine::Color::Clear(), 1).OnComplete([&target, kept] {
            target.SetColor(kept);
        });
    }
    engine::DelayedCall(GetObject(), 1, [this] { GetObject().SetActive(false); });
    ReleaseCharacter();
}

}  // namespace pixling
