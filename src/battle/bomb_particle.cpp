/*
 * Narrows each particle hit to a living, ordinary enemy and ends it through its own Die.
 */
#include "battle/bomb_particle.h"

#include "battle/boss_controller.h"
#include "battle/enemy_controller.h"
#include "platform/core/object.h"
#include "platform/particles/particle_reports.h"

namespace pixling {

void BombParticle::OnParticleHit(const engine::ParticleHitReport& report) {
    if (!report.other || report.other->IsDestroyed()) return;
    auto* enemy = report.other->GetComponent<EnemyController>();
    // BossController derives from EnemyController, so bosses need this separate test.
    if (!enemy || dynamic_cast<BossController*>(enemy)) return;
    if (enemy->isAlive) enemy->Die();
}

}  // namespace pixling
