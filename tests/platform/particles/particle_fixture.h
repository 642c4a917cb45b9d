/*
 * Drives a scene by hand for particle tests: objects are built first, a test emits particles, and
 * Steps then runs frames of one fixed step each. A Catcher added to the emitter's object notes the
 * reports it gets during those frames, then passes them to whatever handlers the test has set.
 */
#pragma once
// A scene with an emitter and helpers to place colliders, plus a component
// that keeps the particle reports its object hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_reports.h"
#include "platform/particles/particle_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine::testing {

// Keeps a copy of the name, not the object, so a hit can still be looked up after that object is
// destroyed.
struct HitHeard {
    std::string other;
    int count;
};

class Catcher : public Component {
public:
    std::vector<HitHeard> hits;
    int triggerReports = 0;
    std::function<void(const ParticleHitReport&)> onHit;
    std::function<void(ParticleTriggerReport&)> onTrigger;

    void OnParticleHit(const ParticleHitReport& r) override {
        hits.push_back({r.other->Name(), r.count});
        if (onHit) onHit(r);
    }
    void OnParticleTrigger(ParticleTriggerReport& r) override {
        ++triggerReports;
        if (onTrigger) onTrigger(r);
    }
    // Adds up particles, not reports: entries of 2 and 3 under one name give 5, and an unheard
    // name gives 0.
    int HitsOn(const std::string& name) const {
        int n = 0;
        for (const HitHeard& h : hits) n += h.other == name ? h.count : 0;
        return n;
    }
};

class ParticleTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kDefaultFixedStep;

    // The scene is constructed from content and clock, so both must stay declared before it.
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};

    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }

    // An emitter whose particles stand still where they are emitted.
    ParticleEmitter* Emitter(std::string name = "emitter", Vec2 at = {}) {
        ParticleEmitter* e = nullptr;
        scene.Build([&] {
            Object* o = scene.CreateObject(std::move(name));
            o->GetTransform().SetPosition(at);
            e = o->AddComponent<ParticleEmitter>();
            e->settings.startSpeed = {0, 0};
            e->settings.shapeRadius = 0.1f;
            e->settings.startLifetime = {100, 100};
            e->settings.collision = true;
            e->SetSeed(7);
        });
        return e;
    }

    Object* Box(std::string name, Vec2 at, Vec2 size = {1, 1}, int layer = 0) {
        Object* o = nullptr;
        // Relies on Build running the callback before it returns; otherwise o would still be null
        // below.
        scene.Build([&] {
            o = scene.CreateObject(std::move(name));
            o->SetLayer(layer);
            o->GetTransform().SetPosition(at);
            o->AddComponent<BoxCollider>(size);
        });
        return o;
    }
};

}  // namespace engine::testing
