#include "platform/particles/particle_world.h"

#include <algorithm>

#include "platform/particles/particle_emitter.h"
#include "platform/physics/physics_world.h"

namespace engine {

ParticleWorld::ParticleWorld(Scene& scene)
    : scene_(scene), physics_(scene.GetSystem<PhysicsWorld>()) {}

void ParticleWorld::Add(ParticleEmitter& emitter) {
    emitters_.push_back(&emitter);
}

// A handler may destroy an emitter while the list is walked: the slot is
// emptied now and closed up when no walk is under way.
void ParticleWorld::Remove(ParticleEmitter& emitter) {
    auto it = std::find(emitters_.begin(), emitters_.end(), &emitter);
    if (it != emitters_.end()) *it = nullptr;
}

void ParticleWorld::Compact() {
    std::erase(emitters_, nullptr);
}

uint64_t ParticleWorld::NextSeed() {
    // Spread consecutive emitters apart so their patterns differ.
    return ++seedCounter_ * 0x9E3779B97F4A7C15ull;
}

void ParticleWorld::AfterPhysicsStep() {
    const float dt = scene_.GetTime().fixedDeltaTime;
    if (dt <= 0) return;
    Compact();

    uint32_t mask = 0;
    float pad = 0;
    for (ParticleEmitter* e : emitters_) {
        if (!e || !e->settings.collision || !e->IsActiveAndEnabled()) continue;
        if (e->AliveCount() == 0 && !e->IsPlaying()) continue;
        mask |= e->settings.collisionMask;
        pad = std::max(pad, e->settings.startSize.max * 0.5f * e->settings.collisionRadiusScale);
    }
    const ColliderGrid* grid = nullptr;
    if (mask != 0) {
        grid_.Build(physics_.Colliders(), mask, pad);
        grid = &grid_;
    }
    // Handlers run once every emitter has moved, so they may emit, stop or
    // destroy freely; emitters made by a handler join from the next step.
    const size_t count = emitters_.size();
    for (size_t i = 0; i < count; ++i) {
        if (emitters_[i]->IsActiveAndEnabled()) emitters_[i]->Simulate(dt, grid);
    }
    for (size_t i = 0; i < count; ++i) {
        if (emitters_[i]) emitters_[i]->DeliverHits();
    }
    Compact();
}

void ParticleWorld::AfterFrameStep() {
    Compact();
    const size_t count = emitters_.size();
    for (size_t i = 0; i < count; ++i) {
        if (emitters_[i]) emitters_[i]->DeliverTrigger();
    }
    Compact();
}

}  // namespace engine
