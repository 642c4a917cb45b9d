/*
 * Turns a kind key into a working field object by attaching the matching controller and wiring in
 * the parts that controller reads. Each add function shares one signature, so a table entry is
 * just a key and a function pointer, and it returns the controller as its base type. None of them
 * sets the controller's id, sheets or timer, so the caller still has to fill those in before the
 * object starts its cycle.
 */
#include "battle/field_object_kinds.h"

#include <memory>

#include "battle/object_kinds.h"
#include "battle/pot_object_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/prefab_pool.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particle_render/particle_renderer.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

// The layer belongs to the whole object, not just the box. The controllers switch the box on in
// Activate, and the sweeper and glue pad also do so in OnStart when the saved phase is still
// active.
engine::BoxCollider* AddBox(Object& o, Vec2 size, int layer) {
    o.SetLayer(layer);
    auto* box = o.AddComponent<engine::BoxCollider>(size);
    box->SetEnabled(false);  // on only in the active phase
    return box;
}

// The emitter sits on a child, so it follows the owner as it bobs. Looping must stay on, since
// PlayLoopingEmitter skips an emitter without it. The start size here lasts until UpdateInfo sets
// one from the level.
ObjectController* AddShooter(engine::Scene& scene, Object& owner, const FieldObjectParts& parts) {
    auto* c = owner.AddComponent<ShootingObjectController>();
    Object* o = scene.CreateObject("Pixels", &owner);
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    o->AddComponent<engine::EmitterRenderer>()->SetSortingLayer("Particle");
    emitter->SetMaterial(std::make_shared<engine::ParticleMaterial>());
    engine::EmitterSettings& s = emitter->settings;
    s.looping = true;
    s.shapeRadius = 0.2f;
    s.startSpeed = {1.5f, 3.5f};
    s.startLifetime = {6, 6};
    s.startSize = {0.3f, 0.3f};
    s.drag = 1.2f;
    s.collision = true;
    // A mask holds one bit per layer, hence the shifts. The sweeper's layer is included, so these
    // pixels can hit its box too.
    s.collisionMask =
        (1u << ParticleEventHandler::kBodyLayer) | (1u << ParticleEventHandler::kSecondBodyLayer);
    auto* handler = o->AddComponent<ParticleEventHandler>();
    handler->Pixel = parts.pixel;
    handler->pc = parts.pc;
    if (parts.magnet) emitter->AddTriggerVolume(*parts.magnet);
    c->emitter = emitter;
    c->handler = handler;
    return c;
}

ObjectController* AddSweeper(engine::Scene&, Object& o, const FieldObjectParts&) {
    auto* c = o.AddComponent<CleanerObjectController>();
    c->box = AddBox(o, {1.6f, 1.0f}, ParticleEventHandler::kSecondBodyLayer);
    return c;
}

ObjectController* AddSpring(engine::Scene&, Object& o, const FieldObjectParts&) {
    auto* c = o.AddComponent<SpringObjectController>();
    c->box = AddBox(o, {1.3f, 1.3f}, kFieldObjectLayer);
    return c;
}

ObjectController* AddGlue(engine::Scene&, Object& o, const FieldObjectParts&) {
    auto* c = o.AddComponent<GlueObjectController>();
    c->box = AddBox(o, {1.8f, 0.8f}, kFieldObjectLayer);
    return c;
}

ObjectController* AddPot(engine::Scene&, Object& o, const FieldObjectParts& parts) {
    auto* c = o.AddComponent<PotObjectController>();
    // Without a template the controller keeps its own default fruit.
    if (parts.fruitTemplate) c->fruit = parts.fruitTemplate;
    c->ftype = parts.fruit;
    c->timeM = parts.time;
    return c;
}

constexpr FieldObjectKind kKinds[] = {
    {"shooter", AddShooter}, {"sweeper", AddSweeper}, {"spring", AddSpring},
    {"glue", AddGlue},       {"pot", AddPot},
};

}  // namespace

std::span<const FieldObjectKind> FieldObjectKinds() {
    return kKinds;
}

// The match is exact and case-sensitive: "pot" is found, "Pot" gives null. The pointer refers to
// the static table, so it stays valid and must not be freed.
const FieldObjectKind* FindFieldObjectKind(std::string_view key) {
    for (const FieldObjectKind& kind : kKinds) {
        if (kind.key == key) return &kind;
    }
    return nullptr;
}

}  // namespace pixling
