/*
 * Carries a pooled enemy through one life, from reset through hits to a paid death or a silent
 * removal. ResetInfo opens the life; contact with a Striker goes to Hit, which adds to givenDamage
 * and ends in Die or a short hurt pose. Maximum HP and damage taken are stored apart, and
 * remaining HP is their difference. Die pays out and then leaves the holder, which may clear the
 * wave, while FakeDie pays nothing.
 */
#include "battle/enemy_controller.h"

#include <algorithm>

#include "battle/enemy_holder.h"
#include "battle/sized_bar.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/animator.h"
#include "platform/video/material.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_gap.h"

namespace pixling {

void EnemyController::OnCreate() {
    sprite = engine::Shader::Find("Sprites/Default");
    text = engine::Shader::Find("GUI/Text Shader");
}

EnemyHolder* EnemyController::Holder() const {
    engine::Object* parent = GetObject().Parent();
    return parent ? parent->GetComponent<EnemyHolder>() : nullptr;
}

int EnemyController::CoinsForWave(int wave) {
    // Wave 0 pays 5, wave 10 pays 15 and wave 25 reaches the cap of 30. Testing for large waves
    // first also keeps wave + 5 from overflowing.
    return wave > 25 ? kMostCoins : std::min(wave + 5, kMostCoins);
}

float EnemyController::StageBlend() const {
    EnemyHolder* holder = Holder();
    return holder ? holder->hooks.Stage() * 0.2f : 0.0f;
}

float EnemyController::HpRatio() const {
    if (hp <= BigInteger(0)) return 0.01f;
    // Integer division drops the fraction: 150 of 200 HP gives 75, while 1 of 300 gives 0 and is
    // raised to 1 so a sliver of bar stays.
    int32_t p = BigInteger::ToInt16((Hp() * 100) / hp);
    if (p == 0) p = 1;
    return p / 100.0f;
}

void EnemyController::SetGivenDamage(BigInteger damage) {
    givenDamage = std::move(damage);
    // The total is stored before this test, so Hp() is right either way. On overkill the ratio
    // would turn negative, so the bar keeps its last size.
    if (givenDamage > hp || !hpBar) return;
    hpBar->SetSize({HpRatio() * defaultBarSize.x, defaultBarSize.y});
}

void EnemyController::PunchIn(engine::Object& target) {
    effectSeq.Kill();
    target.GetTransform().SetLocalScale({1, 1});
    effectSeq = engine::MakeSequence(target);
    effectSeq.Append(engine::PunchScale(target, {0.2f, 0.2f}, 0.5f, 0, 1));
}

void EnemyController::SwitchShader(const engine::Shader* shader) {
    if (!sr || !shader) return;
    if (sr->GetMaterial().GetShader() != shader) sr->GetMaterial().SetShader(shader);
}

// What every kind does when it comes back from its pool: alive, touchable, at
// rest, with a look drawn anew at the stage of the character's form.
void EnemyController::Revive() {
    isAlive = true;
    if (cd) cd->SetEnabled(true);
    if (auto* body = GetObject().GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0});

    int looks = static_cast<int>(hitFaces.size()) / kFacesPerLook;
    currentKey = GetScene().GetRandom().Range(0, std::max(looks, 1));
    if (anim) {
        // Hit switches the animator off and leaves its sequence to switch it on again; ResetInfo
        // has killed that sequence, so it is done here.
        anim->SetEnabled(true);
        if (currentKey < static_cast<int>(animHolders.size()))
            anim->SetController(animHolders[currentKey]);
        anim->SetFloat("Blend", StageBlend());
    }
}

void EnemyController::ResetInfo(const BigInteger& HPnum) {
    // Tweens of an earlier life keep playing while the object is parked in its pool.
    engine::KillTweensOf(GetObject());
    GetTransform().SetLocalScale({1, 1});
    if (sr) PunchIn(sr->GetObject());
    Revive();

    // The new maximum must be in place before the damage is zeroed, because SetGivenDamage sizes
    // the bar from it.
    hp = HPnum;
    SwitchShader(sprite);
    SetGivenDamage(BigInteger(0));

    int wave = currentWave ? currentWave->value : 0;
    ParticleCount = monsterKey == kPixelKind ? kMostCoins : CoinsForWave(wave);
}

void EnemyController::OnContactBegin(const engine::Contact& contact) {
    engine::Object* other = contact.otherObject;
    if (!other || other->IsDestroyed()) return;
    engine::Vec2 point = contact.pointCount > 0 ? contact.Point(0) : GetTransform().Position();
    if (auto* striker = other->GetComponent<Striker>(); striker && isAlive) {
        Hit(*striker, point);
        if (EnemyHolder* holder = Holder(); holder && holder->pc)
            holder->pc->EmitHitParticle(point);
    }
    LoseAtKiller(contact);
}

void EnemyController::OnTriggerBegin(const engine::Contact& contact) {
    // The "EnemyKiller" line is a trigger: touching it reports here, not as a contact.
    LoseAtKiller(contact);
}

void EnemyController::LoseAtKiller(const engine::Contact& contact) {
    engine::Object* other = contact.otherObject;
    if (!other || other->IsDestroyed() || !isAlive) return;
    bool killer = other->CompareTag(kKillerTag) ||
                  (contact.otherCollider && contact.otherCollider->CompareTag(kKillerTag));
    if (!killer) return;
    // WaveLose runs FakeDie on the holder's children, which clears their isAlive, so neighbours
    // that touch the line afterwards are ignored.
    if (EnemyHolder* holder = Holder()) holder->WaveLose(true);
}

void EnemyController::ShowDamage(Striker& other, const BigInteger& damage, engine::Vec2 pos) {
    EnemyHolder* holder = Holder();
    if (!holder || !holder->pc) return;
    std::string shown = "-" + damage.ToShortString();
    engine::Vec2 at = pos + engine::Vec2{0, 0.2f};
    if (other.IsCritical(damage)) {
        holder->pc->ShowCritText(shown + "!", at, critColor);
    } else {
        holder->pc->ShowText(shown, at, dmgColor);
    }
}

void EnemyController::Hit(Striker& other, engine::Vec2 pos) {
    EnemyHolder* holder = Holder();
    if (holder) holder->hooks.Count(SoftFeeling);
    // Read once, so the HP loss, the number shown and the critical test agree.
    BigInteger damage = other.Damage();
    SetGivenDamage(givenDamage + damage);
    ShowDamage(other, damage, pos);
    effectSeq.Kill();

    // With 10 HP, hits of 4 and 7 leave -1 and kill; a striker at full power kills whatever HP is
    // left.
    if (Hp() <= BigInteger(0) || other.IsFullPower()) {
        if (holder) holder->hooks.Struck(true);
        Die();
        return;
    }
    if (holder) holder->hooks.Struck(false);

    if (holder && holder->sounds) holder->sounds->PlayFXChannel2("Audio/FX/smallHit", 0.5f);
    if (!sr) return;
    if (anim) anim->SetEnabled(false);
    engine::Object& body = sr->GetObject();
    body.GetTransform().SetLocalScale({1.2f, 1.2f});
    // Look 1 at stage 2 picks face 1 * 4 + 2 = 6. An index past the list keeps the current sprite.
    size_t face =
        static_cast<size_t>(currentKey * kFacesPerLook + (holder ? holder->hooks.Stage() : 0));
    if (face < hitFaces.size()) sr->SetSprite(hitFaces[face]);
    effectSeq = engine::MakeSequence(body);
    effectSeq.Append(engine::ScaleTo(body, 1.0f, 0.2f)).AppendCallback([this] {
        if (anim) anim->SetEnabled(true);
    });
}

void EnemyController::PlayDeathSounds(const std::string& bigSound) {
    const double now = GetTime().time;
    // Shared by every enemy of the scene.
    double& recentSound = LastSoundAt<EnemyController>::In(GetScene());
    // The time is stored only once the gap has passed, so a long chain of deaths keeps sounding
    // instead of falling silent after the first.
    if (now - recentSound <= kSoundGap) return;
    recentSound = now;
    EnemyHolder* holder = Holder();
    if (!holder || !holder->sounds) return;
    holder->sounds->PlayFXChannel2("Audio/FX/smallHit", 0.5f);
    holder->sounds->PlayFX(bigSound, 0.8f);
}

void EnemyController::LeaveWave() {
    EnemyHolder* holder = Holder();
    if (holder) {
        std::erase(holder->children, this);
        // Both lists must be empty: rows may still wait to be spawned when the last enemy on the
        // field dies.
        if (holder->wave.empty() && holder->children.empty()) holder->WaveClear();
    }
    GetObject().SetActive(false);
}

void EnemyController::Die() {
    if (!isAlive) return;  // a blast and a hit in the same step pay once
    isAlive = false;
    bool bomb = monsterKey == kBombKind;
    PlayDeathSounds(bomb ? "Audio/FX/bomb" : "Audio/FX/bigHit");
    EnemyHolder* holder = Holder();
    if (holder) holder->hooks.Count(SunnyDay);

    engine::Vec2 pos = GetTransform().Position();
    if (holder && holder->pc) {
        if (monsterKey == kPixelKind) {
            holder->pc->EmitPixelParticle(pos);
        } else {
            holder->pc->EmitCoinParticle(pos, ParticleCount);
        }
        if (bomb) {
            holder->pc->EmitBombParticle(pos);
        } else {
            holder->pc->EmitBreakParticle(pos);
        }
    }
    // Comes last because it may advance the wave and makes the object inactive, so the payout has
    // to be out by then.
    LeaveWave();
}

engine::Color EnemyController::BarColor() const {
    auto* bar = hpBar ? hpBar->GetObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    return bar ? bar->color : engine::Color::White();
}

void EnemyController::SetBarColor(engine::Color c) {
    auto* bar = hpBar ? hpBar->GetObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (bar) bar->color = c;
}

void EnemyController::FakeDie() {
    if (cd) cd->SetEnabled(false);
    isAlive = false;
    engine::Color kept = BarColor();
    // The bar's first colour is put back after the fade, or the next life from the pool would
    // start with an invisible bar.
    engine::ColorTo(GetObject(), barColor, engine::Color::Clear(), 1).OnComplete([this, kept] {
        SetBarColor(kept);
        GetObject().SetActive(false);
    });
}

void EnemyController::ChangeShape() {
    if (!sr) return;
    const engine::Shader* kept = sr->GetMaterial().GetShader();
    SwitchShader(text);
    // At the scale of 1 that ResetInfo sets, this tween changes nothing and serves as a 2 s delay
    // before the old shader returns with the new stage's blend.
    engine::ScaleTo(GetObject(), 1.0f, 2).OnComplete([this, kept] {
        SwitchShader(kept);
        if (anim) anim->SetFloat("Blend", StageBlend());
    });
}

}  // namespace pixling
