// The tutorial: its manager, the popup and lock templates, the first-drag lesson over the field
// and the locks of the buttons it unlocks.

#include "scenes/screens/tutorial_screen.h"

#include <algorithm>
#include <string>

#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"
#include "progression/tutorial_manager.h"
#include "progression/tutorial_sheet.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

// Fills `root` with the popup and hands each part to the TutorialPopup component. Offsets count
// from the panel's centre: the panel reaches 510 up and down, the title's top edge is at 445 + 35
// = 480 and the OK button's bottom edge at -430 - 42 = -472, so both stay inside it.
void BuildTutorialPopup(Object& root) {
    Content& content = root.GetScene().GetContent();
    auto* rect = root.AddComponent<RectTransform>();
    rect->fillParent = true;
    root.AddComponent<Image>()->color = {0, 0, 0, 0.6f};  // takes every touch behind it
    Object* panel = MakeUIObject(root, "Panel", {640, 1020});
    panel->AddComponent<Image>()->color = {0.16f, 0.17f, 0.24f, 0.98f};

    auto* popup = root.AddComponent<TutorialPopup>();
    popup->titleText = AddLabel(*panel, "Title", {580, 70}, {0, 445}, 44);
    popup->titleText->color = kGold;
    popup->nameText = AddLabel(*panel, "Name", {580, 60}, {0, 375}, 36);
    Object* frame = MakeUIObject(*panel, "IconBG", {420, 300}, {0, 180});
    popup->iconBG = frame->AddComponent<Image>();
    popup->iconBG->color = {0.1f, 0.1f, 0.15f, 1};
    Object* icon = MakeUIObject(*frame, "Icon", {260, 260});
    popup->icon = icon->AddComponent<Image>();
    popup->icon->raycastTarget = false;
    // The picture takes the popup's picture size; the frame clips nothing, so keep it inside.
    icon->GetTransform().SetLocalScale({0.65f, 0.65f});
    popup->levelText = AddLabel(*panel, "Button", {580, 50}, {0, -5}, 30);
    popup->levelText->color = {0.6f, 0.85f, 1, 1};
    popup->infoText = AddLabel(*panel, "Info", {560, 250}, {0, -170}, 28);
    popup->tutorialRewardText = AddLabel(*panel, "Reward", {560, 50}, {0, -320}, 30);
    popup->tutorialRewardText->color = kGold;
    Object* ok = MakeUIObject(*panel, "OK", {260, 84}, {0, -430});
    ok->AddComponent<Image>()->SetSprite("UI/button#0");
    popup->okButton = ok->AddComponent<Button>();
    AddText(*ok, "Text", {240, 70}, {}, 36, "OK")->color = kDim;
    // The index is the rank: holders[0] gets UI/relicFrame0 and so on, so a higher kRanks needs a
    // frame picture for each added rank.
    for (int rank = 0; rank < GotchaPopup::kRanks; ++rank) {
        popup->holders[rank] = FindSprite(content, "UI/relicFrame" + std::to_string(rank));
    }
}

// Lays the lock and its label out on the button it covers: side by side on a short, wide
// button (a tab), the lock above the label on a tall one.
class LockerLayout : public Component {
public:
    // Both are set by BuildLocker after the component is added; until then OnEnable does nothing.
    Object* lock = nullptr;
    Label* text = nullptr;

protected:
    // The layout depends on the size of the covered button, which is the plate's parent, so it is
    // worked out on enabling and not in BuildLocker.
    void OnEnable() override {
        Object* button = GetObject().Parent();
        if (!button || !lock || !text) return;
        const Rect r = RectTransform::LocalRectOf(*button);
        auto* box = text->GetObject().GetComponent<RectTransform>();
        // On a 200 x 60 button the lock's centre lands at -100 + 24 = -76, so its 30 units end at
        // -61; the label is 144 wide around 14 and starts at -58, just clear of the lock. The
        // lower bound of 10 keeps the width positive on a very narrow button.
        if (r.h < 72) {  // no room for the lock above the text
            lock->GetTransform().SetLocalPosition({-r.w / 2 + 24, 0});
            text->GetObject().GetTransform().SetLocalPosition({14, 0});
            box->size = {std::max(r.w - 56, 10.0f), std::min(r.h, 36.0f)};
        } else {
            // The lock covers heights 1 to 31 and the label -38 to -2, so the two never overlap.
            lock->GetTransform().SetLocalPosition({0, 16});
            text->GetObject().GetTransform().SetLocalPosition({0, -20});
            box->size = {std::max(r.w - 8, 10.0f), 36};
        }
    }
};

// The dark plate over a locked button with the lock and what unlocks it. The plate takes the
// taps meant for the button: its own button tells what unlocks it.
void BuildLocker(Object& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->fillParent = true;
    auto* plate = root.AddComponent<Image>();
    plate->color = {0.1f, 0.1f, 0.14f, 1};
    root.AddComponent<Button>();
    Object* lock = MakeUIObject(root, "Lock", {30, 30});
    lock->AddComponent<Image>()->SetSprite("UI/lock");
    // Keeps the lock picture from catching the tap, which has to reach the plate's button.
    lock->GetComponent<Image>()->raycastTarget = false;
    // This size and place are only a start: LockerLayout sets both from the real button. The text
    // stays on one line and ShrinkToFit is given the label to fit it to the box.
    Label* text = AddLabel(root, "Text", {92, 36}, {0, -20}, 22);
    text->wordWrap = false;
    text->GetObject().AddComponent<ShrinkToFit>()->label = text;
    auto* layout = root.AddComponent<LockerLayout>();
    layout->lock = lock;
    layout->text = text;
}

// Passes the lesson's drag calls on to the battle's character, so the player learns with the real
// controls. The controller is borrowed, not owned, and must be valid whenever a drag arrives.
class FirstDragCharacter final : public TheFirstTutorialController::Character {
public:
    explicit FirstDragCharacter(CharacterController* c) : c_(c) {}
    void StartDrag(Vec2 p) override { c_->StartDrag(p); }
    void WhileDrag(Vec2 p) override { c_->WhileDrag(p); }
    void EndDrag() override { c_->EndDrag(); }

private:
    CharacterController* c_;
};

// Owns the adapter, because the tutorial controller's `c` is only a raw pointer to it. Sitting on
// the lesson object ties the adapter's life to the lesson's.
class FirstDragState : public Component {
public:
    std::unique_ptr<FirstDragCharacter> character;
};

// Builds the lesson hidden. A drag goes from the EventTrigger to the tutorial controller, which
// reaches the character through the adapter. `w.mainCanvas` must be set, since its children are
// looked up below.
void AddFirstDrag(Scene& scene, ScreensWiring& w) {
    const Display& d = Display::Current();
    Object* canvasObject = scene.CreateObject("TutorialCanvas");
    canvasObject->AddComponent<RectTransform>();
    // Above the play surface, below the screen canvas: the prompts and popups stay on top.
    canvasObject->AddComponent<Canvas>()->sortingOrder = -5;
    Object* lesson =
        MakeUIObject(*canvasObject, "FirstTutorial", {float(d.Width()), float(d.Height())}, {});
    // Fully transparent, but it gives the whole lesson area a surface that can receive the drag.
    lesson->AddComponent<Image>()->color = {0, 0, 0, 0};
    auto* first = lesson->AddComponent<TheFirstTutorialController>();
    auto* state = lesson->AddComponent<FirstDragState>();
    state->character = std::make_unique<FirstDragCharacter>(w.character);
    first->c = state->character.get();
    first->worldCanvas = w.worldCanvas ? w.worldCanvas->GetComponent<Canvas>() : nullptr;
    first->topScreen = w.topBar;
    // Pieces a screen lacks are skipped, so the list holds no null entries.
    if (w.menu) first->alsoHidden.push_back(w.menu);
    if (w.settingsButton) first->alsoHidden.push_back(w.settingsButton);
    if (w.crystals) first->alsoHidden.push_back(w.crystals);
    // The lambda copies the holder pointer rather than referring to `w`, which may be gone when
    // the menus return. Bringing the battle buttons back is left to the holder.
    if (w.holder && w.holder->retryButton) {
        first->alsoHidden.push_back(&w.holder->retryButton->GetObject());
        first->menusBack = [holder = w.holder] { holder->ShowBattleButtons(); };
    }
    // These are found by object name, so they must already stand under the main canvas when the
    // tutorial is added; a missing or renamed one is silently left out and stays visible during
    // the lesson.
    for (const char* name : {"TabBar", "RelicButton", "SkillRow"}) {
        if (Object* o = w.mainCanvas->FindChild(name)) first->alsoHidden.push_back(o);
    }
    first->store = w.store;
    ParticleController* pc = w.pc;
    // The rain is looked up at each call, not here, so it may be created after the lesson; without
    // it the switch does nothing.
    first->setRain = [pc](bool on) {
        if (!pc || !pc->basicRain) return;
        if (on) {
            pc->basicRain->Play();
        } else {
            pc->basicRain->Stop();
        }
    };
    auto* input = lesson->AddComponent<EventTrigger>();
    input->onBeginDrag = [first](const PointerEvent& e) { first->BeginDrag(e.position); };
    input->onDrag = [first](const PointerEvent& e) { first->Drag(e.position); };
    input->onEndDrag = [first](const PointerEvent&) { first->EndDrag(); };

    Object* guide = MakeUIObject(*lesson, "Guide", {640, 130}, {0, 330});
    guide->AddComponent<Image>()->color = {0.05f, 0.06f, 0.1f, 0.75f};
    // The guide lies over the lesson's surface; a drag that begins on it must still reach the
    // lesson.
    guide->GetComponent<Image>()->raycastTarget = false;
    AddText(*guide, "Text", {600, 110}, {}, 34, "FirstDrag");
    // The hand starts on the character and pulls down-and-back, as a slingshot is drawn.
    Image* hand = AddImage(*lesson, "Hand", {96, 96}, {40, -350}, "UI/hand");
    first->hand = &hand->GetObject();

    // Nothing here switches the lesson on; the character receives the object through
    // `firstTutorial`.
    lesson->SetActive(false);
    if (w.character) w.character->firstTutorial = lesson;
}

}  // namespace

// Ties each path to the function that builds its object. This has to run before the popup or a
// lock is opened by its path.
void RegisterScreenPrefabs(Scene& scene) {
    Content& content = scene.GetContent();
    content.RegisterTemplate(TutorialPopup::kTemplatePath, BuildTutorialPopup);
    content.RegisterTemplate(ButtonLocker::kLockerPath, BuildLocker);
}

// The row's index becomes the locker's id: a key first found in the third row gives id 2. Later
// rows with the same key are ignored. A missing sheet ends like a missing key, with null and the
// button left unlocked.
ButtonLocker* LockUntilTutorial(Scene& scene, ScreensWiring& w, Button& button,
                                const std::string& buttonKey) {
    auto* sheet = scene.GetContent().Get<TutorialSheet>(TutorialSheetData::kSheetPath);
    int row = -1;
    for (size_t i = 0; sheet && i < sheet->size() && row < 0; ++i) {
        if ((*sheet)[i].Buttonname() == buttonKey) row = static_cast<int>(i);
    }
    if (row < 0) return nullptr;
    auto* locker = button.GetObject().AddComponent<ButtonLocker>();
    locker->origin = &button;
    locker->tutorialDB = sheet;
    locker->id = row;
    locker->cData = w.cData;
    locker->currentWave = w.currentWave;
    EnemyHolder* holder = w.holder;
    // Asked at the time of use, so the lock sees the current state of the battle; without a holder
    // there is no battle.
    locker->battleOn = [holder] { return holder && holder->IsAlive; };
    // The message box belongs to the save manager, which is made before the screens.
    locker->tell = [](const std::string& text, float seconds) {
        if (SaveManager::instance) SaveManager::instance->ShowText(text, seconds);
    };
    return locker;
}

// The manager is added in either case, but the lesson and the lock are built only when the wiring
// asks for the tutorial. Call it after the main canvas has its children, because AddFirstDrag
// searches them.
void AddTutorial(Scene& scene, ScreensWiring& w) {
    auto* manager = w.root->AddComponent<TutorialManager>();
    manager->cData = w.cData;
    manager->currentWave = w.currentWave;
    manager->tutorialDB = scene.GetContent().Get<TutorialSheet>(TutorialSheetData::kSheetPath);
    // A path, not an object: it must be the one RegisterScreenPrefabs registers.
    manager->popUp = TutorialPopup::kTemplatePath;
    manager->mainCanvas = w.mainCanvas;
    manager->store = w.store;
    manager->crystal = w.crystal;
    EnemyHolder* holder = w.holder;
    manager->startBattle = [holder] {
        if (holder) holder->StartBattle();
    };
    // Without the tutorial the manager counts as completed from the start.
    if (!w.tutorial) {
        manager->tutorialCompleted = true;
        manager->store = nullptr;  // the run's own store keeps nothing of the tutorial
        return;
    }
    AddFirstDrag(scene, w);
    if (w.holder && w.holder->retryButton) {
        LockUntilTutorial(scene, w, *w.holder->retryButton, ButtonLocker::kBattleButton);
    }
}

}  // namespace pixling
