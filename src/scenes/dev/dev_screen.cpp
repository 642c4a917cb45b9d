/*
 * Puts the engine's drawing and interface features on one screen for checking by eye: sprite
 * effects, a masked bar, a world-space text, rich text in three languages, a button, a slider and
 * a recycling list. Pictures, animation and sorting layers are set up first because the objects
 * refer to them by name. The builder then wires up the objects and hands the moving ones to a
 * driver, which updates them every frame. Button and slider change their own labels through
 * listeners instead.
 */
#include "scenes/dev/dev_screen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/animator.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/sorting.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/dev/dev_pictures.h"

namespace pixling {
namespace {

using namespace engine;

// Just the opening tag: the font applies until a closing tag or the end of the text, so a text
// that goes on in another font must close it.
const std::string kKorean = std::string("<font=") + FontConfig::kKoreanTag + ">";
const std::string kJapanese = std::string("<font=") + FontConfig::kJapaneseTag + ">";

// An element of the overlay canvas placed by its screen rectangle.
Object* Place(Object& canvas, const std::string& name, Rect screen) {
    // Turns a screen rectangle given by its corner into an offset of its centre from the middle of
    // the display. At 720 x 1280, {40, 785, 300, 60} has its centre at (190, 815), which becomes
    // (-170, 175). The display size is read once, so a later resize is not followed here.
    const Display& d = Display::Current();
    Vec2 centre{screen.x + screen.w / 2 - d.Width() / 2.0f,
                screen.y + screen.h / 2 - d.Height() / 2.0f};
    return MakeUIObject(canvas, name, {screen.w, screen.h}, centre);
}

Label* AddLabel(Object& parent, const std::string& name, Vec2 size, Vec2 at, std::string text,
                float fontSize, TextAlign align = TextAlign::Left) {
    Object* o = MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<Label>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->align = align;
    return label;
}

Label* TextArea(Object& canvas, const DevTextArea& area, std::string text, float fontSize) {
    Object* panel = Place(canvas, area.name, area.rect);
    panel->AddComponent<Image>()->color = kDevPanelColor;
    // The text box is 20 narrower and 10 lower than the panel and centred in it, which leaves a
    // margin of 10 at the sides and 5 above and below.
    return AddLabel(*panel, "Text", {area.rect.w - 20, area.rect.h - 10}, {}, std::move(text),
                    fontSize);
}

// A row of the scroll list: stripe colour, icon and text follow the row it shows.
class DevRow : public Component, public ScrollCell {
public:
    Image* stripe = nullptr;
    Label* text = nullptr;
    // The list reuses cells, so everything that depends on the row has to be set again here, or a
    // cell would keep traces of its former row. Row 4 gets the even stripe, the second kind of
    // text and the number 5 x 1250 = 6250. Both pointers must be set before the first call.
    void ScrollCellIndex(int index) override {
        ++binds;
        stripe->color = index % 2 ? Color{0.22f, 0.25f, 0.36f, 1} : Color{0.27f, 0.3f, 0.43f, 1};
        static const char* kinds[] = {"Row", "<font=NotoSansCJKkr-Regular SDF>행",
                                      "<font=NotoSansCJKjp-Regular>行"};
        text->SetText(std::string(kinds[index % 3]) + " " + std::to_string(index) +
                      "  <color=#f8c53a><size=70%>" + std::to_string((index + 1) * 1250) +
                      "</size></color>");
    }
    // Counts how often this cell was given a row, which shows how much the list recycles.
    int binds = 0;
};

// Makes a cell without a row: the text is empty and the stripe colour provisional until the list
// binds an index. The cell's pointers are filled in here, since binding uses them unchecked.
Object* MakeRow(Object& parent) {
    Object* row = MakeUIObject(parent, "Row", {620, 56});
    auto* cell = row->AddComponent<DevRow>();
    cell->stripe = row->AddComponent<Image>();
    cell->stripe->color = kDevPanelColor;
    Object* icon = MakeUIObject(*row, "Icon", {40, 40}, {-280, 0});
    icon->AddComponent<Image>()->SetSprite("Dev/diamond");
    cell->text = AddLabel(*row, "Text", {520, 50}, {20, 0}, "", 30);
    return row;
}

// Moves the charge bar's mask and counts frames so the screen is never still.
class DevDriver : public Component {
public:
    // The builder must set all three before the first frame, because OnFrame uses them without a
    // check.
    Object* maskPivot = nullptr;
    Transform* bobbing = nullptr;
    Label* worldText = nullptr;

protected:
    void OnFrame() override {
        double t = GetTime().time;
        // The mask grows over the bar (4 units) and starts again.
        float fill = float(std::fmod(t * 0.5, 1.0));
        // Scales the pivot at the bar's left end and not the mask itself, so the opening widens to
        // the right. A cycle lasts 2 s: at t = 3 the fill is 0.5, the scale 2.2 and the text
        // +1.50K.
        maskPivot->GetTransform().SetLocalScale({0.4f + 3.6f * fill, 1.4f});
        Vec2 p = bobbing->LocalPosition();
        // Swings 0.3 around the fixed height -7 and keeps x. That height repeats the one the
        // creatures are placed at, so change them together.
        bobbing->SetLocalPosition({p.x, -7.0f + 0.3f * float(std::sin(t * 3))});
        char text[64];
        std::snprintf(text, sizeof text, "<color=#ffe08a>+%.2fK</color>", 1.0 + fill);
        worldText->SetText(text);
    }
};

// Returns the renderer so that the caller can tint, mirror or animate this one creature. The layer
// name must have been defined before.
SpriteRenderer* AddCreature(Scene& scene, const std::string& name, Vec2 at) {
    Object* o = scene.CreateObject(name);
    o->GetTransform().SetLocalPosition(at);
    o->GetTransform().SetLocalScale({2, 2});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite("Dev/creature#0");
    r->SetSortingLayer("Character");
    return r;
}

}  // namespace

void BuildDevScreen(Scene& scene, Application&) {
    Content& content = scene.GetContent();
    AddDevPictures(content);
    // Must follow the pictures, since it looks up the creature's two sprites in the content.
    AddDevAnimation(content);
    // Defined before any object is built, because the renderers and the world canvas below pick
    // their layers by these names.
    SortingLayers::Define({"Background", "Default", "Character", "Particle", "UI"});
    scene.Build([&] {
        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0.09f, 0.1f, 0.14f, 1};

        // Sprites along the bottom: plain, tinted, mirrored, silhouette, animated.
        AddCreature(scene, "Plain", {-4.2f, -7});
        AddCreature(scene, "Tinted", {-2.1f, -7})->color = {0.55f, 0.75f, 1, 1};
        AddCreature(scene, "Mirrored", {0, -7})->flipX = true;
        SpriteRenderer* silhouette = AddCreature(scene, "Silhouette", {2.1f, -7});
        // This shader paints the sprite's shape in one flat colour, which makes the silhouette.
        silhouette->GetMaterial().SetShader(Shader::Find("GUI/Text Shader"));
        SpriteRenderer* animated = AddCreature(scene, "Animated", {4.2f, -7});
        auto* animator = animated->GetObject().AddComponent<Animator>();
        animator->SetController(FindAnimationSet(content, "AnimatorController/Dev"));
        // At 0 the blend selects the set's two-frame entry, so the creature moves; at 1 it would
        // hold one frame.
        animator->SetFloat("Blend", 0);

        // The charge bar: a bar sprite shown only inside a mask that widens from its left end.
        Object* bar = scene.CreateObject("ChargeBar");
        bar->GetTransform().SetLocalPosition({0, -4.6f});
        auto* barSprite = bar->AddComponent<SpriteRenderer>();
        barSprite->SetSprite("Dev/bar");
        // The bar is cut to the mask assigned below, while the dark frame behind it has no such
        // setting and stays whole.
        barSprite->maskInteraction = MaskInteraction::VisibleInsideMask;
        Object* maskPivot = scene.CreateObject("MaskPivot");
        // The bar is 4 units wide around x = 0, so its left end is at -2, and the pivot has to sit
        // exactly there.
        maskPivot->GetTransform().SetLocalPosition({-2, -4.6f});
        Object* mask = scene.CreateObject("Mask", maskPivot);
        // Half a unit to the right puts the left edge of a mask one unit wide on the pivot. With a
        // pivot scale of 2.2 it then covers x from -2 to 0.2.
        mask->GetTransform().SetLocalPosition({0.5f, 0});
        barSprite->mask = mask->AddComponent<SpriteMask>();
        Object* frame = scene.CreateObject("BarFrame");
        frame->GetTransform().SetLocalPosition({0, -4.6f});
        frame->GetTransform().SetLocalScale({1.05f, 1.4f});
        auto* frameSprite = frame->AddComponent<SpriteRenderer>();
        frameSprite->SetSprite("Dev/bar");
        frameSprite->color = {0.3f, 0.3f, 0.35f, 1};
        // Drawn behind the bar. As the frame is 5% wider and 40% taller, a dark rim shows around
        // it, and the unfilled part looks dark.
        frameSprite->sortingOrder = -1;

        // A world-space canvas: a gain text above the creatures.
        Object* world = scene.CreateObject("WorldCanvas");
        world->GetTransform().SetLocalPosition({0, -5.6f});
        // The canvas is laid out in its own large units and scaled down: 500 x 60 becomes 10 x 1.2
        // world units.
        world->GetTransform().SetLocalScale({0.02f, 0.02f});
        world->AddComponent<RectTransform>(Vec2{500, 60});
        auto* worldCanvas = world->AddComponent<Canvas>();
        worldCanvas->mode = Canvas::Mode::WorldSpace;
        worldCanvas->SetSortingLayer("Particle");
        Label* worldText = AddLabel(*world, "Gain", {500, 60}, {}, "", 44, TextAlign::Center);

        // The overlay canvas.
        Object* ui = scene.CreateObject("MainCanvas");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        TextArea(*ui, kDevTextAreas[0],
                 "<color=#f8c53a>pixling</color> dev screen <size=60%>(English)</size>", 44);
        TextArea(*ui, kDevTextAreas[1],
                 kKorean + "픽셀 <color=#7fd8ff>진화</color> 준비 완료 <size=60%>1.23K</size>", 40);
        TextArea(*ui, kDevTextAreas[2],
                 kJapanese + "ピクセルを<color=#ff9a9a>集めよう</color>！<size=60%>45.6M</size>",
                 40);
        // Mixes scripts to show both ways of wrapping. The font tags are closed here because Latin
        // text follows them. The doubled backslash puts a backslash and an n into the text, not a
        // line break character.
        TextArea(*ui, kDevTextAreas[3],
                 "Word wrap keeps Latin words whole across lines, while " + kKorean +
                     "한국어 문장은 글자 단위로 줄을 바꿉니다</font> and " + kJapanese +
                     "日本語も一文字ずつ折り返します。</font>\\nA new line starts here.",
                 24);

        // A button that counts its clicks and a slider that shows its value.
        Object* buttonPanel = Place(*ui, "Button", {40, 785, 300, 60});
        buttonPanel->AddComponent<Image>()->color = {0.3f, 0.55f, 0.35f, 1};
        auto* button = buttonPanel->AddComponent<Button>();
        Label* buttonText =
            AddLabel(*buttonPanel, "Text", {280, 56}, {}, "Press me", 30, TextAlign::Center);
        // Shared, because the count must outlive this function: the listener's copy keeps it alive
        // between clicks.
        auto clicks = std::make_shared<int>(0);
        button->onClick.AddListener([buttonText, clicks] {
            buttonText->SetText("Pressed " + std::to_string(++*clicks) + "x");
        });
        Object* sliderBox = Place(*ui, "Slider", {380, 795, 300, 40});
        sliderBox->AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
        auto* slider = sliderBox->AddComponent<Slider>();
        Object* fill = MakeUIObject(*sliderBox, "Fill", {300, 40});
        slider->fill = fill->AddComponent<Image>();
        slider->fill->color = {0.95f, 0.75f, 0.25f, 1};
        slider->fill->type = Image::Type::Filled;
        // The fill covers the slider, so it must not catch the presses meant for the box
        // underneath.
        slider->fill->raycastTarget = false;
        Label* sliderText = AddLabel(*sliderBox, "Value", {300, 40}, {}, "", 26, TextAlign::Center);
        slider->onValueChanged.AddListener([sliderText](float v) {
            char text[32];
            std::snprintf(text, sizeof text, "Volume %.2f", v);
            sliderText->SetText(text);
        });
        // Set after the listener is in place, so this first change can reach the label, which
        // starts empty.
        slider->SetValue(0.7f);

        // The recycling scroll list: 200 rows, a handful of cells.
        Object* list = Place(*ui, kDevTextAreas[4].name, kDevTextAreas[4].rect);
        list->AddComponent<Image>()->color = kDevPanelColor;
        auto* scroll = list->AddComponent<ScrollList>();
        // Matches the row height in MakeRow, so keep the two equal. With the spacing, rows start
        // 60 apart: row 10 lies 600 below row 0.
        scroll->cellHeight = 56;
        scroll->spacing = 4;
        scroll->padding = 8;
        scroll->makeCell = MakeRow;

        auto* driver = ui->AddComponent<DevDriver>();
        driver->maskPivot = maskPivot;
        driver->bobbing = &animated->GetTransform();
        driver->worldText = worldText;
        // The count comes last, once the cell size, the spacing and the cell maker are known,
        // since the list needs them to make and place its cells.
        scroll->SetCount(200);
    });
}

}  // namespace pixling
