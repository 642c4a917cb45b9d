/*
 * Builds a small playable battle in one call: it registers the data sheets, then creates the
 * field, the character, the canvas and the wave logic inside a single scene.Build block. One
 * GameState component owns the currencies, the character data and the save store, and the other
 * components receive raw pointers into it, so it has to exist with its store open before they are
 * wired. Presses travel from a transparent surface on the canvas to the CharacterController, while
 * the start button calls the wave component. That component and the evolution check share one
 * pixel counter. The bot option switches to a separate save file that starts empty.
 */
#include "scenes/battle_scene.h"

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/aim_line.h"
#include "battle/battle_sheets.h"
#include "battle/character_controller.h"
#include "battle/wave_sheet.h"
#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/number_sheets.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_world.h"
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
#include "platform/video/sorting.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/general_sheet.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"
#include "scenes/battle_parts.h"
#include "scenes/battle_stats.h"
#include "services/achievement_manager.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using namespace engine;

// Half the visible height in world units. It sets both the camera and the wall positions, so the
// walls stand at the edges of the view; on a 720 by 1280 display the half width becomes 10 *
// 0.5625 = 5.625.
constexpr float kCameraSize = 10;
constexpr int kCharacterLayer = 8;

// The shared value assets and the save store live as long as the scene.
class GameState : public Component {
public:
    // These members are handed out by address to the save manager, the character and the wave
    // logic, so the component must stay in place for as long as those run.
    CharacterData characterData;
    IntegerList collected;
    BigIntegerVariable pixel{BigInteger(0), true};
    BigIntegerVariable crystal{BigInteger(0), true};
    BigIntegerVariable whitePixel{BigInteger(0), true};
    IntegerVariable timeScale{1};
    IntegerVariable transformer;
    // Owns the store. The save manager, the text manager and the character hold only the plain
    // pointer from get(), so replacing the store later would leave them with a dead one.
    std::unique_ptr<SaveStore> store;
};

Object* Place(Object& canvas, const std::string& name, Vec2 size, Vec2 fromCentre) {
    return MakeUIObject(canvas, name, size, fromCentre);
}

// The label comes back without text: callers either set it at once or keep the pointer and write
// to it later, as the wave and reward captions do.
Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize) {
    Object* o = MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<Label>();
    label->fontSize = fontSize;
    label->align = TextAlign::Center;
    return label;
}

// Each wall's centre lies half a thickness outside the field, which puts its inner face exactly on
// the edge. With half = {5.625, 10} the top wall is centred at y = 10.5 and is 13.25 wide; the
// extra 2 * t on the top and bottom walls closes the corners.
void AddWalls(Scene& scene, Vec2 half) {
    auto bouncy = std::make_shared<PhysicsMaterial>(0, 1);
    struct Wall {
        Vec2 at, size;
    };
    const float t = 1;
    for (const Wall& w : {Wall{{0, half.y + t / 2}, {half.x * 2 + 2 * t, t}},
                          Wall{{0, -half.y - t / 2}, {half.x * 2 + 2 * t, t}},
                          Wall{{half.x + t / 2, 0}, {t, half.y * 2}},
                          Wall{{-half.x - t / 2, 0}, {t, half.y * 2}}}) {
        Object* wall = scene.CreateObject("Wall");
        wall->GetTransform().SetLocalPosition(w.at);
        wall->AddComponent<BoxCollider>(w.size)->SetMaterial(bouncy);
    }
}

// Creates the body first, then its children, and the controller last, because the controller is
// wired to the parts made before it. state.store must already be open, since its raw pointer is
// copied here.
CharacterController* AddCharacter(Scene& scene, GameState& state, Content& content) {
    Object* body = scene.CreateObject("Character");
    body->SetTag("Player");
    body->SetLayer(kCharacterLayer);
    auto* sprite = body->AddComponent<SpriteRenderer>();
    sprite->SetSortingLayer("Character");
    body->AddComponent<Animator>();
    auto* rb = body->AddComponent<Rigidbody>();
    // Without gravity the body keeps the direction it was shot in, and the linear drag below is
    // what gradually slows it.
    rb->SetGravityScale(0);
    rb->SetMass(0.5f);
    rb->SetLinearDrag(0.35f);
    rb->SetFreezeRotation(true);
    // Bullet mode asks for continuous collision, so a fast shot is stopped by a wall instead of
    // skipping past it between two physics steps.
    rb->SetBullet(true);
    auto* box = body->AddComponent<BoxCollider>(Vec2{0.56f, 0.56f});
    box->SetMaterial(std::make_shared<PhysicsMaterial>(0, 1));

    Object* magnet = scene.CreateObject("Magnet", body);
    magnet->SetLayer(kCharacterLayer);
    // As a trigger the magnet senses overlaps without pushing anything; its radius of 1 reaches
    // well beyond the 0.56 wide body box.
    magnet->AddComponent<CircleCollider>(1.0f)->SetTrigger(true);

    Object* line = scene.CreateObject("AimLine", body);
    auto* aim = line->AddComponent<AimLine>();
    aim->SetSortingLayer("UI");

    Object* auraObject = scene.CreateObject("Aura", body);
    auto* aura = auraObject->AddComponent<SpriteRenderer>();
    aura->SetSortingLayer("Particle");
    auraObject->AddComponent<Animator>()->SetController("AnimatorController/Aura");
    auraObject->GetTransform().SetLocalScale({1.6f, 1.6f});
    // Starts hidden. The controller gets the sprite renderer, so showing the aura also means
    // activating this object.
    auraObject->SetActive(false);

    auto* c = body->AddComponent<CharacterController>();
    c->rb = rb;
    c->sr = sprite;
    c->col = box;
    c->lr = aim;
    c->aura = aura;
    c->CData = &state.characterData;
    c->EvolDB = content.Get<Evol>(EvolData::kSheetPath);
    c->relicDB = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    c->abilityDB = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    c->skillDB = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    c->timeScale = &state.timeScale;
    c->crystal = &state.crystal;
    c->Transformer = &state.transformer;
    c->store = state.store.get();
    return c;
}

// A plain exit popup: saves, then offers to quit or to play on.
Object* AddExitPopup(Object& canvas, Application& app) {
    Object* popup = Place(canvas, "ExitPopup", {560, 320}, {0, 0});
    popup->AddComponent<Image>()->color = {0.1f, 0.1f, 0.16f, 0.95f};
    AddLabel(*popup, "Title", {520, 80}, {0, 80}, 40)->SetText("Quit the game?");
    Object* quit = Place(*popup, "Quit", {220, 90}, {-130, -70});
    quit->AddComponent<Image>()->color = {0.75f, 0.3f, 0.3f, 1};
    AddLabel(*quit, "Text", {200, 80}, {}, 36)->SetText("Quit");
    // Saving comes before Quit so that the progress is written while the scene still stands;
    // without a save manager the game just quits. The lambda holds app by reference, so app must
    // outlive the popup.
    quit->AddComponent<Button>()->onClick.AddListener([&app] {
        if (SaveManager::instance) SaveManager::instance->SaveOnExit();
        app.Quit();
    });
    Object* stay = Place(*popup, "Stay", {220, 90}, {130, -70});
    stay->AddComponent<Image>()->color = {0.3f, 0.55f, 0.35f, 1};
    AddLabel(*stay, "Text", {200, 80}, {}, 36)->SetText("Play on");
    stay->AddComponent<Button>()->onClick.AddListener([popup] { popup->SetActive(false); });
    popup->SetActive(false);
    return popup;
}

std::unique_ptr<SaveStore> OpenStore(bool bot) {
    // The bot plays on a save of its own so it never touches the player's progress.
    const std::filesystem::path file =
        bot ? std::filesystem::temp_directory_path() /
                  ("pixling-bot-" + std::to_string(getpid()) + ".db")
            : std::filesystem::temp_directory_path() / "pixling-battle.db";
    // Process ids are reused, so a file from an earlier run may carry the same name; removing it
    // makes the bot start from nothing. A missing file is no error here. The player's file is
    // kept, which lets progress carry over between runs.
    if (bot) std::filesystem::remove(file);
    return std::make_unique<SaveStore>(file);
}

}  // namespace

// The sheets and the animation loader are registered before the build block, because the
// content.Get calls inside it depend on them. The display must already be set up with a height
// above zero, as the aspect ratio divides by it.
void BuildBattleScene(Scene& scene, Application& app, const BattleOptions& options) {
    Content& content = scene.GetContent();
    RegisterNumberSheets(content);
    RegisterEconomySheets(content);
    RegisterBattleSheets(content);
    RegisterPresentationSheets(content);
    InstallAnimationLoader(content);
    SortingLayers::Define({"Background", "Default", "Character", "Particle", "UI"});
    // The stats object is shared by the whole process, so it is cleared here; otherwise a second
    // battle would add to the figures of the first.
    CurrentBattleStats() = BattleStats{};

    const Display& display = Display::Current();
    // Both sides are cast before dividing, since whole-number division would turn 720 / 1280 into
    // 0 and collapse the field's width.
    const float aspect = static_cast<float>(display.Width()) / static_cast<float>(display.Height());
    const Vec2 half{kCameraSize * aspect, kCameraSize};

    // The block captures locals such as half by reference, so it has to run before this function
    // returns. Callbacks created inside it that live on capture pointers by value, or the scene
    // and app, which outlast the call.
    scene.Build([&] {
        Object* root = scene.CreateObject("Game");
        auto* state = root->AddComponent<GameState>();
        // Must come before the store.get() calls below, which would otherwise hand out null.
        state->store = OpenStore(options.bot);
        state->characterData.VisualCollected = &state->collected;

        auto* save = root->AddComponent<SaveManager>();
        save->store = state->store.get();
        save->characterData = &state->characterData;
        save->evolSheet = content.Get<Evol>(EvolData::kSheetPath);
        save->collected = &state->collected;
        save->relicSheet = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
        // The manager gets the live counters themselves, the same objects the waves, the evolution
        // check and the character work on, so there is no second copy to keep in step.
        save->pixel = &state->pixel;
        save->crystal = &state->crystal;
        save->whitePixel = &state->whitePixel;
        root->AddComponent<AchievementManager>();
        auto* text = root->AddComponent<TextManager>();
        text->store = state->store.get();
        text->application = &app;

        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = kCameraSize;
        camera->backgroundColor = {0.09f, 0.1f, 0.14f, 1};

        Object* background = scene.CreateObject("Background");
        auto* bg = background->AddComponent<SpriteRenderer>();
        bg->SetSprite("Background/1");
        bg->SetSortingLayer("Background");
        background->GetTransform().SetLocalScale({2, 2});

        auto* view = scene.CreateObject("ViewScaler")->AddComponent<ViewScaler>();
        view->camera = camera;
        AddWalls(scene, half);

        CharacterController* character = AddCharacter(scene, *state, content);
        character->viewScaler = view;
        character->onShapeChange = [] {};

        Object* canvas = scene.CreateObject("MainCanvas");
        canvas->AddComponent<Canvas>();
        // The canvas is as large as the display, so positions on it are pixels from the centre: on
        // a 1280 high display the wave caption sits at 640 - 60 = 580, which is 60 pixels below
        // the top edge.
        canvas->AddComponent<RectTransform>(Vec2{float(display.Width()), float(display.Height())});
        character->mainCanvas = canvas;
        text->mainCanvas = canvas;

        // The play surface: every press that no other element takes aims the character.
        Object* surface =
            Place(*canvas, "PlaySurface", {float(display.Width()), float(display.Height())}, {});
        // Fully transparent: the image is there to give presses something to hit, not to be seen.
        surface->AddComponent<Image>()->color = {0, 0, 0, 0};
        auto* input = surface->AddComponent<EventTrigger>();
        input->onBeginDrag = [character](const PointerEvent& e) {
            character->StartDrag(e.position);
        };
        input->onDrag = [character](const PointerEvent& e) { character->WhileDrag(e.position); };
        input->onEndDrag = [character](const PointerEvent&) { character->EndDrag(); };
        input->onPointerDown = [character](const PointerEvent& e) {
            character->PointerDown(e.position);
        };
        // The threshold is looked up at every release rather than stored, so a later change to the
        // event system's setting takes effect at once.
        input->onPointerUp = [character, &scene](const PointerEvent& e) {
            character->PointerUp(e.position, scene.GetSystem<EventSystem>().dragThreshold);
        };

        Label* waveText =
            AddLabel(*canvas, "WaveText", {600, 70}, {0, display.Height() / 2.0f - 60}, 44);
        Label* counter =
            AddLabel(*canvas, "PixelText", {600, 60}, {0, display.Height() / 2.0f - 120}, 32);
        Label* rewardText = AddLabel(*canvas, "RewardText", {640, 120}, {0, 160}, 34);
        rewardText->GetObject().SetActive(false);
        // The text is set before the label is activated, so the previous reward does not flash up.
        character->showReward = [rewardText](const CharacterController::Reward& r) {
            rewardText->SetText(r.title + "\n" + r.level);
            rewardText->GetObject().SetActive(true);
        };

        auto* waves = root->AddComponent<TrainingWaves>();
        waves->waveDB = content.Get<WaveSheet>(WaveSheetData::kSheetPath);
        waves->pixel = &state->pixel;
        waves->waveText = waveText;
        // Keeps the enemy field one unit away from the side walls and in the upper half: with half
        // = {5.625, 10} it runs from -4.625 to 4.625 across and from 1 to 7 upwards.
        waves->fieldMin = {-half.x + 1, 1};
        waves->fieldMax = {half.x - 1, half.y - 3};

        Object* start =
            Place(*canvas, "StartBattle", {300, 100}, {0, -display.Height() / 2.0f + 120});
        start->AddComponent<Image>()->color = {0.95f, 0.62f, 0.2f, 1};
        AddLabel(*start, "Text", {280, 90}, {}, 38)->SetText("BATTLE");
        start->AddComponent<Button>()->onClick.AddListener([waves] { waves->StartBattle(); });
        waves->startButton = start;

        // Works on the same pixel counter that the wave component was given above, so the two need
        // no direct link.
        auto* evolution = root->AddComponent<EvolutionCheck>();
        evolution->pixel = &state->pixel;
        evolution->CData = &state->characterData;
        evolution->evolDB = content.Get<Evol>(EvolData::kSheetPath);
        evolution->counterText = counter;

        character->exitPopup = AddExitPopup(*canvas, app);

        if (options.bot) {
            auto* bot = root->AddComponent<BotPlayer>();
            bot->character = character;
            bot->waves = waves;
        }
    });
    Log::Debug("battle scene ready");
}

}  // namespace pixling
