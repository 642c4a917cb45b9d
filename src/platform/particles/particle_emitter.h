#pragma once
// A CPU particle emitter. Particles live in world space in flat arrays (one
// per quantity), are simulated in game time with each physics step, die on
// the colliders they touch and report those hits to the emitter's object.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/particles/color_gradient.h"
#include "platform/particles/particle_material.h"
#include "platform/particles/particle_random.h"
#include "platform/particles/particle_reports.h"
#include "platform/physics/collider.h"

namespace engine {

class ColliderGrid;
class ParticleWorld;

struct FloatRange {
    float min = 0;
    float max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each emission cycle
    int count = 0;
};

struct EmitterSettings {
    bool looping = true;
    float duration = 5;  // seconds of one emission cycle
    bool playOnEnable = false;
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;

    // Circle spawn shape around the emitter (or the given point), turned with
    // the emitter's rotation. Particles leave it along its radius.
    float shapeRadius = 1;
    float radiusThickness = 1;  // 1 fills the disc, 0 spawns on the rim only
    Vec2 shapeScale{1, 1};      // squashes the spawn area (0 in y: a line)

    FloatRange startSpeed{5, 5};
    FloatRange startLifetime{5, 5};
    FloatRange startSize{0.1f, 0.1f};  // world units across
    Color startColor = Color::White();
    ColorGradient colorOverLifetime;  // multiplies startColor
    Vec2 gravity{};                   // world units per second squared
    float drag = 0;                   // share of the velocity lost per second

    bool collision = false;
    uint32_t collisionMask = ~0u;    // physics layers the particles hit
    float collisionRadiusScale = 1;  // hit radius = size / 2 x this
};

// The particles, read-only for a renderer: entries [0, count) are alive.
struct ParticleArrays {
    size_t count = 0;
    std::vector<float> x, y, vx, vy, age, lifetime, size;
};

class ParticleEmitter final : public Component {
public:
    static constexpr int kDefaultMaxParticles = 1000;

    ParticleEmitter();
    ~ParticleEmitter() override;

    EmitterSettings settings;

    // Emits n particles now on the spawn shape around the emitter or around
    // position; returns how many fit under the maximum. Does nothing while the
    // emitter is inactive.
    int Emit(int n);
    int Emit(int n, Vec2 position);
    // Starts emitting over time and bursts; already playing goes on.
    void Play();
    // Stops emitting; the particles out there live on.
    void Stop();
    bool IsPlaying() const { return playing_; }
    void Clear();

    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int max);
    // Same seed, same particles. Reseeds at once.
    void SetSeed(uint64_t seed);

    const std::shared_ptr<ParticleMaterial>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<ParticleMaterial> material) {
        material_ = std::move(material);
    }

    // Colliders whose inside is reported every frame (OnParticleTrigger); the
    // first kMaxTestedVolumes live ones are tested.
    static constexpr size_t kMaxTestedVolumes = 8;
    void AddTriggerVolume(Collider& volume);
    void ClearTriggerVolumes() { volumes_.clear(); }
    // The volume at index while it still exists, else null.
    Collider* TriggerVolume(size_t index) const;
    size_t TriggerVolumeCount() const { return volumes_.size(); }

    const ParticleArrays& Particles() const { return particles_; }
    size_t AliveCount() const { return particles_.count; }
    Vec2 PositionOf(size_t i) const { return {particles_.x[i], particles_.y[i]}; }
    Vec2 VelocityOf(size_t i) const { return {particles_.vx[i], particles_.vy[i]}; }
    // Start colour x colour over life x material colour.
    Color ColorOf(size_t i) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleWorld;

    struct Hit {
        Object* other;
        Collider* collider;
        int count;
        Vec2 firstPosition;
    };

    int EmitAt(int n, Vec2 center);
    void Kill(size_t i);
    // One physics step of game time: emission, motion, ageing, collisions.
    void Simulate(float dt, const ColliderGrid* grid);
    void Emission(float dt);
    void Advance(float dt);
    void RemoveExpired();
    void Collide(const ColliderGrid& grid);
    void DeliverHits();
    void DeliverTrigger();

    ParticleArrays particles_;
    int maxParticles_ = 0;
    ParticleRandom random_;
    bool seeded_ = false;
    std::shared_ptr<ParticleMaterial> material_;
    std::vector<ColliderRef> volumes_;
    ParticleWorld* world_ = nullptr;

    bool playing_ = false;
    float cycleTime_ = 0;
    float rateDebt_ = 0;
    // Grows when particles move to other slots, so a trigger write-back that
    // no longer matches its slots is dropped.
    uint64_t layoutVersion_ = 0;

    std::vector<Hit> hits_;
    std::vector<uint32_t> insideIndex_;
    std::vector<Vec2> insidePosition_;
    std::vector<Vec2> insideVelocity_;
};

}  // namespace engine
