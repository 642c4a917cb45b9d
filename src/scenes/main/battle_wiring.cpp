/*
 * Builds the battle of the main scene: walls, character, touch surface, enemies, pets, shop, ads
 * and the screens around them. AddBattle takes its inputs from the wiring struct, creates the
 * objects in the order they depend on each other and writes the character, the holder and the
 * shared values back into the struct for its caller. Crystals, wave and boss level live in one
 * BattleState component on w.root, and the other parts hold pointers to them, so a change by one
 * is seen by the rest. Two adapters there carry effects and sounds from the enemies to the
 * particle controller and the sound manager.
 */
#include "scenes/main/battle_wiring.h"

#include "progression/tutorial_manager.h"
#include "progression/tutorial_sheet.h"

#include <array>
#include <memory>
#include <string>

#include "battle/aim_line.h"
#include "battle/battle_sheets.h"
#include "battle/bomb_particle.h"
#include "battle/boss_sheet.h"
#include "battle/box_sheet.h"
#include "battle/character_controller.h"
#include "battle/character_striker.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "battle/enemy_templates.h"
#include "battle/object_controller.h"
#include "battle/wave_sheet.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/animator.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "presentation/ui_holder.h"
#include "presentation/view_scaler.h"
#include "progression/gotcha_popup.h"
#include "scenes/bot/battle_parts.h"
#include "scenes/main/backend_wiring.h"
#include "scenes/main/boss_rewards.h"
#include "scenes/main/cloud_wiring.h"
#include "scenes/main/feel_effects.h"
#include "scenes/main/field_objects.h"
#include "scenes/main/fruit_drop.h"
#include "scenes/main/progression_wiring.h"
#include "scenes/main/save_wiring.h"
#include "scenes/screens/ad_screen.h"
#include "scenes/screens/leaderboard_screen.h"
#include "scenes/screens/prompt_screens.h"
#include "scenes/screens/relic_screen.h"
#include "scenes/screens/screen_parts.h"
#include "scenes/screens/shop_screen.h"
#include "services/achievement_manager.h"
#include "services/house_ad_network.h"
#include "services/object_info_saves.h"
#include "services/prompts.h"
#include "services/random_ad_controller.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using namespace engine;

// Shared by the enemy templates, the killer line and the blast's collision mask, which is 1 << 8 =
// 256. Changing it in only one of those places would let the blast fly through the enemies.
constexpr int kEnemyLayer = 8;
// At the blast's full reach of about 1.74 units the ring is some 10.9 units around, so 32
// particles are on average 0.34 units apart, closer together than an enemy is wide.
constexpr int kBlastParticles = 32;
// Screen pixels above the bottom edge that the fight and retreat buttons cover.
constexpr float kButtonRowTop = 200;
// Where a boss comes to rest: its fight rule moves it 4 units below the enemies' holder.
constexpr float kBossDescent = 4;
constexpr float kBossRestAboveBottom = 2;
// A wave's columns, and the width of one enemy (its box).
constexpr int kColumns = 5;
constexpr float kEnemyWidth = 1;

// The particle controller as the enemies use it.
class ParticleEffects final : public FieldEffects, public EnemyReshaper {
public:
    // Must be set before the first effect: the methods below use it without a check, while a
    // missing holder or blast is skipped.
    ParticleController* pc = nullptr;
    EnemyHolder* holder = nullptr;
    ParticleEmitter* blast = nullptr;  // the bomb's killing ring

    void EmitHitParticle(Vec2 p) override { pc->EmitHitParticle(p); }
    void EmitCoinParticle(Vec2 p, int count) override { pc->EmitCoinParticle(p, count); }
    void EmitPixelParticle(Vec2 p) override { pc->EmitPixelParticle(p); }
    void EmitBreakParticle(Vec2 p) override { pc->EmitBreakParticle(p); }
    // Two effects from one call: the controller shows the explosion, and the blast emitter sends
    // out the particles that do the killing. Without a blast the bomb is only a picture.
    void EmitBombParticle(Vec2 p) override {
        pc->EmitBombParticle(p);
        if (blast) blast->Emit(kBlastParticles, p);
    }
    void EmitBossBreakParticle(Vec2 p) override { pc->EmitBossBreakParticle(p); }
    void ShowText(const std::string& t, Vec2 p, Color c) override { pc->ShowText(t, p, c); }
    void ShowCritText(const std::string& t, Vec2 p, Color c) override { pc->ShowCritText(t, p, c); }
    float Progress() const override { return pc->Progress(); }
    void ValueUpdateParticles() override { pc->ValueUpdateParticles(); }
    // A scene without a rain emitter ignores the request, so the holder can ask for rain on or off
    // without knowing whether there is one.
    void SetRain(bool on) override {
        if (!pc->basicRain) return;
        if (on) {
            pc->basicRain->Play();
        } else {
            pc->basicRain->Stop();
        }
    }
    // The one call that goes the other way, from the particle controller to the enemies. That is
    // why AddBattle gives this same adapter to both sides.
    void ReshapeChildren() override {
        if (holder) holder->ChangeChildrenShape();
    }
};

// Looks the sound manager up at each call instead of keeping a pointer, so the battle may be built
// before the manager exists, and a sound asked for while there is none is dropped.
class Sounds final : public BattleSounds {
public:
    void PlayFX(const std::string& path, float volume) override {
        if (SoundManager::instance) SoundManager::instance->PlayFX(path, volume);
    }
    void PlayFXChannel2(const std::string& path, float volume) override {
        if (SoundManager::instance) SoundManager::instance->PlayFXChannel2(path, volume);
    }
};

// The wave caption follows a language change while it is shown.
class WaveCaptionText final : public UIHolder {
public:
    EnemyHolder* holder = nullptr;
    void ResetText() override {
        if (holder) holder->ResetWaveText();
    }
};

// What the battle owns for the life of the scene: its assets and adapters.
class BattleState : public Component {
public:
    // The adapters are held by value because the holder and the particle controller keep their
    // addresses. They stay valid for as long as this component does.
    ParticleEffects effects;
    Sounds sounds;
    BigIntegerVariable crystal{BigInteger(0)};
    IntegerVariable currentWave;
    IntegerVariable bossLevel;
    // Gets its sheet, and is handed to the save manager, only when the battle runs with a save.
    ObjectInfoSaves objectSaves;
    // The achievement counters: the save's own, or the battle's when it runs without one.
    std::array<IntegerVariable, kAchieveCounters> ownCounters;
    // Points into this same component by default, so a copy of a BattleState would still count in
    // the original's array. AddBattle redirects it to the save's array before anyone takes a
    // counter's address.
    std::array<IntegerVariable, kAchieveCounters>* counters = &ownCounters;
};

using screens::AddLabel;
using screens::AddText;

// The label is 10 pixels smaller than the button each way, so a 300 by 100 button gets a 290 by 90
// text box. The button comes back without a click action; that is left to whoever receives it.
Button* AddButton(Object& parent, const std::string& name, Vec2 size, Vec2 at, Color color,
                  const std::string& textKey) {
    Object* o = MakeUIObject(parent, name, size, at);
    o->AddComponent<Image>()->color = color;
    AddText(*o, "Text", {size.x - 10, size.y - 10}, {}, 36, textKey);
    return o->AddComponent<Button>();
}

// The walls stand at the edges of the field: the sides at the button columns, the top one below
// the counters bar and the bottom one above the button row, so the character's body (its
// collider is the body box of its picture) and the enemies stay in view, under no button.
void AddWalls(Scene& scene, Vec2 half, float topInset, float bottomInset) {
    // One material shared by the four walls, with the same values as the character's own.
    auto bouncy = std::make_shared<PhysicsMaterial>(0, 1);
    const float t = 1;
    const float top = half.y - topInset;
    const float bottom = -half.y + bottomInset;
    struct Wall {
        Vec2 at, size;
    };
    // Each wall is moved outwards by half its thickness so that its inner face lies exactly on the
    // edge. With half.y 5 and topInset 1 the top wall is centred at 4.5 and fills 4 to 5. The top
    // and bottom walls are one thickness longer at each end, which closes the corners.
    for (const Wall& w : {Wall{{0, top + t / 2}, {half.x * 2 + 2 * t, t}},
                          Wall{{0, bottom - t / 2}, {half.x * 2 + 2 * t, t}},
                          Wall{{half.x + t / 2, 0}, {t, half.y * 2}},
                          Wall{{-half.x - t / 2, 0}, {t, half.y * 2}}}) {
        Object* wall = scene.CreateObject("Wall");
        wall->GetTransform().SetLocalPosition(w.at);
        wall->AddComponent<BoxCollider>(w.size)->SetMaterial(bouncy);
    }
    // Enemies that sink onto the bottom wall lose the wave: the line lies just above it, so it
    // stays reachable wherever the button row puts the wall. The character passes through.
    Object* killer = scene.CreateObject("EnemyKiller");
    killer->SetTag(EnemyController::kKillerTag);
    killer->SetLayer(kEnemyLayer);
    // Centred 0.1 above the wall's face and 0.2 high, the line fills exactly the strip from the
    // face to 0.2 above it. As a trigger it reports contacts without stopping a body.
    killer->GetTransform().SetLocalPosition({0, bottom + 0.1f});
    killer->AddComponent<BoxCollider>(Vec2{half.x * 2, 0.2f})->SetTrigger(true);
}

// The bomb's blast: a ring of unseen particles flying out from the bomb; each enemy one of them
// reaches dies with its payout (the explosion picture is the particle controller's).
ParticleEmitter* AddBlast(Scene& scene) {
    Object* o = scene.CreateObject("BombBlast");
    auto* blast = o->AddComponent<ParticleEmitter>();
    EmitterSettings& s = blast->settings;
    // No looping and a rate of zero keep the emitter silent by itself; particles come only from
    // the Emit call in EmitBombParticle.
    s.looping = false;
    s.rateOverTime = 0;
    s.shapeRadius = 0.3f;
    s.radiusThickness = 0;
    // Equal lower and upper bounds here and in the next settings give all particles the same
    // speed, life and size, so they travel as one ring. The reach is the start radius plus speed
    // times life: 0.3 + 8 * 0.18 = 1.74.
    s.startSpeed = {8, 8};
    s.startLifetime = {0.18f, 0.18f};  // reaches about 1.7 units: the neighbouring columns
    s.startSize = {0.3f, 0.3f};
    s.collision = true;
    // Only the enemy layer is hit, so the ring ignores the character and the walls, which are not
    // put on that layer.
    s.collisionMask = 1u << kEnemyLayer;
    o->AddComponent<BombParticle>();
    return blast;
}

// Builds the body first, then its children for the magnet, the aim line and the aura, and adds the
// controller last, once the parts it points to exist. Emitters missing from w.pc are skipped, but
// w.pc itself must be set.
CharacterController* AddCharacter(Scene& scene, BattleWiring& w, BattleState& state) {
    Content& content = scene.GetContent();
    Object* body = scene.CreateObject("Character");
    body->SetTag("Player");
    body->SetLayer(ParticleEventHandler::kBodyLayer);
    // Starts 45 percent of the way from the middle to the bottom of the view: with viewHalf.y 5
    // that is y = -2.25.
    body->GetTransform().SetPosition({0, -w.viewHalf.y * 0.45f});
    auto* sprite = body->AddComponent<SpriteRenderer>();
    sprite->SetSortingLayer("Character");
    body->AddComponent<Animator>();
    auto* rb = body->AddComponent<Rigidbody>();
    // With no gravity the body moves only by pushes and bounces, and the drag slows it down
    // between them. Frozen rotation keeps the square box upright after a hit off its centre.
    rb->SetGravityScale(0);
    rb->SetMass(0.5f);
    rb->SetLinearDrag(0.35f);
    rb->SetFreezeRotation(true);
    // Bullet bodies are swept along their path, so a fast shot cannot jump through a wall or an
    // enemy between two physics steps.
    rb->SetBullet(true);
    auto* box = body->AddComponent<BoxCollider>(Vec2{0.56f, 0.56f});
    box->SetMaterial(std::make_shared<PhysicsMaterial>(0, 1));

    // The magnet stays on the default layer: particles collide with the body only.
    Object* magnet = scene.CreateObject("Magnet", body);
    auto* pull = magnet->AddComponent<CircleCollider>(1.0f);
    pull->SetTrigger(true);
    // These emitters test their particles against the magnet's circle as a trigger volume,
    // separately from the collision with the body.
    for (ParticleEmitter* e : {w.pc->basicRain, w.pc->skillRain, w.pc->coinPS, w.pc->pixelPS}) {
        if (e) e->AddTriggerVolume(*pull);
    }

    auto* aim = scene.CreateObject("AimLine", body)->AddComponent<AimLine>();
    aim->SetSortingLayer("UI");

    Object* auraObject = scene.CreateObject("Aura", body);
    auto* aura = auraObject->AddComponent<SpriteRenderer>();
    aura->SetSortingLayer("Particle");
    auraObject->AddComponent<Animator>()->SetController("AnimatorController/Aura");
    auraObject->GetTransform().SetLocalScale({1.6f, 1.6f});
    // Created switched off, so no aura shows until something activates the object.
    auraObject->SetActive(false);

    auto* c = body->AddComponent<CharacterController>();
    c->rb = rb;
    c->sr = sprite;
    c->col = box;
    c->lr = aim;
    c->aura = aura;
    c->magnet = pull;
    c->expLevel = w.levelText;
    c->expLevelFollows = false;
    c->CData = w.cData;
    c->EvolDB = content.Get<Evol>(EvolData::kSheetPath);
    c->relicDB = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    c->abilityDB = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    c->skillDB = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    c->timeScale = w.timeScale;
    c->crystal = &state.crystal;
    c->Transformer = &(*state.counters)[kTransformer];
    // Null when there is no save, as for the other users of the store in this scene.
    c->store = w.save ? w.save->store : nullptr;
    c->mainCanvas = w.mainCanvas;
    // AddBattle later finds the striker by searching the scene, so it has to be on the body before
    // the enemy holder is wired.
    body->AddComponent<CharacterStriker>()->character = c;
    return c;
}

// Covers the display with an invisible surface that turns pointer events into the character's drag
// and press calls. The gift may be null; then every release goes to the character.
void AddPlaySurface(Scene& scene, CharacterController* c, RandomAdController* gift) {
    const Display& d = Display::Current();
    Object* canvasObject = scene.CreateObject("PlayCanvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = -10;  // behind every other screen
    Object* surface =
        MakeUIObject(*canvasObject, "PlaySurface", {float(d.Width()), float(d.Height())}, {});
    // Fully transparent: the image is there to give the pointer events something to hit, not to be
    // seen.
    surface->AddComponent<Image>()->color = {0, 0, 0, 0};
    auto* input = surface->AddComponent<EventTrigger>();
    input->onBeginDrag = [c](const PointerEvent& e) { c->StartDrag(e.position); };
    input->onDrag = [c](const PointerEvent& e) { c->WhileDrag(e.position); };
    input->onEndDrag = [c](const PointerEvent&) { c->EndDrag(); };
    // Shared between the press and release callbacks, which outlive this function; a local
    // variable would be gone by the first touch.
    auto pressedAt = std::make_shared<Vec2>();
    input->onPointerDown = [c, pressedAt](const PointerEvent& e) {
        *pressedAt = e.position;
        c->PointerDown(e.position);
    };
    input->onPointerUp = [c, &scene, gift, pressedAt](const PointerEvent& e) {
        const float threshold = scene.GetSystem<EventSystem>().dragThreshold;
        // A tap on the falling gift opens it and leaves the character alone.
        const Camera* camera = Camera::Main(scene);
        // The distance is measured in screen pixels, the cover test in world units. The comparison
        // is strict: with a threshold of 10, a press at (100, 100) released at (106, 108) moved
        // exactly 10 and goes to the character even over the gift.
        if (gift && camera && Vec2::Distance(*pressedAt, e.position) < threshold &&
            gift->Covers(camera->ScreenToWorld(e.position))) {
            gift->Collect();
            return;
        }
        c->PointerUp(e.position, threshold);
    };
}

}  // namespace

// Call once per wiring struct: it adds its components to w.root and appends to
// w.achievementCounters. The root, the main canvas, w.pc and w.cData must be set, while w.save and
// w.gift may be null. The hooks below copy single pointers out of w instead of capturing it, so
// the struct need not outlive the call.
void AddBattle(Scene& scene, Application& app, BattleWiring& w) {
    Content& content = scene.GetContent();
    // The loaders are registered once per content store and have to be in place before the first
    // battle sheet is fetched below.
    if (!content.HasLoader<WaveSheet>()) RegisterBattleSheets(content);

    app.SetTargetFrameRate(engine::Time::kTargetFrameRate);  // the character's field runs at 60
    auto* state = w.root->AddComponent<BattleState>();
    // The save manager receives the addresses of the battle's own variables, so what it loads or
    // stores is what the game uses, with no copying between them.
    if (w.save) {
        state->counters = w.save->achieveParams;
        SaveManager* save = w.save->manager;
        save->crystal = &state->crystal;
        save->currentWave = &state->currentWave;
        save->bossLevel = &state->bossLevel;
        state->objectSaves.sheet = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
        save->objects = &state->objectSaves;
    }
    auto* achievements = w.root->AddComponent<AchievementManager>();
    if (w.save) {
        // Pushed in array order, so a counter has the same index in the parameters as in the
        // array.
        for (IntegerVariable& counter : *state->counters)
            achievements->parameters.push_back(&counter);
        achievements->achieveDB = w.save->manager->achieveSheet;
        achievements->store = w.save->store;
    }
    // Must stay above AddLeaderboardScreen, which needs the backend to be there already.
    AddBackEnd(scene, app,
               {w.root, w.mainCanvas, w.cData, w.pixel, w.save ? w.save->store : nullptr});

    auto* view = scene.CreateObject("ViewScaler")->AddComponent<ViewScaler>();
    view->sideInset = screens::kSideColumnWidth;
    // World units per screen pixel. With viewHalf.y 5 on a display 1280 pixels high it is 10 /
    // 1280 = 0.0078, so the 200 pixels of the button row become 1.5625 units and the bottom wall's
    // face lies at -3.4375.
    const float pixelToWorld = 2 * w.viewHalf.y / Display::Current().Height();
    const Vec2 field{w.viewHalf.x - screens::kSideColumnWidth * pixelToWorld, w.viewHalf.y};
    AddWalls(scene, field, w.topInset, kButtonRowTop * pixelToWorld);
    // Comes before the play surface, the striker search and the pets, which all use the character
    // or its magnet.
    w.character = AddCharacter(scene, w, *state);
    w.character->viewScaler = view;
    AddPlaySurface(scene, w.character, w.gift);
    if (w.gift) w.gift->view = view;

    EnemyAssets assets;
    assets.currentWave = &state->currentWave;
    assets.bossLevel = &state->bossLevel;
    assets.SunnyDay = &(*state->counters)[kSunnyDay];
    assets.SoftFeeling = &(*state->counters)[kSoftFeeling];
    assets.fullHouse = &(*state->counters)[kFullHouse];
    assets.bossDB = content.Get<BossSheet>(BossSheetData::kSheetPath);
    assets.waveDB = content.Get<WaveSheet>(WaveSheetData::kSheetPath);
    assets.evolDB = content.Get<Evol>(EvolData::kSheetPath);
    assets.objectInfoDB = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    assets.crystal = &state->crystal;
    assets.layer = kEnemyLayer;
    // Registered before the enemy templates because the result is part of the assets they are
    // built from.
    assets.presentFruit = RegisterDroppedFruit(content, &state->crystal);
    RegisterEnemyTemplates(content, assets);

    Object* holderObject = scene.CreateObject("EnemyHolder");
    auto* holder = holderObject->AddComponent<EnemyHolder>();
    w.holder = holder;
    // The rain falls from the start; the holder stops it for each battle and restarts it after.
    if (w.pc->basicRain) w.pc->basicRain->settings.playOnEnable = true;
    state->effects.pc = w.pc;
    state->effects.holder = holder;
    state->effects.blast = AddBlast(scene);
    // The same adapter is set on both sides: the controller reaches the enemies through it, and
    // the holder reaches the controller.
    w.pc->boxGeneratorHodler = &state->effects;
    holder->pc = &state->effects;
    holder->sounds = &state->sounds;
    holder->character = holderObject->GetScene().FindComponent<CharacterStriker>(true);
    holder->boxPrefab = EnemyPrefabs::kBox;
    holder->bombPrefab = EnemyPrefabs::kBomb;
    holder->pixelPrefab = EnemyPrefabs::kPixel;
    holder->presentPrefab = EnemyPrefabs::kPresent;
    holder->fastPrefab = EnemyPrefabs::kFast;
    holder->bossPrefab = EnemyPrefabs::kBoss;
    holder->boxDB = content.Get<BoxSheet>(BoxSheetData::kSheetPath);
    holder->waveDB = assets.waveDB;
    holder->bossDB = assets.bossDB;
    holder->t = w.timer;
    // A boss descends 4 units below the holder and stays there: the holder stands so that this
    // is 2 units above the bottom wall, where the character reaches the boss's whole body (at
    // the field's centre the bodies of most forms sank under the bottom wall, out of reach after
    // their descent).
    const float bottomWall = -field.y + kButtonRowTop * pixelToWorld;
    // With the bottom wall at -3.4375 the holder stands at -3.4375 + 2 + 4 = 2.5625, and a boss
    // that has come down 4 units rests at -1.4375. Enemy heights are relative to the holder, which
    // is why yPos subtracts holderY.
    const float holderY = bottomWall + kBossRestAboveBottom + kBossDescent;
    holderObject->GetTransform().SetLocalPosition({0, holderY});
    // Below the counters bar, with room for the HP bars above the enemies.
    holder->yPos = w.viewHalf.y - w.topInset - 1 - holderY;
    // Five columns of enemies side by side between the walls, with a hair to spare.
    const float fieldWidth = 2 * (w.viewHalf.x - screens::kSideColumnWidth * pixelToWorld);
    // Five columns have four gaps, and half an enemy sticks out at each end. A field 6 units wide
    // allows (6 - 1 - 0.02) / 4 = 1.245 per gap, so the row is 5.98 wide; a wider field stops at
    // kColumnGap.
    holder->columnGap =
        std::min(EnemyHolder::kColumnGap, (fieldWidth - kEnemyWidth - 0.02f) / (kColumns - 1));
    holder->ValuePerCoin = w.valuePerCoin;
    holder->currentWave = &state->currentWave;
    holder->bossLevel = &state->bossLevel;
    // Bomb, pixel, present and fast enemies: first wave and seconds between two of them.
    holder->timers = {{5, 0, 0, 20}, {3, 0, 0, 30}, {8, 0, 0, 45}, {10, 0, 0, 25}};
    CharacterData* cData = w.cData;
    holder->hooks.visualId = [cData] { return cData->VisualId(); };
    holder->hooks.expLevel = [cData] { return cData->ExpLevel(); };
    // Battles stay closed without a tutorial manager or its sheet. Otherwise a finished tutorial
    // opens them, or the shown mark on the battle button's row; a negative row means no such
    // button and opens nothing.
    holder->hooks.battleOpen = [] {
        const TutorialManager* tutorial = TutorialManager::instance;
        if (!tutorial || !tutorial->tutorialDB) return false;
        // Paid and stored, not merely on screen.
        const int row = tutorial->RowOfButton("ButtonBattle");
        return tutorial->tutorialCompleted ||
               (row >= 0 && (*tutorial->tutorialDB)[static_cast<size_t>(row)].Isshown());
    };
    holder->hooks.updateParam = [](IntegerVariable& counter) {
        if (AchievementManager::instance) AchievementManager::instance->UpdateParam(counter);
    };
    holder->hooks.reportWaveScore = [](int32_t wave) {
        if (AchievementManager::instance) AchievementManager::instance->ReportWaveScore(wave);
    };
    // Captures the scene by reference, so the holder must not call this after the scene is gone.
    holder->hooks.showReward = [&scene, canvas = w.mainCanvas](const RewardPopupInfo& r) {
        Object* popup = scene.Instantiate(GotchaPopup::kTemplatePath, canvas);
        popup->GetComponent<GotchaPopup>()->SetInfo(
            r.title, r.rank, FindSprite(scene.GetContent(), r.image), r.level, r.info);
    };
    TimeManager* time = w.time;
    // Reports 0 without a time manager, and otherwise cuts the play time down to whole seconds.
    holder->hooks.totalPlaySeconds = [time] {
        return static_cast<int64_t>(time ? time->TotalPlaySeconds() : 0);
    };
    holder->hooks.getText = [](const std::string& key) { return TextManager::Translate(key); };
    AddFeelEffects(scene, {w.mainCanvas, w.pc->worldCanvas, holder, w.pc, w.pixel,
                           w.save ? w.save->store : nullptr});

    // Canvas positions count from the middle. On a display 1280 pixels high top is 640 and the
    // button row sits at -640 + 200 - 55 = -495, so the fight button, 100 high, ends at -445, just
    // under the -440 line of the bottom wall.
    const float top = Display::Current().Height() / 2.0f;
    holder->waveText = AddLabel(*w.mainCanvas, "WaveText", {380, 70}, {0, top - 250}, 44);
    holder->waveText->GetObject().AddComponent<WaveCaptionText>()->holder = holder;
    holder->waveText->outlineWidth = 2;
    // Above the shop's tab bar.
    const float buttonRow = -top + kButtonRowTop - 55;
    holder->retryButton = AddButton(*w.mainCanvas, "StartBattle", {300, 100}, {0, buttonRow},
                                    {0.95f, 0.62f, 0.2f, 1}, "ButtonBattle");
    holder->backButton = AddButton(*w.mainCanvas, "Retreat", {160, 70}, {-260, buttonRow},
                                   {0.35f, 0.35f, 0.45f, 1}, "Retreat");

    // The pets on the field, their boss rewards and the shop that sells them.
    FieldObjectWiring pets;
    pets.pc = w.pc;
    pets.time = w.time;
    pets.cData = w.cData;
    pets.pixel = w.pixel;
    pets.crystal = &state->crystal;
    pets.timer = w.timer;
    pets.view = view;
    // Half the width between the side columns, the same value the walls were built with, so the
    // pets and the walls agree on the field.
    pets.fieldHalfWidth = field.x;
    pets.magnet = w.character->magnet;
    ObjectManager* objects = AddFieldObjects(scene, pets);
    holder->hooks.petLevelled = [objects](int32_t id) { objects->Levelled(id); };
    holder->mainCanvas = w.mainCanvas;
    if (w.save) w.save->manager->checkActivation = [objects] { objects->CheckActivation(); };
    QueueBossRewards(scene, *holder);
    ProgressionWiring progression;
    progression.root = w.root;
    progression.mainCanvas = w.mainCanvas;
    progression.worldCanvas = w.pc->worldCanvas;
    progression.crystal = &state->crystal;
    progression.timer = w.timer;
    if (w.save) {
        progression.save = w.save->manager;
        progression.lastCooked = w.save->lastCooked;
    }
    if (state->counters) {
        progression.skillful = &(*state->counters)[kSkillful];
        progression.decipher = &(*state->counters)[kDecipher];
    }
    AddSkillButtons(progression);
    ShopWiring shop;
    shop.mainCanvas = w.mainCanvas;
    shop.cData = w.cData;
    shop.pixel = w.pixel;
    shop.whitePixel = w.whitePixel;
    shop.crystal = &state->crystal;
    shop.superSonic = &(*state->counters)[kSuperSonic];
    shop.savingForFuture = &(*state->counters)[kSavingForFuture];
    // The same counter the enemy assets received, so the shop and the enemies add to one total.
    shop.fullHouse = &(*state->counters)[kFullHouse];
    shop.fieldObjects = objects;
    const ShopScreen screen = AddShopScreen(scene, shop);

    Object* fade = MakeUIObject(*w.mainCanvas, "Fade", {720, 1280}, {});
    holder->fadeScreen = fade->AddComponent<Image>();
    holder->fadeScreen->color = {0, 0, 0, 0};
    // Lets touches through to the buttons beneath; otherwise this screen-sized image would take
    // them even while invisible.
    holder->fadeScreen->raycastTarget = false;

    // AddBattle never sets progression.relics or progression.skillRow itself; it reads them only
    // after this call and AddSkillButtons, so the ad and bot wiring has to stay below both.
    AddRelicsAndMessages(progression);

    AdWiring ads;
    ads.root = w.root;
    ads.mainCanvas = w.mainCanvas;
    ads.tabBar = screen.tabBar;
    ads.skillRow = progression.skillRow;
    ads.crystal = &state->crystal;
    ads.timer = w.timer;
    ads.lastADShownTimes = w.save ? w.save->lastADShownTimes : nullptr;
    // Null when there are no relics, so the ad screen is built either way.
    ads.keeper = progression.relics ? progression.relics->keeper : nullptr;
    ads.cData = w.cData;
    ads.gift = w.gift;
    const AdScreen adScreen = AddAdScreen(scene, ads);
    w.adPage = adScreen.page;
    // Copies the ad screen's handles, since the local is gone when the back key is pressed. The
    // fallback is asked only if the primary does not take the key.
    w.character->backTaken = [adScreen] {
        return adScreen.primary->TakesBackKey() || adScreen.fallback->TakesBackKey();
    };

    w.character->exitPopup = &AddExitPopup(*w.mainCanvas, app)->GetObject();
    if (w.save) AddCloud(app, *w.save->manager, *w.mainCanvas);
    AddLeaderboardScreen(*w.mainCanvas);
    // Results for the caller. Crystal, wave and boss level point into the BattleState on w.root
    // and must not be used after that object is destroyed.
    w.store = w.save ? w.save->store : nullptr;
    w.crystal = &state->crystal;
    w.currentWave = &state->currentWave;
    w.bossLevel = &state->bossLevel;
    for (IntegerVariable& counter : *state->counters) w.achievementCounters.push_back(&counter);

    // Wired last because the bot plays through the finished parts: character, holder, shop screen,
    // skill row and relics. It gets the same value pointers as the real screens, so it spends and
    // earns the same currency.
    if (w.bot) {
        auto* bot = w.root->AddComponent<BotPlayer>();
        bot->character = w.character;
        bot->holder = holder;
        bot->cData = w.cData;
        bot->pixel = w.pixel;
        bot->coins = w.whitePixel;
        bot->crystal = &state->crystal;
        bot->evol = content.Get<Evol>(EvolData::kSheetPath);
        bot->app = &app;
        bot->shop.screen = screen;
        bot->shop.pixel = w.pixel;
        bot->shop.coins = w.whitePixel;
        bot->shop.crystal = &state->crystal;
        bot->shop.abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
        bot->shop.skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
        bot->shop.objectInfo = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
        bot->shop.objectLevels = content.Get<ObjectSheet>(ObjectSheetData::kSheetPath);
        bot->shop.relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
        bot->progression.skillRow = progression.skillRow;
        bot->progression.relics = progression.relics;
        bot->progression.crystal = &state->crystal;
    }
}

}  // namespace pixling
