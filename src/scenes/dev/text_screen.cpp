/*
 * Builds a settings page for trying out languages and sound volumes. BuildTextScreen creates the
 * text manager, then the canvas and its rows. Most labels hold a text key and a translater, while
 * the previews ask the manager for one named language each. The sliders are handed to the sound
 * manager, and a readout on each slider asks that manager for the resulting volume. The small
 * components here use their raw pointers unchecked, so they must be fully wired before their start
 * or enable callbacks run.
 */
#include "scenes/dev/text_screen.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"
#include "presentation/language_button.h"
#include "presentation/simple_translater.h"
#include "presentation/sound_channels.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"

namespace pixling {
namespace {

using namespace engine;

constexpr Color kPanel{0.16f, 0.18f, 0.26f, 1};
constexpr Color kPanelCurrent{0.24f, 0.3f, 0.46f, 1};
constexpr Color kDimText{0.36f, 0.2f, 0.08f, 1};

// An element of the overlay canvas placed by its screen rectangle (pixels, y up).
Object* Place(Object& parent, const std::string& name, Rect screen) {
    const Display& d = Display::Current();
    // The offset runs from the middle of the display to the middle of the rectangle. On a 720 x
    // 1280 display {40, 1170, 640, 80} gives (360 - 360, 1210 - 640) = (0, 570). The display size
    // is read once, at this call, so the parent should be a canvas centred on the screen.
    Vec2 centre{screen.x + screen.w / 2 - d.Width() / 2.0f,
                screen.y + screen.h / 2 - d.Height() / 2.0f};
    return MakeUIObject(parent, name, {screen.w, screen.h}, centre);
}

Label* AddLabel(Object& parent, Vec2 size, float fontSize, TextAlign align) {
    Object* o = MakeUIObject(parent, "Text", size);
    auto* label = o->AddComponent<Label>();
    label->fontSize = fontSize;
    label->align = align;
    return label;
}

// A label that shows one text key in the current language.
Label* Translated(Object& parent, const std::string& key, Vec2 size, float fontSize,
                  TextAlign align = TextAlign::Left) {
    Label* label = AddLabel(parent, size, fontSize, align);
    // No text is written here: the translater gets the key and the label to fill, and sits on the
    // label's own object so that both live and die together.
    auto* translater = label->GetObject().AddComponent<SimpleTranslater>();
    translater->origin = key;
    translater->tmp = label;
    return label;
}

// The same texts in one fixed language; its panel lights up while that
// language is the current one.
class LanguagePreview : public UIHolder {
public:
    int32_t language = kEnglish;
    Image* panel = nullptr;
    Label* text = nullptr;

    // GetTextIn is asked for the panel's own language, so the words do not depend on the current
    // one; only the panel colour compares against languageKey. Without a text manager the label
    // and colour stay as they were.
    void ResetText() override {
        const TextManager* texts = TextManager::instance;
        if (!texts) return;
        auto in = [&](const char* key) { return texts->GetTextIn(language, key); };
        text->SetText("<color=#f8c53a>" + in("Language") + "</color>   " + in("ButtonBattle") +
                      " / " + in("ButtonPower") + " / " + in("ButtonSkill") + "\n" +
                      in("RestRewardTitle") + "  " + FormatText(in("Reward0"), {"1.23K"}) + "\n" +
                      FormatText(in("AbilityPowerExpl0-1"), {"45.6M"}));
        panel->color = texts->languageKey == language ? kPanelCurrent : kPanel;
    }

protected:
    void OnEnable() override { ResetText(); }
};

// Shows the field corners that the ViewScaler measured before the first frame.
class FieldReport : public Component {
public:
    ViewScaler* scaler = nullptr;
    Label* text = nullptr;

protected:
    void OnStart() override {
        char line[160];
        // The doubled percent signs leave a single one, so the label receives a size tag of 70%.
        // Output longer than the buffer is cut off, which would lose the closing tag.
        std::snprintf(line, sizeof line,
                      "<size=70%%>field  left-bottom (%.2f, %.2f)  right-top (%.2f, %.2f)</size>",
                      scaler->LeftBottom.x, scaler->LeftBottom.y, scaler->RightTop.x,
                      scaler->RightTop.y);
        text->SetText(line);
    }
};

// The channel volume that a slider gives, shown on the slider.
class VolumeReadout : public Component {
public:
    Slider* slider = nullptr;
    Label* text = nullptr;
    // A callback rather than a stored number, so each refresh reads the volume as it is at that
    // moment.
    std::function<float()> volume;

protected:
    void OnStart() override {
        // The first text is written directly, since the listener below runs only when the value
        // changes. The listener captures this component, which VolumeRow puts on the same object
        // as the slider.
        Show();
        slider->onValueChanged.AddListener([this](float) { Show(); });
    }

private:
    void Show() {
        char line[48];
        // The two numbers have different sources: a slider at 0.5 prints 50%, and the volume after
        // it is whatever the callback returns, so any curve between the two becomes visible.
        std::snprintf(line, sizeof line, "%.0f%%  <size=70%%>volume %.2f</size>",
                      slider->Value() * 100, volume());
        text->SetText(line);
    }
};

// Makes one row from y upward: a caption 50 high from x 40 to 240, and a slider from x 260 to 680.
// The slider is 40 high and raised by 5, which leaves 5 above and below it and centres it on the
// caption.
Slider* VolumeRow(Object& canvas, const std::string& key, float y, std::function<float()> volume) {
    Object* caption = Place(canvas, key, {40, y, 200, 50});
    Translated(*caption, key, {200, 50}, 30);
    Object* box = Place(canvas, key + "Slider", {260, y + 5, 420, 40});
    box->AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    auto* slider = box->AddComponent<Slider>();
    Object* fill = MakeUIObject(*box, "Fill", {420, 40});
    slider->fill = fill->AddComponent<Image>();
    slider->fill->color = {0.95f, 0.75f, 0.25f, 1};
    slider->fill->type = Image::Type::Filled;
    // The fill covers the whole slider box, so it must let the pointer through to the box
    // underneath.
    slider->fill->raycastTarget = false;
    auto* readout = box->AddComponent<VolumeReadout>();
    readout->slider = slider;
    readout->volume = std::move(volume);
    readout->text = AddLabel(*box, {400, 40}, 24, TextAlign::Center);
    readout->text->color = {0.2f, 0.12f, 0.05f, 1};
    return slider;
}

void LanguageButtons(Scene& scene, Object& canvas) {
    Content& content = scene.GetContent();
    const Sprite* plain = FindSprite(content, "UI/button#0");
    const Sprite* chosen = FindSprite(content, "UI/buttonBlue#0");
    Object* group = Place(canvas, "Languages", {40, 960, 640, 100});
    // Indexed by language id, so the three ids have to be 0, 1 and 2 in this order. The same ids
    // place the buttons: id - 1 gives the offsets -184, 0 and 184, which leaves 40 between buttons
    // 144 wide.
    const char* keys[] = {"LanguageEng", "LanguageKor", "LanguageJap"};
    for (int32_t id : {kEnglish, kKorean, kJapanese}) {
        // Six times the 24 x 16 picture, so its pixels stay square.
        Object* o = MakeUIObject(*group, keys[id], {144, 96}, {float(id - 1) * 184, 0});
        auto* b = o->AddComponent<LanguageButton>();
        b->id = id;
        b->bg = o->AddComponent<Image>();
        b->button = o->AddComponent<Button>();
        // Index 0 pairs the plain plate with the dark text and index 1 the blue plate with white
        // text; both arrays must keep the same order.
        b->sprites[0] = plain;
        b->sprites[1] = chosen;
        b->textCols[0] = kDimText;
        b->textCols[1] = Color::White();
        b->text = Translated(*o, keys[id], {136, 80}, 28, TextAlign::Center);
    }
}

void Previews(Object& canvas) {
    // The ids 0, 1 and 2 put the panels at y 620, 430 and 240. Each is 160 high, so 30 stays free
    // between them, and the lowest ends 80 above the footer's top at 160.
    for (int32_t id : {kEnglish, kKorean, kJapanese}) {
        Object* o =
            Place(canvas, "Preview" + std::to_string(id), {40, 620 - 190.0f * id, 640, 160});
        auto* preview = o->AddComponent<LanguagePreview>();
        preview->language = id;
        preview->panel = o->AddComponent<Image>();
        preview->text = AddLabel(*o, {610, 140}, 28, TextAlign::TopLeft);
    }
}

void SoundChannels(Scene& scene, Object& canvas) {
    SoundManager* sound = AddSoundManager(*scene.CreateObject("SoundManager"));
    // The manager asks for the character's look through this callback; there is no character on
    // this screen, so it is always 0.
    sound->visualId = [] { return 0; };
    // The manager keeps the slider that VolumeRow returns, while the row's readout keeps a
    // callback into the manager, so the manager has to exist before the rows are made.
    sound->bgmVolume = VolumeRow(canvas, "Music", 870, [sound] { return sound->BgmVolume(); });
    sound->effectVolume =
        VolumeRow(canvas, "Sound", 800, [sound] { return sound->EffectVolume(); });
    // The screen keeps no save store: volumes and language last for this run only.
}

}  // namespace

void BuildTextScreen(Scene& scene, Application& app) {
    scene.Build([&] {
        // The text manager first: every label fetches its text when it becomes active.
        auto* texts = scene.CreateObject("TextManager")->AddComponent<TextManager>();
        texts->application = &app;

        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0.09f, 0.1f, 0.14f, 1};

        Object* ui = scene.CreateObject("MainCanvas");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        texts->mainCanvas = ui;

        Object* title = Place(*ui, "Title", {40, 1170, 640, 80});
        Translated(*title, "Settings", {640, 80}, 52, TextAlign::Center);
        Object* language = Place(*ui, "LanguageCaption", {40, 1080, 640, 60});
        Translated(*language, "Language", {640, 60}, 34);
        LanguageButtons(scene, *ui);
        SoundChannels(scene, *ui);
        Previews(*ui);
        // The manager is looked up when the event fires, so the listener holds no pointer of its
        // own; SoundChannels has created it by then.
        texts->languageChanged.AddListener(
            [] { SoundManager::instance->PlayFX("Audio/FX/normalButton"); });

        Object* field = scene.CreateObject("Field");
        auto* scaler = field->AddComponent<ViewScaler>();
        Object* footer = Place(*ui, "Footer", {40, 40, 640, 120});
        auto* report = footer->AddComponent<FieldReport>();
        report->scaler = scaler;
        report->text = AddLabel(*footer, {640, 120}, 30, TextAlign::Left);
    });
}

}  // namespace pixling
