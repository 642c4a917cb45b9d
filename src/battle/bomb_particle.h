#pragma once
// The blast of the bomb enemy, carried by the blast emitter: an ordinary enemy that a blast
// particle touches dies at once, with its full payout. Bosses are never harmed.

#include "platform/core/component.h"

namespace pixling {

class BombParticle : public engine::Component {
public:
    void OnParticleHit(const engine::ParticleHitReport& report) override;
};

}  // namespace pixling
