// The settings page: language, music and effect volumes, push messages, the control
// direction, the shake of the field, and the save tools.

#include "scenes/screens/settings_screen.h"

#include <filesystem>
#include <string>

#include "battle/character_controller.h"
#include "platform/app/application.h"
#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/picture.h"
#include "presentation/language_button.h"
#include "presentation/layout_marks.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "presentation/widgets.h"
#include "scenes/main/field_shake.h"
#include "scenes/main/save_content_check.h"
#include "scenes/screens/backups_screen.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/leaderboard_screen.h"
#include "scenes/screens/prompt_screens.h"
#include "scenes/screens/screen_parts.h"
#include "services/backend_manager.h"
#include "services/save_manager.h"
#include "services/save_transfer.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

constexpr float kRowCaptionX = -200;
// The export's file, next to the save.
constexpr const char* kExportFile = "pixling-save.json";
// The start-up scene, which loads the game from the save.
constexpr const char* kStartScene = "greeting";

constexpr float kRowBodyX = 110;

// One switch of a group of switch buttons: blue, and the gold picture when chosen (as the tabs).
template <class T>
T* AddSwitch(Object& group, const std::string& name, const std::string& key, Vec2 size, Vec2 at) {
    Content& content = group.GetScene().GetContent();
    Object* o = MakeUIObject(group, name, size, at);
    auto* b = o->AddComponent<T>();
    b->bg = o->AddComponent<Image>();
    b->button = o->AddComponent<Button>();
    b->sprites[0] = FindSprite(content, "UI/buttonBlue#0");
    b->sprites[1] = FindSprite(content, "UI/button#0");
    b->textCols[0] = Color::White();
    b->textCols[1] = kDim;
    b->text = AddText(*o, "Text", {size.x - 16, size.y - 14}, {}, 28, key);
    return b;
}

Slider* AddVolume(Object& page, const std::string& key, float y) {
    AddText(page, key + "Caption", {200, 56}, {kRowCaptionX, y}, 32, key);
    Object* box = MakeUIObject(page, key + "Slider", {360, 40}, {kRowBodyX, y});
    box->AddComponent<Image>()->color = {0.28f, 0.29f, 0.36f, 1};
    auto* slider = box->AddComponent<Slider>();
    Object* fill = MakeUIObject(*box, "Fill", {360, 40});
    slider->fill = fill->AddComponent<Image>();
    slider->fill->color = {0.95f, 0.75f, 0.25f, 1};
    slider->fill->type = Image::Type::Filled;
    slider->fill->raycastTarget = false;
    // The knob rides on the bar's end; it may stand out past the bar, as knobs do.
    slider->handle = &AddImage(*box, "Knob", {48, 48}, {180, 0}, "UI/sliderKnob")->GetObject();
    return slider;
}

Object* AddGroup(Object& page, const std::string& name, const std::string& captionKey, float y) {
    AddText(page, name + "Caption", {200, 56}, {kRowCaptionX, y}, 32, captionKey);
    return MakeUIObject(page, name, {360, 80}, {kRowBodyX, y});
}

// Asks before the progress is replaced by the exported file; yes checks the whole file first,
// and only a sound file replaces the save. The save manager then stands aside, so nothing of
// the running game is written over the import, and the game starts again from its start-up
// scene, which reads the new save. The progress replaced is kept as a backup first.
Object* AddImportQuestion(Object& canvas, SaveStore* store, Application& app,
                          engine::WallClock& clock) {
    Object* dim = MakeUIObject(canvas, "ImportQuestion", {720, 1280}, {});
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    dim->AddComponent<OverlaysSiblings>();
    Object* panel = MakeUIObject(*dim, "Panel", {620, 420}, {});
    panel->AddComponent<Image>()->color = kPageColour;
    AddLabel(*panel, "Info", {580, 240}, {0, 70}, 28);
    Button* yes = AddButton(*panel, "Yes", {220, 84}, {-140, -140}, "Yes", 32);
    Button* no = AddButton(*panel, "No", {220, 84}, {140, -140}, "No", 32, "UI/buttonBlue#0");
    no->onClick.AddListener([dim] { dim->SetActive(false); });
    yes->onClick.AddListener([dim, store, &app, &canvas, &clock] {
        dim->SetActive(false);
        if (!store) return;
        // The progress it replaces stays among the backups, so an import can be undone.
        if (SaveManager::instance) SaveManager::instance->SaveAll();
        SaveBackups(store->File()).Make(*store, clock.UnixSeconds());
        std::string error;
        const std::filesystem::path file = store->File().parent_path() / kExportFile;
        if (!ImportSave(*store, file, error, SaveContentCheck(canvas.GetScene().GetContent()))) {
            ShowNotice(canvas, FormatText(TextManager::Translate("SaveToolFailed"), {error}));
            return;
        }
        if (SaveManager::instance) SaveManager::instance->SetEnabled(false);
        app.LoadScene(kStartScene);
    });
    dim->SetActive(false);
    return dim;
}

}  // namespace

void AddSettingsScreen(Scene& scene, Application& app, ScreensWiring& w) {
    Object* page = AddPage(*w.mainCanvas, "SettingsPage", "Settings");
    w.pages.push_back(page);

    // Language: the three buttons, applied at once and kept.
    AddText(*page, "LanguageCaption", {600, 56}, {0, 430}, 32, "Language");
    Object* languages = MakeUIObject(*page, "Languages", {600, 90}, {0, 350});
    const char* keys[] = {"LanguageEng", "LanguageKor", "LanguageJap"};
    for (int32_t id : {kEnglish, kKorean, kJapanese}) {
        auto* b = AddSwitch<LanguageButton>(*languages, keys[id], keys[id], {180, 84},
                                            {float(id - 1) * 200, 0});
        b->id = id;
    }

    // Volumes, kept by the sound manager.
    SoundManager* sounds = SoundManager::instance;
    if (!sounds) sounds = w.root->GetComponent<SoundManager>();
    Slider* music = AddVolume(*page, "Music", 230);
    Slider* effects = AddVolume(*page, "Sound", 140);
    if (sounds) {
        sounds->bgmVolume = music;
        sounds->effectVolume = effects;
        sounds->store = w.store;
    }
    if (auto* texts = w.root->GetComponent<TextManager>()) texts->store = w.store;

    Object* push = AddGroup(*page, "Push", "PushMessage", 30);
    auto* on = AddSwitch<PushButton>(*push, "On", "On", {170, 78}, {-90, 0});
    auto* off = AddSwitch<PushButton>(*push, "Off", "Off", {170, 78}, {90, 0});
    on->id = 0;
    off->id = 1;
    for (PushButton* b : {on, off}) {
        b->store = w.store;
        // The manager is looked up at the click: a restart of the scene makes a new one.
        b->registerDevice = [](bool on) {
            if (BackEndManager::instance) BackEndManager::instance->RegisterPush(on);
        };
    }

    Object* control = AddGroup(*page, "Control", "Control", -90);
    auto* sling =
        AddSwitch<SwipeControlButton>(*control, "Sling", "ControlSling", {170, 78}, {-90, 0});
    auto* swipe =
        AddSwitch<SwipeControlButton>(*control, "Swipe", "ControlSwipe", {170, 78}, {90, 0});
    sling->id = 1;
    swipe->id = -1;
    CharacterController* character = w.character;
    for (SwipeControlButton* b : {sling, swipe}) {
        b->store = w.store;
        b->setDirection = [character](int direction) {
            if (character) character->direction = direction;
        };
    }

    // The shake of the field at a hit, kept with the other settings.
    Object* shakeRow = AddGroup(*page, "Shake", "ScreenShake", -210);
    auto* shakeOn = AddSwitch<ShakeButton>(*shakeRow, "On", "On", {170, 78}, {-90, 0});
    auto* shakeOff = AddSwitch<ShakeButton>(*shakeRow, "Off", "Off", {170, 78}, {90, 0});
    shakeOff->id = 1;
    for (ShakeButton* b : {shakeOn, shakeOff}) {
        b->store = w.store;
        b->shake = scene.FindComponent<FieldShake>(true);
    }

    // The save tools: the backups (listed, made now, put back), the whole save written to a file
    // next to it, and that file read back (after a question) in place of the progress, which
    // restarts the game.
    AddText(*page, "SaveToolsCaption", {600, 56}, {0, -320}, 32, "SaveTools");
    Object* tools = MakeUIObject(*page, "SaveTools", {600, 84}, {0, -392});
    const char* toolKeys[] = {"Backups", "Export", "Import"};
    Button* toolButtons[3] = {};
    for (int i = 0; i < 3; ++i) {
        toolButtons[i] =
            AddButton(*tools, toolKeys[i], {192, 78}, {float(i - 1) * 204, 0}, toolKeys[i], 28);
    }
    SaveStore* store = w.store;
    Object* canvas = w.mainCanvas;
    const BackupsScreen backups = AddBackupsScreen(*page, *canvas, store, app);
    toolButtons[0]->onClick.AddListener([backups] { backups.Open(); });
    toolButtons[1]->onClick.AddListener([store, canvas] {
        if (!store) return;
        if (SaveManager::instance) SaveManager::instance->SaveAll();
        const std::filesystem::path file = store->File().parent_path() / kExportFile;
        std::string error;
        ShowNotice(*canvas, ExportSave(*store, file, error)
                                ? FormatText(TextManager::Translate("ExportDone"), {file.string()})
                                : FormatText(TextManager::Translate("SaveToolFailed"), {error}));
    });
    AddCloudButtons(*page, -540);
    Object* question = AddImportQuestion(*canvas, store, app, scene.GetClock());
    toolButtons[2]->onClick.AddListener([question, store] {
        if (!store) return;
        const std::filesystem::path file = store->File().parent_path() / kExportFile;
        question->GetComponentInChildren<Label>(true)->SetText(
            FormatText(TextManager::Translate("ImportInfo"), {file.string()}));
        question->SetActive(true);
    });
}

}  // namespace pixling
