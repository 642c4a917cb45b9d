#include "scenes/main/field_objects.h"

#include <memory>
#include <string>

#include "battle/field_object_kinds.h"
#include "battle/object_controller.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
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
constexpr float kObjectScale = 0.55f;
// The placements below are laid out on a field of this half width; a narrower field (the button
// columns taken out) pulls them in with its walls.
constexpr float kLayoutHalfWidth = 3.375f;
constexpr float kWallX = 3.05f;
constexpr float kFloorRow = -4.0f;  // just above the battle button and the tab bar
constexpr int kLayerCount = 32;

// Where the charge bar's left end sits, in the object's own units: under it, or shifted
// inward for an object at a wall.
constexpr Vec2 kBarUnder{-1.25f, -1.3f};
constexpr Vec2 kBarFromLeftWall{-0.5f, -1.3f};
constexpr Vec2 kBarFromRightWall{-2.0f, -1.3f};

// Where an object of the field stands; its kind comes from its sheet row (field_object_kinds.h).
struct Placement {
    Vec2 at;  // before `pos` moves it along the field's edge
    Vec2 bar;
    FruitType fruit = FruitType::haste;
};

// By id: 0 prism cannon, 1 sweeper, 2 sprinkler, 3 spring, 4 twin cannon, 5 glue pad,
// 6 hourglass pot, 7 gem pot. A row beyond them stands in the middle of the field.
const Placement kPlacements[] = {
    {{-kWallX, 0}, kBarFromLeftWall},
    {{0, -1.2f}, kBarFromLeftWall},  // the sweeper rests at the left
    {{kWallX, 0}, kBarFromRightWall},
    {{-2.9f, 0}, kBarFromLeftWall},
    {{kWallX, 0}, kBarFromRightWall},
    {{0, -3.3f}, kBarUnder},
    {{0, kFloorRow}, kBarUnder, FruitType::haste},
    {{0, kFloorRow}, kBarUnder, FruitType::crystal},
};
constexpr Placement kMiddle{{0, 0}, kBarUnder};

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
    if (!path.empty()) sprite->SetSprite(path);
    sprite->SetSortingLayer(layer);
    sprite->sortingOrder = order;
    return sprite;
}

// The charge bar under the object: a dark track and a fill that its mask reveals.
void AddChargeBar(engine::Scene& scene, Object& owner, Vec2 at, ObjectController& c) {
    Object* bar = scene.CreateObject("FillBar", &owner);
    bar->GetTransform().SetLocalPosition(at);
    AddSprite(*bar, "UI/chargeBar", "Enemy", 1)->color = {0.12f, 0.12f, 0.18f, 0.9f};
    Object* mask = scene.CreateObject("Mask", bar);
    auto* maskShape = mask->AddComponent<engine::SpriteMask>();
    maskShape->sprite = engine::FindSprite(scene.GetContent(), "UI/chargeMask");
    mask->GetTransform().SetLocalScale({0, 1});
    Object* fill = scene.CreateObject("Fill", bar);
    auto* fillSprite = AddSprite(*fill, "UI/chargeBar", "Enemy", 2);
    fillSprite->color = {0.97f, 0.77f, 0.23f, 1};
    fillSprite->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    fillSprite->mask = maskShape;
    c.FillBar = bar;
    c.Mask = mask;
}

void RegisterFruit(engine::Content& content, BigIntegerVariable* crystal) {
    if (content.FindTemplate(kFruitTemplate)) return;
    content.RegisterTemplate(kFruitTemplate, [crystal](Object& root) {
        root.SetLayer(kFieldObjectLayer);
        AddSprite(root, "", "Character", -1);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetController("AnimatorController/Fruit");
        auto* box = root.AddComponent<engine::BoxCollider>(Vec2{0.7f, 0.9f});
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
    if (!infoDB || !levelDB) return manager;
    Object* parent = w.pc ? &w.pc->GetObject() : nullptr;
    const float fieldHalfWidth = w.fieldHalfWidth > 0 ? w.fieldHalfWidth : kLayoutHalfWidth;
    for (size_t id = 0; id < infoDB->size(); ++id) {
        // The content check refuses a row of no known kind; should one come anyway, the objects
        // stop before it, so every object keeps its id.
        const FieldObjectKind* kind = FindFieldObjectKind((*infoDB)[id].Expl());
        if (!kind) {
            engine::Log::Error("field objects: row " + std::to_string(id) + " names no kind (\"" +
                               (*infoDB)[id].Expl() + "\")");
            break;
        }
        const Placement& p = id < std::size(kPlacements) ? kPlacements[id] : kMiddle;
        Object* o = scene.CreateObject("FieldObject" + std::to_string(id + 1), parent);
        o->GetTransform().SetLocalPosition({p.at.x * fieldHalfWidth / kLayoutHalfWidth, p.at.y});
        o->GetTransform().SetLocalScale({kObjectScale, kObjectScale});
        FieldObjectParts parts;
        parts.pc = w.pc;
        parts.time = w.time;
        parts.pixel = w.pixel;
        parts.magnet = w.magnet;
        parts.fruitTemplate = kFruitTemplate;
        parts.fruit = p.fruit;
        ObjectController* c = kind->add(scene, *o, parts);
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
        manager->objects.push_back(o);
    }
    return manager;
}

}  // namespace pixling
