/*
 * Builds the modal boxes of the main scene in two ways. The exit and cloud prompts are made once
 * from a shared template and stay hidden, with a popup component holding their labels and buttons.
 * Notices and questions are built on demand inside the scene's Build and destroyed by their own
 * buttons. In both cases the dim layer is the root, so hiding or destroying it takes the panel and
 * buttons along.
 */
#include "scenes/screens/prompt_screens.h"

#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "presentation/text_manager.h"
#include "services/prompts.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kPanel{0.1f, 0.1f, 0.16f, 0.97f};
constexpr engine::Color kYes{0.75f, 0.3f, 0.3f, 1};
constexpr engine::Color kNo{0.3f, 0.55f, 0.35f, 1};

engine::Label* AddLabel(Object& parent, const char* name, Vec2 size, Vec2 at, float fontSize) {
    Object* o = engine::MakeUIObject(parent, name, size, at);
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->align = engine::TextAlign::Center;
    // The text lets the pointer through to the button's picture beneath it.
    label->raycastTarget = false;
    return label;
}

// Hands the new, still empty label back through `text`; whatever the caller's pointer held before
// is overwritten.
engine::Button* AddButton(Object& parent, const char* name, Vec2 at, engine::Color color,
                          engine::Label*& text) {
    Object* o = engine::MakeUIObject(parent, name, {220, 90}, at);
    o->AddComponent<engine::Image>()->color = color;
    text = AddLabel(*o, "Text", {210, 80}, {}, 36);
    return o->AddComponent<engine::Button>();
}

// A full-screen dim layer that also takes the pointer, so nothing behind reacts; the prompt's
// panel sits on it.
Object* AddDimmed(Object& canvas, const char* name) {
    // The size is read once, when the box is built.
    const engine::Display& d = engine::Display::Current();
    Object* dim = engine::MakeUIObject(canvas, name, {float(d.Width()), float(d.Height())}, {});
    dim->AddComponent<engine::Image>()->color = kDim;
    return dim;
}

// Popup must be a component with infoText, yesButton, yesText, noButton and noText. It sits on the
// dim layer, not on the panel, and its texts are left for others to fill.
template <class Popup>
Popup* AddYesNo(Object& canvas, const char* name, float textHeight = 180, float fontSize = 34) {
    Object* dim = AddDimmed(canvas, name);
    // The panel grows upwards: the buttons keep their place whatever the question's room.
    const float height = textHeight + 180;
    // Keeps the panel's lower edge at -180. A text height of 180 gives a height of 360 and centre
    // 0; 440 gives 620 and 130, and 130 - 310 is -180 again.
    const float centre = height / 2 - 180;
    Object* panel = engine::MakeUIObject(*dim, "Panel", {600, height}, {0, centre});
    panel->AddComponent<engine::Image>()->color = kPanel;
    auto* popup = dim->AddComponent<Popup>();
    popup->infoText = AddLabel(*panel, "Info", {560, textHeight},
                               {0, height / 2 - 20 - textHeight / 2}, fontSize);
    // Positions are relative to the panel, so its shift is taken off again: at centre 130 the
    // buttons lie at -230 in the panel, which is -100 on the dim layer as before.
    const float buttons = -100 - centre;
    popup->yesButton = AddButton(*panel, "Yes", {-140, buttons}, kYes, popup->yesText);
    popup->noButton = AddButton(*panel, "No", {140, buttons}, kNo, popup->noText);
    dim->SetActive(false);
    return popup;
}

}  // namespace

ExitPopup* AddExitPopup(Object& canvas, engine::Application& app) {
    auto* popup = AddYesNo<ExitPopup>(canvas, "ExitPopup");
    // The application is held by reference and has to outlive the popup.
    popup->quit = [&app] { app.Quit(); };
    return popup;
}

CloudPopup* AddCloudPopup(Object& canvas) {
    // Room for both copies side by side when a load or a stale save asks.
    return AddYesNo<CloudPopup>(canvas, "CloudPopup", 440, 28);
}

Object* ShowNotice(Object& canvas, const std::string& text) {
    engine::Scene& scene = canvas.GetScene();
    Object* dim = nullptr;
    // `dim` is filled through a reference and returned below, so this relies on Build running the
    // callback before it returns.
    scene.Build([&] {
        dim = AddDimmed(canvas, "Notice");
        Object* panel = engine::MakeUIObject(*dim, "Panel", {640, 460}, {0, 0});
        panel->AddComponent<engine::Image>()->color = kPanel;
        // The text spans 200 down to -100 in the panel, and the button below it starts at -115.
        AddLabel(*panel, "Text", {580, 300}, {0, 50}, 30)->SetText(text);
        engine::Label* okText = nullptr;
        engine::Button* ok = AddButton(*panel, "OK", {0, -160}, kNo, okText);
        okText->SetText(TextManager::Translate("OK"));
        // Copies the pointer, because the local `dim` is gone by the time of the click.
        ok->onClick.AddListener([dim] { dim->GetScene().Destroy(dim); });
    });
    return dim;
}

Object* ShowQuestion(Object& canvas, const std::string& text, std::function<void()> yes) {
    engine::Scene& scene = canvas.GetScene();
    Object* dim = nullptr;
    scene.Build([&] {
        dim = AddDimmed(canvas, "Question");
        Object* panel = engine::MakeUIObject(*dim, "Panel", {660, 640}, {0, 0});
        panel->AddComponent<engine::Image>()->color = kPanel;
        // The text reaches down to -160 and the buttons start at -195; a longer question needs a
        // taller panel too.
        AddLabel(*panel, "Text", {620, 460}, {0, 70}, 28)->SetText(text);
        engine::Label* yesText = nullptr;
        engine::Label* noText = nullptr;
        engine::Button* yesButton = AddButton(*panel, "Yes", {-140, -240}, kYes, yesText);
        engine::Button* noButton = AddButton(*panel, "No", {140, -240}, kNo, noText);
        yesText->SetText(TextManager::Translate("Yes"));
        noText->SetText(TextManager::Translate("No"));
        noButton->onClick.AddListener([dim] { dim->GetScene().Destroy(dim); });
        // `yes` is moved into the listener, so the Build callback can hand it over only once.
        yesButton->onClick.AddListener([dim, yes = std::move(yes)] {
            const std::function<void()> answer = yes;  // the box and this listener go
            // The box is given up before the answer runs, so the answer may put up a box of its
            // own. An empty function just closes this one.
            dim->GetScene().Destroy(dim);
            if (answer) answer();
        });
    });
    return dim;
}

}  // namespace pixling
