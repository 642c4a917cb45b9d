/*
 * Assembles the playable scene in code. Sheets and templates are registered first; then one
 * component holding the shared values is made, and their addresses are handed to the save manager,
 * the time manager, the particle controller, the battle and the screens, so all of them work on
 * the same counters. Order counts: the save parts come before whatever needs their store, and the
 * battle before the screens, which take several pointers out of its wiring. The normal game, the
 * bot's game and the full-rain scene share this one builder and differ by two flags.
 */
#include "scenes/main/main_scene.h"

#include <string>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/number_sheets.h"
#include "numbers/value_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/particle_render/particle_renderer.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/sorting.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_channels.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "scenes/main/battle_wiring.h"
#include "scenes/main/falling_gift.h"
#include "scenes/main/game_prefabs.h"
#include "scenes/main/save_wiring.h"
#include "scenes/screens/game_screens.h"
#include "services/game_settings.h"
#include "services/random_ad_controller.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using engine::Object;
using engine::ParticleEmitter;
using engine::Vec2;

// One bit per layer: layer n adds 1 << n, so layer 9 would add 512. Both the rains and the bursts
// use this mask.
constexpr uint32_t kCollectingLayers =
    (1u << ParticleEventHandler::kBodyLayer) | (1u << ParticleEventHandler::kSecondBodyLayer);
// The background (108 x 192 pictures at 16 per unit) fills the view exactly at the last stage.
constexpr float kViewHalfHeight = 6;
// The view ends at 6, so the rain starts 0.4 units above the visible edge and no particle is seen
// popping up.
constexpr float kRainTop = 6.4f;
constexpr float kTopBarHeight = 96;  // screen pixels of the counters bar

// The shared value assets of the scene; every holder points here, and the save manager restores
// them before anything else becomes active.
class SharedAssets : public engine::Component {
public:
    // The assets are held by value and others keep pointers into this component, so it must live
    // as long as they do and must not be moved.
    BigIntegerVariable pixel;
    BigIntegerVariable whitePixel;
    // Starts at one, so a coin has a worth before anything changes it. ConnectSharedAssets does
    // not hand this one to the save manager; the coin burst's handler and the battle receive it.
    BigIntegerVariable valuePerCoin{BigInteger(1)};
    IntegerVariable timeScale{1};
    IntegerVariable lastChanged;
    IntegerVariable lastBacked;
    Timer timer;
    IntegerList collected;
    CharacterData cData;
};

// Hands over addresses, not copies, so what the save manager restores is at once what the
// counters, the battle and the screens see. A new value in SharedAssets reaches the save manager
// only if it is added here as well.
void ConnectSharedAssets(SaveManager& save, SharedAssets& assets, TimeManager& time) {
    save.pixel = &assets.pixel;
    save.whitePixel = &assets.whitePixel;
    save.cData = &assets.cData;
    save.collected = &assets.collected;
    save.timer = &assets.timer;
    save.timeScale = &assets.timeScale;
    save.lastChanged = &assets.lastChanged;
    save.lastBacked = &assets.lastBacked;
    save.timeManager = &time;
}

std::vector<engine::Color> ThemeColours() {
    // The theme colours of the ten lines, as the content's palette gives them.
    const char* hex[] = {"8ee36a", "ff8a3d", "4cc3ff", "fff04a", "c490ff",
                         "e0a860", "b8f4ff", "ff9ad2", "d0dcea", "ffd45a"};
    std::vector<engine::Color> colours;
    for (const char* h : hex) {
        // Two hex digits per channel, red highest. "8ee36a" gives 142, 227 and 106, which divided
        // by 255 are about 0.56, 0.89 and 0.42. A text that does not start with a hex number makes
        // stoul throw.
        const unsigned v = static_cast<unsigned>(std::stoul(h, nullptr, 16));
        colours.push_back(
            {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1});
    }
    return colours;
}

engine::Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                        engine::TextAlign align = engine::TextAlign::Left) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->align = align;
    // A counter that outgrows its box stays on one line instead of breaking into a second one.
    label->wordWrap = false;
    return label;
}

engine::Image* AddIcon(Object& parent, const std::string& name, Vec2 at, float size) {
    Object* o = engine::MakeUIObject(parent, name, {size, size}, at);
    auto* image = o->AddComponent<engine::Image>();
    // The icons are only pictures; as touch targets they would take presses meant for what lies
    // under them.
    image->raycastTarget = false;
    return image;
}

ParticleEmitter* AddEmitter(engine::Scene& scene, const std::string& name, Object* parent) {
    Object* o = scene.CreateObject(name, parent);
    auto* emitter = o->AddComponent<ParticleEmitter>();
    auto* renderer = o->AddComponent<engine::EmitterRenderer>();
    renderer->SetSortingLayer("Particle");
    // Each emitter starts with a material of its own, so a texture set on one does not show up on
    // the others. Sharing has to be asked for, as the boss burst does.
    emitter->SetMaterial(std::make_shared<engine::ParticleMaterial>());
    return emitter;
}

// A pixel rain: a line along the top of the field, particles drifting down.
ParticleEmitter* AddRain(engine::Scene& scene, const std::string& name, Object& controller) {
    ParticleEmitter* rain = AddEmitter(scene, name, &controller);
    // Set after the emitter has its parent and as a world position, so the line lies at the top of
    // the view wherever the controller stands.
    rain->GetTransform().SetPosition({0, kRainTop});
    engine::EmitterSettings& s = rain->settings;
    s.shapeScale = {1, 0};
    s.startSpeed = {0, 0.2f};
    // Equal ends of a range leave nothing to chance: every drop lives nine seconds and has the
    // same size.
    s.startLifetime = {9, 9};
    s.startSize = {0.32f, 0.32f};
    s.gravity = {0, -1.5f};
    s.drag = 0.4f;
    s.collision = true;
    s.collisionMask = kCollectingLayers;
    return rain;
}

// A burst of a defeated enemy.
ParticleEmitter* AddBurst(engine::Scene& scene, const std::string& name, bool collects) {
    // Makes two kinds of burst. A collecting one throws lasting particles outward that can collide
    // and be gathered; the other is a brief picture of larger, slower particles that touch nothing
    // and are gone within half a second.
    ParticleEmitter* burst = AddEmitter(scene, name, nullptr);
    engine::EmitterSettings& s = burst->settings;
    s.looping = false;
    // Neither looping nor a steady rate: particles come from a burst list in the settings or from
    // an explicit call, never from just being enabled.
    s.rateOverTime = 0;
    s.shapeRadius = 0.2f;
    s.startSpeed = collects ? engine::FloatRange{1.5f, 3.5f} : engine::FloatRange{0, 0.5f};
    s.startLifetime = collects ? engine::FloatRange{6, 6} : engine::FloatRange{0.35f, 0.5f};
    s.startSize = collects ? engine::FloatRange{0.3f, 0.3f} : engine::FloatRange{0.8f, 1.4f};
    s.drag = collects ? 1.5f : 0;
    s.collision = collects;
    // Without effect on a burst that does not collect, since its collision is off.
    s.collisionMask = kCollectingLayers;
    // The tag marks the particles that come from battle; the rains do not get it.
    if (collects) burst->GetObject().SetTag(ParticleEventHandler::kBattleTag);
    return burst;
}

// Ties an emitter to the counter its particles belong to. The handler sits on the emitter's own
// object and keeps the counter's address; what sets coins apart is added by the caller afterwards.
ParticleEventHandler* AddHandler(ParticleEmitter& emitter, BigIntegerVariable& counter,
                                 ParticleController& pc) {
    auto* handler = emitter.GetObject().AddComponent<ParticleEventHandler>();
    handler->Pixel = &counter;
    handler->pc = &pc;
    return handler;
}

void Build(engine::Scene& scene, engine::Application& app, bool fullRain, bool bot) {
    // Once per build, so every part of the scene reads the settings file as it is now.
    ReloadGameSettings();
    engine::Content& content = scene.GetContent();
    // One sheet type stands for its whole group: if its loader is there, the group counts as
    // registered. Content that has already served a scene is thus not given the loaders twice.
    if (!content.HasLoader<AbilitySheet>()) RegisterNumberSheets(content);
    if (!content.HasLoader<Evol>()) RegisterEconomySheets(content);
    RegisterGamePrefabs(content);
    // Listed from back to front, and defined before the renderers and canvases below refer to the
    // layers by name.
    engine::SortingLayers::Define(
        {"Background", "Default", "Enemy", "Character", "Particle", "UI"});

    auto* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    auto* skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    auto* evol = content.Get<Evol>(EvolData::kSheetPath);
    // Checked before any object is made, so a missing sheet stops the build with a clear message
    // instead of leaving half a scene with null pointers in it.
    if (!abilities || !skills || !evol) {
        throw std::runtime_error("the main scene needs the ability, skill and evolution sheets");
    }
    if (fullRain) {
        // Raises the level on the sheet's own row, before the particle controller is given that
        // sheet below.
        AbilitySheetData* rate = abilities->FindWithType(AbilityType::RainingFrequency);
        rate->SetLevel(rate->Maxlevel());
    }

    scene.Build([&] {
        Object* root = scene.CreateObject("Game");
        auto* assets = root->AddComponent<SharedAssets>();
        assets->cData.pallette = ThemeColours();
        // The same list the save manager is given, so the character's data follows what is
        // restored or collected without a copy to keep in step.
        assets->cData.VisualCollected = &assets->collected;
        assets->cData.magneticPowerScale = 3;
        assets->whitePixel.toShow = true;
        // Made this early because the texts, the sounds and the time manager below all take its
        // store.
        SaveParts save = AddSaveManager(scene, *root, bot);

        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainTag);
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = kViewHalfHeight;

        Object* bg = scene.CreateObject("Background");
        bg->SetTag("BG");
        bg->AddComponent<engine::SpriteRenderer>()->SetSortingLayer("Background");

        // The screen: counters along the top, the level and the boost display below them.
        Object* ui = scene.CreateObject("MainCanvas");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        // Placed by its centre: 640 is the top edge of a canvas 1280 high, and half the bar's 96
        // pixels puts the centre at 592.
        Object* bar =
            engine::MakeUIObject(*ui, "TopBar", {720, kTopBarHeight}, {0, 640 - kTopBarHeight / 2});
        bar->AddComponent<engine::Image>()->color = {0.08f, 0.08f, 0.12f, 0.96f};
        engine::Image* pixelIcon = AddIcon(*bar, "PixelIcon", {-320, 0}, 52);
        engine::Label* pixelText = AddLabel(*bar, "PixelText", {330, 70}, {-125, 0}, 36);
        engine::Image* coinIcon = AddIcon(*bar, "CoinIcon", {90, 0}, 52);
        engine::Label* coinText = AddLabel(*bar, "CoinText", {170, 70}, {200, 0}, 36);
        engine::Image* battleIcon = AddIcon(*bar, "BattleIcon", {325, 0}, 52);
        engine::Label* levelText =
            AddLabel(*ui, "Level", {300, 60}, {0, 505}, 34, engine::TextAlign::Center);
        levelText->outlineWidth = 2;  // over the field, whatever passes below it
        Object* timeUI = engine::MakeUIObject(*ui, "TimeUI", {220, 56}, {0, 448});
        timeUI->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.16f, 0.8f};
        engine::Label* timeText =
            AddLabel(*timeUI, "Text", {200, 50}, {}, 32, engine::TextAlign::Center);
        timeUI->SetActive(false);
        // The callbacks outlive this builder, so they copy the label's pointer; a reference to the
        // local variable would dangle once the build returns.
        assets->pixel.showText = [pixelText](const std::string& t) { pixelText->SetText(t); };
        assets->whitePixel.showText = [coinText](const std::string& t) { coinText->SetText(t); };
        // The label is filled once by hand, so it shows the starting count before the first change
        // calls showText.
        coinText->SetText(assets->whitePixel.SValue());

        auto* texts = root->AddComponent<TextManager>();
        texts->mainCanvas = ui;
        texts->application = &app;
        texts->store = save.store;
        SoundManager* sounds = AddSoundManager(*root);
        sounds->store = save.store;
        // Asked anew at each call, so the sounds follow the character's present form and not the
        // one it had at build time.
        sounds->visualId = [cd = &assets->cData] { return cd->VisualId(); };

        // Made before the time manager, which needs the gift's object; the battle is given the
        // same gift later.
        RandomAdController* gift = AddFallingGift(scene);
        auto* time = root->AddComponent<TimeManager>();
        time->timeScale = &assets->timeScale;
        time->t = &assets->timer;
        time->lastChanged = &assets->lastChanged;
        time->lastBacked = &assets->lastBacked;
        time->TimeUI = timeUI;
        time->timeText = timeText;
        time->FallingAd = &gift->GetObject();
        time->store = save.store;
        time->firstGiftSeconds = GameSettings().Get("gift_first_seconds", 0);
        // `save` is a local of this builder, so the callback copies the manager's pointer out of
        // it instead of referring to `save`.
        time->clockSetBack = [manager = save.manager](int32_t now) {
            manager->BringStampsToNow(now);
        };
        // The save manager has existed since the top of the build but gets its assets only here,
        // because the time manager had to be made first.
        ConnectSharedAssets(*save.manager, *assets, *time);
        AddSaveNotices(scene, save, *ui);

        // The numbers rise on a world canvas above the field.
        Object* world = scene.CreateObject("WorldCanvas");
        // Shrinks canvas units to world units: 720 x 1280 becomes 8.64 x 15.36, more than the 12
        // units the view is high, and a text of size 50 stands about 0.6 units tall.
        world->GetTransform().SetLocalScale({0.012f, 0.012f});
        world->AddComponent<engine::RectTransform>(Vec2{720, 1280});
        auto* worldCanvas = world->AddComponent<engine::Canvas>();
        worldCanvas->mode = engine::Canvas::Mode::WorldSpace;
        worldCanvas->SetSortingLayer("UI");

        Object* pcObject = scene.CreateObject("ParticleController");
        auto* pc = pcObject->AddComponent<ParticleController>();
        pc->Pixel = &assets->pixel;
        pc->CData = &assets->cData;
        pc->evolDB = evol;
        pc->abilityDB = abilities;
        pc->skillDB = skills;
        pc->mainCanvas = ui;
        pc->worldCanvas = world;
        pc->levelLabel = &levelText->GetObject();
        pc->pixelIcon = pixelIcon;
        pc->coinIcon = coinIcon;
        pc->battleIcon = battleIcon;
        for (int n = 0; n < 4; ++n) pc->battleIconSprites[n] = "Icon/battle" + std::to_string(n);
        pc->basicRain = AddRain(scene, "BasicRain", *pcObject);
        // Of the two rains, this is the one told here to play as soon as it is enabled.
        pc->basicRain->settings.playOnEnable = true;
        pc->skillRain = AddRain(scene, "SkillRain", *pcObject);
        pc->skillRain->settings.rateOverTime = 20;
        // Both rains add to the same pixel counter, so a drop counts for the player whichever rain
        // it fell from.
        AddHandler(*pc->basicRain, assets->pixel, *pc);
        AddHandler(*pc->skillRain, assets->pixel, *pc);

        pc->coinPS = AddBurst(scene, "CoinBurst", true);
        auto* coins = AddHandler(*pc->coinPS, assets->whitePixel, *pc);
        // Coins go to the white counter at a worth that can change; the pixel handlers are left
        // without these two settings.
        coins->IsWhite = true;
        coins->ValuePerCoin = &assets->valuePerCoin;
        pc->pixelPS = AddBurst(scene, "PixelBurst", true);
        AddHandler(*pc->pixelPS, assets->pixel, *pc);
        pc->hitPS = AddBurst(scene, "HitSparks", false);
        // Changes this emitter's own material, so the other bursts keep their look.
        pc->hitPS->Material()->SetTexture("Particle/spark");
        pc->breakPS = AddBurst(scene, "Break", false);
        pc->bombPS = AddBurst(scene, "Bomb", false);
        pc->bossPS = AddBurst(scene, "BossBreak", false);
        // Drops the material AddBurst gave it and shares the one of the ordinary break, so a
        // texture or colour set on either shows on both.
        pc->bossPS->SetMaterial(pc->breakPS->Material());
        pc->bossPS->settings.bursts = {{0, 6}};
        pc->bossPS->settings.duration = 0.6f;

        // The character: its body collects on layer 9, its magnet pulls the particles in.
        BattleWiring battle;
        battle.pc = pc;
        battle.time = time;
        battle.cData = &assets->cData;
        battle.pixel = &assets->pixel;
        battle.whitePixel = &assets->whitePixel;
        battle.valuePerCoin = &assets->valuePerCoin;
        battle.timeScale = &assets->timeScale;
        battle.collected = &assets->collected;
        battle.timer = &assets->timer;
        battle.root = root;
        battle.mainCanvas = ui;
        battle.levelText = levelText;
        // The field is what the camera shows of the logical screen; the counters bar covers its
        // top.
        const engine::Display& display = engine::Display::Current();
        // Half the height times the screen's proportions: at 720 x 1280 that is 6 * 720 / 1280 =
        // 3.375 units. The float comes first, so the whole-number sizes are not divided as
        // integers.
        battle.viewHalf = {kViewHalfHeight * display.Width() / display.Height(), kViewHalfHeight};
        // Screen pixels turned into world units, the full view being twice the half height: 96 * 2
        // * 6 / 1280 = 0.9 units at a height of 1280.
        battle.topInset = kTopBarHeight * 2 * kViewHalfHeight / display.Height();
        battle.bot = bot;
        // Points at a local of this builder, so it holds only while the build runs and must not be
        // kept beyond it.
        battle.save = &save;
        battle.gift = gift;
        AddBattle(scene, app, battle);

        ScreensWiring screens;
        screens.root = root;
        screens.mainCanvas = ui;
        screens.topBar = bar;
        screens.worldCanvas = world;
        screens.battleIcon = &battleIcon->GetObject();
        // The store, the crystal, the wave, the boss level, the achievement counters, the
        // character, the holder and the ad page are read from `battle`, where nothing in this
        // builder sets them, so this block has to stay after AddBattle.
        screens.store = battle.store;
        screens.crystal = battle.crystal;
        screens.pixel = &assets->pixel;
        screens.whitePixel = &assets->whitePixel;
        screens.cData = &assets->cData;
        screens.collected = &assets->collected;
        screens.currentWave = battle.currentWave;
        screens.bossLevel = battle.bossLevel;
        screens.achievementCounters = battle.achievementCounters;
        screens.pc = pc;
        screens.character = battle.character;
        screens.holder = battle.holder;
        screens.time = time;
        screens.adPage = battle.adPage;
        // The full-rain scene runs without the tutorial; the normal game and the bot's game both
        // ask for it.
        screens.tutorial = !fullRain;
        AddGameScreens(scene, app, screens);
    });
}

}  // namespace

void BuildMainScene(engine::Scene& scene, engine::Application& app) {
    Build(scene, app, false, false);
}

// Same scene and rain as the normal game; the flag reaches the save manager's setup and the
// battle.
void BuildBotGame(engine::Scene& scene, engine::Application& app) {
    Build(scene, app, false, true);
}

// Differs from the normal game by the rain's rate at its top level and by the absent tutorial; its
// save parts are set up just as for a player.
void BuildRainScene(engine::Scene& scene, engine::Application& app) {
    Build(scene, app, true, false);
}

}  // namespace pixling
