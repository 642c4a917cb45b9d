#pragma once
// What an emitter's object hears about its particles: hits on colliders
// (OnParticleHit, once per hit object and physics step) and the particles
// inside its trigger volumes (OnParticleTrigger, every frame).

#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Collider;
class Object;
class ParticleEmitter;

struct ParticleHitReport {
    ParticleEmitter* emitter = nullptr;
    Object* other = nullptr;            // the object of the collider that was hit
    Collider* otherCollider = nullptr;  // the first of its colliders hit in this step
    int count = 0;                      // particles that hit it in this step (each died)
    Vec2 firstPosition{};               // where the first of them was
};

// The particles inside the emitter's trigger volumes. Positions and velocities
// may be changed; the emitter takes the changes when the handlers are done.
class ParticleTriggerReport {
public:
    ParticleTriggerReport(ParticleEmitter& emitter, std::vector<Vec2>& positions,
                          std::vector<Vec2>& velocities, size_t count)
        : emitter_(emitter), positions_(positions), velocities_(velocities), count_(count) {}

    ParticleEmitter& Emitter() const { return emitter_; }
    size_t Count() const { return count_; }
    Vec2& Position(size_t i) { return positions_[i]; }
    Vec2& Velocity(size_t i) { return velocities_[i]; }
    Vec2 Position(size_t i) const { return positions_[i]; }
    Vec2 Velocity(size_t i) const { return velocities_[i]; }

private:
    ParticleEmitter& emitter_;
    std::vector<Vec2>& positions_;
    std::vector<Vec2>& velocities_;
    size_t count_;
};

}  // namespace engine
