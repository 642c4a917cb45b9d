/*
 * Gives the fruit enemy its own life cycle on top of EnemyController: ResetInfo draws a fruit and
 * refills the HP, and Die drops that fruit instead of paying coins. The fruit is drawn at spawn
 * but checked against the wave only at death, through DroppedAt. The isAlive flag makes each life
 * pay out once.
 */
#include "battle/enemy_fruit_controller.h"

#include <algorithm>

#include "battle/enemy_holder.h"
#include "economy/particle_controller.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/animator.h"
#include "platform/video/material.h"
#include "platform/video/sprite_renderer.h"
#include "progression/fruit_fake_controller.h"

namespace pixling {

FruitType EnemyFruitController::DroppedAt(int wave, FruitType drawn) {
    if (wave < kFirstRelicWave && drawn == FruitType::relic) return FruitType::crystal;
    return drawn;
}

void EnemyFruitController::ResetInfo(const BigInteger& HPnum) {
    // Tweens left over from the pooled object's previous life must go before PunchIn starts a new
    // one, or both would drive it.
    engine::KillTweensOf(GetObject());
    PunchIn(GetObject());
    Revive();
    fruitKey = static_cast<FruitType>(GetScene().GetRandom().Range(0, 3));
    hp = HPnum;
    SetGivenDamage(BigInteger(0));
}

void EnemyFruitController::Die() {
    if (!isAlive) return;
    isAlive = false;
    EnemyHolder* holder = Holder();
    if (holder) holder->hooks.Count(SunnyDay);
    engine::Vec2 pos = GetTransform().Position();
    PlayDeathSounds("Audio/FX/bigHit");
    // Judged before LeaveWave, which can clear the wave and so raise currentWave.
    fruitKey = DroppedAt(currentWave ? currentWave->value : 0, fruitKey);
    if (!fruit.empty()) {
        engine::Object* dropped = GetScene().Instantiate(fruit);
        dropped->GetTransform().SetPosition(pos);
        dropped->GetTransform().SetRotation(0);
        if (auto* drop = dropped->GetComponent<FruitFakeController>()) {
            drop->type = fruitKey;
            if (ParticleController::instance)
                drop->worldCanvas = ParticleController::instance->worldCanvas;
        }
    }
    if (holder && holder->pc) holder->pc->EmitBreakParticle(pos);
    LeaveWave();
}

void EnemyFruitController::ChangeShape() {
    text = engine::Shader::Find("GUI/Text Shader");
    EnemyController::ChangeShape();
}

}  // namespace pixling
