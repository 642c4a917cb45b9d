#include "scenes/main/game_prefabs.h"

#include <string>

#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/picture.h"
#include "presentation/layout_marks.h"
#include "presentation/text_manager.h"
#include "progression/fruit_rewards.h"
#include "progression/gotcha_popup.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

using screens::AddLabel;

// A rising number on a world canvas, in canvas units: the text over a dark copy of itself.
// Its ring is drawn as copies of the glyphs shifted this far; no wider than their strokes, or
// the copies show as ghosts beside the glyphs instead of one solid edge.
constexpr float kNumberOutline = 4;

void BuildNumber(Object& root, float fontSize) {
    constexpr Vec2 kSize{360, 70};
    root.AddComponent<engine::RectTransform>(kSize);
    auto addText = [&](const char* name, Vec2 at) {
        Object* o = engine::MakeUIObject(root, name, kSize, at);
        auto* label = o->AddComponent<engine::Label>();
        label->fontSize = fontSize;
        label->align = engine::TextAlign::Center;
        label->wordWrap = false;
        return label;
    };
    auto* text = root.AddComponent<GainText>();
    text->shadow = addText("Shadow", {4, -4});
    text->shadow->GetObject().AddComponent<OverlaysSiblings>();  // meant to lie under the text
    text->tmp = addText("Text", {});
    // Theme-coloured numbers over a background of the same hue need a dark edge: an opaque
    // ring wide enough to read at a glance, so the bright fill stands out on a light field and
    // the ring on any other.
    text->tmp->outlineWidth = kNumberOutline;
    text->tmp->outlineAlpha = 1;
    if (ParticleController::instance) text->cd = ParticleController::instance->CData;
}

void BuildRelicPopup(Object& root) {
    engine::Content& content = root.GetScene().GetContent();
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->fillParent = true;
    // The dimmed backdrop takes every touch, so nothing behind the popup reacts.
    root.AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};

    Object* panel = engine::MakeUIObject(root, "Panel", {620, 760});
    panel->AddComponent<engine::Image>()->color = {0.16f, 0.17f, 0.24f, 0.97f};

    auto* popup = root.AddComponent<GotchaPopup>();
    popup->titleText = AddLabel(*panel, "Title", {580, 80}, {0, 310}, 44);
    Object* frame = engine::MakeUIObject(*panel, "IconBG", {220, 220}, {0, 130});
    popup->iconBG = frame->AddComponent<engine::Image>();
    Object* icon = engine::MakeUIObject(*frame, "Icon", {150, 150});
    popup->icon = icon->AddComponent<engine::Image>();
    popup->icon->raycastTarget = false;
    popup->levelText = AddLabel(*panel, "Level", {580, 70}, {0, -30}, 48);
    popup->levelText->color = {0.97f, 0.77f, 0.23f, 1};
    popup->infoText = AddLabel(*panel, "Info", {540, 170}, {0, -155}, 28);

    Object* ok = engine::MakeUIObject(*panel, "OK", {260, 84}, {0, -310});
    auto* okImage = ok->AddComponent<engine::Image>();
    okImage->SetSprite("UI/button#0");
    popup->okButton = ok->AddComponent<engine::Button>();
    AddLabel(*ok, "Text", {240, 70}, {}, 36)->SetText(TextManager::Translate("OK"));

    for (int rank = 0; rank < GotchaPopup::kRanks; ++rank) {
        popup->holders[rank] = engine::FindSprite(content, "UI/relicFrame" + std::to_string(rank));
    }
}

}  // namespace

void RegisterGamePrefabs(engine::Content& content) {
    content.RegisterTemplate(ParticleController::kGainNumberPath,
                             [](Object& root) { BuildNumber(root, 50); });
    content.RegisterTemplate(ParticleController::kDmgNumberPath,
                             [](Object& root) { BuildNumber(root, 48); });
    content.RegisterTemplate(GotchaPopup::kTemplatePath, BuildRelicPopup);
    content.RegisterTemplate(PickupTexts::kTemplatePath,
                             [](Object& root) { BuildNumber(root, 36); });
}

}  // namespace pixling
