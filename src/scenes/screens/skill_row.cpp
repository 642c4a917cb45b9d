#include "scenes/screens/skill_row.h"

#include <string>

#include "numbers/skill_sheet.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "progression/skill_button.h"
#include "scenes/screens/screen_parts.h"
#include "services/ad_manager.h"
#include "services/save_manager.h"

namespace pixling {

using engine::Object;
using engine::Vec2;

namespace {

// A column along the right edge, under the settings and the relic chest: the field's floor stays
// clear, so the creature never comes to rest behind a skill button.
constexpr float kButtonSize = screens::kSideButtonWidth;
constexpr float kSpacing = 112;
constexpr float kColumnX = screens::kRightColumnX;  // from the screen's centre
constexpr float kColumnTop = 200;  // centre of the first button, from the screen's centre

}  // namespace

Object* AddSkillRow(const SkillRowWiring& w) {
    Object* row = engine::MakeUIObject(*w.mainCanvas, "SkillRow", {kButtonSize, kSpacing * 5},
                                       {kColumnX, kColumnTop - 2 * kSpacing});
    const size_t count = w.skills ? w.skills->dataArray.size() : 0;
    for (size_t i = 0; i < count && i <= SkillButton::kAdButton; ++i) {
        const float y = (2 - static_cast<float>(i)) * kSpacing;
        Object* o = engine::MakeUIObject(*row, "SkillButton" + std::to_string(i),
                                         {kButtonSize, kButtonSize}, {0, y});
        auto* frame = o->AddComponent<engine::Image>();
        frame->SetSprite(i == SkillButton::kAdButton ? "UI/buttonBlue#0" : "UI/button#0");
        // A running skill glows behind its icon.
        Object* mark = engine::MakeUIObject(*o, "Running", {kButtonSize + 6, kButtonSize + 6});
        auto* glow = mark->AddComponent<engine::Image>();
        glow->SetSprite("UI/button#2");
        glow->color = {1, 1, 1, 0.9f};
        glow->raycastTarget = false;
        mark->SetActive(false);

        Object* iconObject = engine::MakeUIObject(*o, "Icon", {62, 62});
        auto* icon = iconObject->AddComponent<engine::Image>();
        icon->SetSprite("Icon/skill" + std::to_string(i + 1));
        icon->raycastTarget = false;

        // One cooling down is veiled, with its remaining time over the icon.
        Object* veil = engine::MakeUIObject(*o, "Timer", {kButtonSize - 8, kButtonSize - 8});
        auto* shade = veil->AddComponent<engine::Image>();
        shade->color = {0, 0, 0, 0.55f};
        shade->raycastTarget = false;
        Object* textObject = engine::MakeUIObject(*veil, "Text", {kButtonSize, 50});
        auto* timerText = textObject->AddComponent<engine::Label>();
        timerText->fontSize = 30;
        timerText->align = engine::TextAlign::Center;
        timerText->wordWrap = false;

        auto* button = o->AddComponent<engine::Button>();
        button->targetGraphic = frame;
        auto* skill = o->AddComponent<SkillButton>();
        skill->skillDB = w.skills;
        skill->t = w.timer;
        skill->timerText = timerText;
        skill->Skillful = w.skillful;
        skill->timerRoot = veil;
        skill->runningMark = mark;
        skill->askForAd = [] {
            if (AdManager::instance) {
                AdManager::instance->ShowRewardedADSkillReset();
            } else if (SaveManager::instance) {
                SaveManager::instance->ShowMessage("NoAdReady");
            }
        };
        veil->SetActive(false);
    }
    return row;
}

}  // namespace pixling
