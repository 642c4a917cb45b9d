/*
 * Builds the field objects of the battle, up to one for each placement in the table, and leaves
 * them inactive for their manager. AddFieldObjects first sets the layer rules and registers the
 * fruit template, then goes through the ids: AddKind adds the controller and the parts that only
 * this kind needs, and the loop adds the sprite, animator, sheets and charge bar that all kinds
 * share. The id ties everything together, as it selects the placement, the picture and the place
 * in the manager's list.
 */
#include "scenes/field_objects.h"

#include <memory>
#include <string>

#include "battle/object_controller.h"
#include "battle/object_info_sheet.h"
#include "battle/object_kinds.h"
#include "battle/object_sheet.h"
#include "battle/pot_object_controller.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/particle_render/particle_renderer.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/video/animator.h"
#include "platform/video/sprite_renderer.h"
#include "progression/fruit_controller.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

constexpr const char* kFruitTemplate = "Prefabs/Fruit";
// Sizes and offsets set on an object or its children shrink by this factor: a box 1.6 wide covers
// 0.88 of the field, and a bar 1.3 below the centre sits 0.715 below it.
constexpr float kObjectScale = 0.55f;
// The placements below are laid out on a field of this half width; a narrower field (the button
// columns taken out) pulls them in with its walls.
constexpr float kLayoutHalfWidth = 3.375f;
constexpr float kWallX = 3.05f;
constexpr float kFloorRow = -4.0f;  // just above the battle button and the tab bar
// One layer for each bit of the 32-bit masks that the emitters build with 1u << layer.
constexpr int kLayerCount = 32;

enum class Kind { shooter, sweeper, spring, glue, pot };

// Where the charge bar's left end sits, in the object's own units: under it, or shifted
// inward for an object at a wall.
constexpr Vec2 kBarUnder{-1.25f, -1.3f};
// Shifted 0.75 inward from the centred bar. For an object at x -3.05 the left end lands at -3.05 -
// 0.5 * 0.55 = -3.325, just inside the field's edge at -3.375; the centred bar would start at
// -3.7375, outside it.
constexpr Vec2 kBarFromLeftWall{-0.5f, -1.3f};
constexpr Vec2 kBarFromRightWall{-2.0f, -1.3f};

struct Placement {
    Kind kind;
    Vec2 at;  // before `pos` moves it along the field's edge
    Vec2 bar;
    // Read only for Kind::pot; the other kinds keep the default and AddKind ignores it.
    FruitType fruit = FruitType::haste;
};

// By id: 0 prism cannon, 1 sweeper, 2 sprinkler, 3 spring, 4 twin cannon, 5 glue pad,
// 6 hourglass pot, 7 gem pot.
const Placement kPlacements[] = {
    {Kind::shooter, {-kWallX, 0}, kBarFromLeftWall},
    {Kind::sweeper, {0, -1.2f}, kBarFromLeftWall},  // it rests at the left
    {Kind::shooter, {kWallX, 0}, kBarFromRightWall},
    {Kind::spring, {-2.9f, 0}, kBarFromLeftWall},
    {Kind::shooter, {kWallX, 0}, kBarFromRightWall},
    {Kind::glue, {0, -3.3f}, kBarUnder},
    {Kind::pot, {0, kFloorRow}, kBarUnder, FruitType::haste},
    {Kind::pot, {0, kFloorRow}, kBarUnder, FruitType::crystal},
};

// Takes the second body layer out of body collisions with every layer, its own included, and
// leaves the field object layer only the body layer to collide with. Springs, glue pads and fruits
// therefore do not push one another. The emitters name the layers they hit in their own collision
// mask.
void SeparateLayers(engine::Scene& scene) {
    auto& physics = scene.GetSystem<engine::PhysicsWorld>();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        physics.IgnoreLayerCollision(ParticleEventHandler::kSecondBodyLayer, layer);
        if (layer != ParticleEventHandler::kBodyLayer) {
            physics.IgnoreLayerCollision(kFieldObjectLayer, layer);
        }
    }
}

engine::SpriteRenderer* AddSprite(Object& o, const std::string& path, const char* layer,
                                  int order) {
    auto* sprite = o.AddComponent<engine::SpriteRenderer>();
    // An empty path skips the lookup and leaves the renderer without a picture of its own.
    if (!path.empty()) sprite->SetSprite(path);
    sprite->SetSortingLayer(layer);
    sprite->sortingOrder = order;
    return sprite;
}

// The charge bar under the object: a dark track and a fill that its mask reveals.
void AddChargeBar(engine::Scene& scene, Object& owner, Vec2 at, ObjectController& c) {
    Object* bar = scene.CreateObject("FillBar", &owner);
    bar->GetTransform().SetLocalPosition(at);
    // Order 1 puts the track above the object's sprite at order 0, and the fill at order 2 lies
    // above the track.
    AddSprite(*bar, "UI/chargeBar", "Enemy", 1)->color = {0.12f, 0.12f, 0.18f, 0.9f};
    Object* mask = scene.CreateObject("Mask", bar);
    auto* maskShape = mask->AddComponent<engine::SpriteMask>();
    maskShape->sprite = engine::FindSprite(scene.GetContent(), "UI/chargeMask");
    // A mask of zero width reveals nothing, so the bar starts empty; widening the mask uncovers
    // the fill, whose own size never has to change.
    mask->GetTransform().SetLocalScale({0, 1});
    Object* fill = scene.CreateObject("Fill", bar);
    auto* fillSprite = AddSprite(*fill, "UI/chargeBar", "Enemy", 2);
    fillSprite->color = {0.97f, 0.77f, 0.23f, 1};
    fillSprite->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    // Tied to this bar's own mask, so the mask of a neighbouring object cannot uncover this fill.
    fillSprite->mask = maskShape;
    c.FillBar = bar;
    c.Mask = mask;
}

engine::ParticleEmitter* AddShooterEmitter(engine::Scene& scene, Object& owner,
                                           const FieldObjectWiring& w, ObjectController& c) {
    Object* o = scene.CreateObject("Pixels", &owner);
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    o->AddComponent<engine::EmitterRenderer>()->SetSortingLayer("Particle");
    // Each emitter gets a material of its own, so a change made for one shooter does not show on
    // another.
    emitter->SetMaterial(std::make_shared<engine::ParticleMaterial>());
    engine::EmitterSettings& s = emitter->settings;
    s.looping = true;
    s.shapeRadius = 0.2f;
    s.startSpeed = {1.5f, 3.5f};
    s.startLifetime = {6, 6};
    s.startSize = {0.3f, 0.3f};
    s.drag = 1.2f;
    s.collision = true;
    // The sweeper's box lies on the second body layer, so without that bit the pixels would pass
    // through it.
    s.collisionMask =
        (1u << ParticleEventHandler::kBodyLayer) | (1u << ParticleEventHandler::kSecondBodyLayer);
    auto* handler = o->AddComponent<ParticleEventHandler>();
    handler->Pixel = w.pixel;
    handler->pc = w.pc;
    // The magnet is optional; without one the emitter simply has no trigger volume.
    if (w.magnet) emitter->AddTriggerVolume(*w.magnet);
    c.emitter = emitter;
    c.handler = handler;
    return emitter;
}

// The size is in the object's own units, before kObjectScale. The layer decides what the box
// meets, so it is passed in by each kind.
engine::BoxCollider* AddBox(Object& o, Vec2 size, int layer) {
    o.SetLayer(layer);
    auto* box = o.AddComponent<engine::BoxCollider>(size);
    box->SetEnabled(false);  // on only in the active phase
    return box;
}

// Returns the controller as its base type so that the caller can fill in the shared fields. The
// caller uses the result unchecked, so a new Kind needs a case here before it appears in the
// placement table.
ObjectController* AddKind(engine::Scene& scene, Object& o, const Placement& p,
                          const FieldObjectWiring& w) {
    switch (p.kind) {
        case Kind::shooter: {
            auto* c = o.AddComponent<ShootingObjectController>();
            AddShooterEmitter(scene, o, w, *c);
            return c;
        }
        case Kind::sweeper: {
            auto* c = o.AddComponent<CleanerObjectController>();
            c->box = AddBox(o, {1.6f, 1.0f}, ParticleEventHandler::kSecondBodyLayer);
            return c;
        }
        case Kind::spring: {
            auto* c = o.AddComponent<SpringObjectController>();
            c->box = AddBox(o, {1.3f, 1.3f}, kFieldObjectLayer);
            return c;
        }
        case Kind::glue: {
            auto* c = o.AddComponent<GlueObjectController>();
            c->box = AddBox(o, {1.8f, 0.8f}, kFieldObjectLayer);
            return c;
        }
        case Kind::pot: {
            auto* c = o.AddComponent<PotObjectController>();
            // The pot holds only the template's path, which RegisterFruit must have registered
            // before a fruit is created from it.
            c->fruit = kFruitTemplate;
            c->ftype = p.fruit;
            c->timeM = w.time;
            return c;
        }
    }
    return nullptr;
}

void RegisterFruit(engine::Content& content, BigIntegerVariable* crystal) {
    // Registered once per content: on a later call the first template stays, together with the
    // crystal pointer it captured. That variable must outlive any use of the template.
    if (content.FindTemplate(kFruitTemplate)) return;
    content.RegisterTemplate(kFruitTemplate, [crystal](Object& root) {
        root.SetLayer(kFieldObjectLayer);
        AddSprite(root, "", "Character", -1);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetController("AnimatorController/Fruit");
        auto* box = root.AddComponent<engine::BoxCollider>(Vec2{0.7f, 0.9f});
        // As a trigger the box reports overlaps and does not push bodies away.
        box->SetTrigger(true);
        auto* fruit = root.AddComponent<FruitController>();
        fruit->animator = animator;
        fruit->box = box;
        fruit->crystal = crystal;
    });
}

}  // namespace

ObjectManager* AddFieldObjects(engine::Scene& scene, const FieldObjectWiring& w) {
    engine::Content& content = scene.GetContent();
    auto* infoDB = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    auto* levelDB = content.Get<ObjectSheet>(ObjectSheetData::kSheetPath);
    SeparateLayers(scene);
    RegisterFruit(content, w.crystal);

    auto* manager = scene.CreateObject("ObjectManager")->AddComponent<ObjectManager>();
    manager->objectDB = infoDB;
    // Without either sheet the caller still gets a manager, with no objects in its list, so the
    // result is never null here.
    if (!infoDB || !levelDB) return manager;
    Object* parent = w.pc ? &w.pc->GetObject() : nullptr;
    // The shorter of the sheet and the table sets the limit, so neither is read past its end.
    const size_t count = std::min(infoDB->size(), std::size(kPlacements));
    // Only x is scaled to the field. With a half width of 2.7 the factor is 0.8 and a wall object
    // moves from 3.05 to 2.44; zero or a negative width keeps the layout as written.
    const float fieldHalfWidth = w.fieldHalfWidth > 0 ? w.fieldHalfWidth : kLayoutHalfWidth;
    for (size_t id = 0; id < count; ++id) {
        const Placement& p = kPlacements[id];
        Object* o = scene.CreateObject("FieldObject" + std::to_string(id + 1), parent);
        o->GetTransform().SetLocalPosition({p.at.x * fieldHalfWidth / kLayoutHalfWidth, p.at.y});
        o->GetTransform().SetLocalScale({kObjectScale, kObjectScale});
        ObjectController* c = AddKind(scene, *o, p, w);
        // Names and pictures count from 1 while ids count from 0, so id 0 shows object1.
        c->sprite = AddSprite(*o, "FieldObject/object" + std::to_string(id + 1) + "#0", "Enemy", 0);
        c->animator = o->AddComponent<engine::Animator>();
        c->animator->SetController("AnimatorController/FieldObject");
        // The resting look until a phase starts.
        c->sprite->color = {0.5f, 0.5f, 0.5f, 1};
        c->animator->speed = 0;
        c->objectDB = levelDB;
        c->objectInfoDB = infoDB;
        c->cData = w.cData;
        c->id = static_cast<int32_t>(id);
        c->t = w.timer;
        c->view = w.view;
        AddChargeBar(scene, *o, p.bar, *c);
        o->SetActive(false);  // shown once owned
        // Added in id order and without gaps, so the position in this list is the object's id.
        manager->objects.push_back(o);
    }
    return manager;
}

}  // namespace pixling
