/*
 * Builds the enemy kinds in code and registers them as templates under the EnemyPrefabs names. The
 * four ordinary kinds and the present share BuildEnemy, which stacks a falling body, a sprite with
 * shadow and animator, and an HP bar, then adds the controller and hands it those parts. The boss
 * has its own builder because it is moved by a tween and carries a second bar. Shared variables
 * and sheets reach the controllers through EnemyAssets.
 */
#include "battle/enemy_templates.h"

#include <memory>
#include <vector>

#include "battle/boss_controller.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_fruit_controller.h"
#include "battle/fake_shadow.h"
#include "battle/sized_bar.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/video/animator.h"
#include "platform/video/material.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {
namespace {

// Sinking speed: gravity x scale / drag world units per second once settled.
constexpr float kDrag = 2;
constexpr float kSlowGravity = 0.1f;
constexpr float kFastGravity = 0.25f;
constexpr float kEnemyMass = 5;
constexpr engine::Vec2 kBoxSize{1, 1};
constexpr float kBarHeight = 0.75f;
constexpr engine::Color kTrackColor{0.08f, 0.08f, 0.1f, 0.75f};
constexpr float kTrackBorder = 0.03f;

// The two names are stems that BuildEnemy completes with a look number: kind "bomb" with 2 looks
// gives the pictures "Enemy/bomb0" and "Enemy/bomb1".
struct Look {
    std::string kind;  // "box", "bomb", ...
    std::string set;   // "EnemyBox", ...
    int looks = 1;
};

// A flat dark silhouette shared by every enemy's shadow.
std::shared_ptr<engine::Material> ShadowMaterial() {
    // Made on the first call and kept for good; a change to this material would show on every
    // shadow that uses it.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("GUI/Text Shader"));
        m->SetColor("_Color", {0, 0, 0, 0.35f});
        return m;
    }();
    return material;
}

// Adds a child of root on the "Enemy" layer, where the order decides what covers what: shadow -1,
// body 0, tracks 1, bars 2. An empty picture leaves the sprite unset, as for the bodies.
engine::SpriteRenderer* AddSprite(engine::Object& root, const std::string& name,
                                  const std::string& picture, int order) {
    engine::Object* child = root.GetScene().CreateObject(name, &root);
    auto* sr = child->AddComponent<engine::SpriteRenderer>();
    sr->SetSortingLayer("Enemy");
    sr->sortingOrder = order;
    if (!picture.empty()) sr->SetSprite(picture);
    return sr;
}

// A dark track under a bar, a little larger than the full bar, so the emptied part still
// shows how much is missing and the bar reads over any background.
void AddTrack(engine::Object& root, const std::string& picture, float y, engine::Vec2 full,
              int order) {
    engine::SpriteRenderer* sr = AddSprite(root, "Track", picture, order);
    sr->color = kTrackColor;
    sr->GetObject().GetTransform().SetLocalPosition({0, y});
    auto* track = sr->GetObject().AddComponent<SizedBar>();
    // The border counts on both sides: a full bar of 1.2 x 0.13 gets a track of 1.26 x 0.19 with
    // its left edge at -0.63.
    track->leftEdge = -full.x / 2 - kTrackBorder;
    track->SetSize({full.x + 2 * kTrackBorder, full.y + 2 * kTrackBorder});
}

SizedBar* AddBar(engine::Object& root, const std::string& name, const std::string& picture, float y,
                 engine::Vec2 full, int order) {
    // One order lower than the bar, so the track lies behind it but still in front of the body.
    AddTrack(root, picture, y, full, order - 1);
    engine::SpriteRenderer* sr = AddSprite(root, name, picture, order);
    sr->GetObject().GetTransform().SetLocalPosition({0, y});
    auto* bar = sr->GetObject().AddComponent<SizedBar>();
    bar->leftEdge = -full.x / 2;
    bar->SetSize(full);
    return bar;
}

// The drag is what turns the fall into a steady sinking speed, and the frozen rotation keeps the
// enemy and its bar upright when it is struck off centre.
void AddBody(engine::Object& root, float gravityScale, int layer, engine::Vec2 box) {
    root.SetLayer(layer);
    root.SetTag("Enemy");
    auto* body = root.AddComponent<engine::Rigidbody>(engine::BodyType::Dynamic);
    body->SetGravityScale(gravityScale);
    body->SetLinearDrag(kDrag);
    body->SetMass(kEnemyMass);
    body->SetFreezeRotation(true);
    root.AddComponent<engine::BoxCollider>(box);
}

// Controller must be EnemyController or derive from it. Its fields are filled only after
// AddComponent has returned, so its constructor cannot use them.
template <class Controller>
Controller* BuildEnemy(engine::Object& root, const EnemyAssets& assets, const Look& look,
                       float gravityScale, int monsterKey) {
    AddBody(root, gravityScale, assets.layer, kBoxSize);
    engine::SpriteRenderer* sr = AddSprite(root, "Body", "", 0);
    auto* shadow = sr->GetObject().AddComponent<FakeShadow>();
    shadow->sortLayerName = "Enemy";
    shadow->sortingOrder = -1;
    shadow->material = ShadowMaterial();
    auto* anim = sr->GetObject().AddComponent<engine::Animator>();
    SizedBar* bar =
        AddBar(root, "HpBar", "UI/hpBar", kBarHeight, EnemyController::defaultBarSize, 2);

    auto* enemy = root.AddComponent<Controller>();
    enemy->currentWave = assets.currentWave;
    enemy->SunnyDay = assets.SunnyDay;
    enemy->SoftFeeling = assets.SoftFeeling;
    enemy->hpBar = bar;
    enemy->sr = sr;
    enemy->anim = anim;
    enemy->cd = root.GetComponent<engine::BoxCollider>();
    enemy->monsterKey = monsterKey;
    for (int i = 0; i < look.looks; ++i) {
        std::string picture = "Enemy/" + look.kind + std::to_string(i);
        enemy->animHolders.push_back("AnimatorController/" + look.set + std::to_string(i));
        // Faces are appended look by look, so those of look i start at index 4 x i: look 1 owns
        // entries 4 to 7.
        for (int f = 0; f < EnemyController::kFacesPerLook; ++f)
            enemy->hitFaces.push_back(picture + "#hurt" + std::to_string(f));
    }
    return enemy;
}

// Unlike BuildEnemy, this sets no look lists and no monsterKey, which stays 0, and adds no shadow.
// The time bar sits 0.15 above the HP bar, so the two do not share a height.
void BuildBoss(engine::Object& root, const EnemyAssets& assets) {
    root.SetLayer(assets.layer);
    root.SetTag("Enemy");
    // Moved by its entry tween; a kinematic body still meets the dynamic character.
    root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
    auto* cd = root.AddComponent<engine::BoxCollider>(kBoxSize);
    engine::SpriteRenderer* sr = AddSprite(root, "Body", "", 0);
    auto* anim = sr->GetObject().AddComponent<engine::Animator>();
    SizedBar* hpBar = AddBar(root, "HpBar", "UI/hpBar", 0.8f, EnemyController::defaultBarSize, 2);
    SizedBar* timeBar = AddBar(root, "TimeBar", "UI/timeBar", 0.95f,
                               {BossController::kBarWidth, BossController::kBarHeight}, 2);

    auto* boss = root.AddComponent<BossController>();
    boss->currentWave = assets.currentWave;
    boss->SunnyDay = assets.SunnyDay;
    boss->SoftFeeling = assets.SoftFeeling;
    boss->hpBar = hpBar;
    boss->sr = sr;
    boss->anim = anim;
    boss->cd = cd;
    boss->fullHouse = assets.fullHouse;
    boss->evolDB = assets.evolDB;
    boss->bossDB = assets.bossDB;
    boss->waveDB = assets.waveDB;
    boss->bossLevel = assets.bossLevel;
    boss->fillBar = timeBar;
    boss->objectInfoDB = assets.objectInfoDB;
    boss->crystal = assets.crystal;
}

}  // namespace

// Each builder keeps its own copy of assets, so the caller's struct may go away, but the variables
// and sheets it points to must outlive the templates and the enemies built from them.
void RegisterEnemyTemplates(engine::Content& content, const EnemyAssets& assets) {
    content.RegisterTemplate(EnemyPrefabs::kBox, [assets](engine::Object& root) {
        BuildEnemy<EnemyController>(root, assets, {"box", "EnemyBox", 4}, kSlowGravity, 0);
    });
    content.RegisterTemplate(EnemyPrefabs::kFast, [assets](engine::Object& root) {
        BuildEnemy<EnemyController>(root, assets, {"fast", "EnemyFast", 2}, kFastGravity, 1);
    });
    content.RegisterTemplate(EnemyPrefabs::kBomb, [assets](engine::Object& root) {
        BuildEnemy<EnemyController>(root, assets, {"bomb", "EnemyBomb", 2}, kSlowGravity,
                                    EnemyController::kBombKind);
    });
    content.RegisterTemplate(EnemyPrefabs::kPixel, [assets](engine::Object& root) {
        BuildEnemy<EnemyController>(root, assets, {"pixel", "EnemyPixel", 2}, kSlowGravity,
                                    EnemyController::kPixelKind);
    });
    content.RegisterTemplate(EnemyPrefabs::kPresent, [assets](engine::Object& root) {
        auto* present = BuildEnemy<EnemyFruitController>(
            root, assets, {"present", "EnemyPresent", 2}, kSlowGravity, 2);
        // Set here because BuildEnemy fills only what all its controllers share; with an empty
        // name the present drops nothing.
        present->fruit = assets.presentFruit;
    });
    content.RegisterTemplate(EnemyPrefabs::kBoss,
                             [assets](engine::Object& root) { BuildBoss(root, assets); });
}

}  // namespace pixling
