/*
 * Builds the skill row, the relic screen and the message box on the main canvas and ties them to
 * the variables they share. Both entry points work on one ProgressionWiring: they read the
 * caller's pointers from it and write back what they made. Counters the caller leaves null come
 * from a single ProgressionState component on the root. When there is a save manager, it is
 * pointed at the same objects the screens use.
 */
#include "scenes/main/progression_wiring.h"

#include <algorithm>
#include <string>

#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "presentation/layout_marks.h"
#include "progression/fruit_rewards.h"
#include "progression/gotcha_sheet.h"
#include "progression/lock_holder_keeper.h"
#include "progression/progression_sheets.h"
#include "scenes/screens/relic_screen.h"
#include "scenes/screens/skill_row.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

// The progression's own shared assets.
class ProgressionState : public engine::Component {
public:
    // The screens and the save manager are given the addresses of these fields, so this component
    // must live as long as they do.
    IntegerVariable lastCooked;
    IntegerVariable cookingTime{RelicScreen::kCookingSeconds};
    IntegerVariable decipher;  // achievement counters
    IntegerVariable skillful;
    RelicScreen relics;
};

// The message box as tall as its text: one line in a slim strip, up to three lines.
class MessageBoxHeight : public engine::Component {
public:
    static constexpr float kPadding = 14, kLeast = 80, kMaxText = 136;
    engine::Label* label = nullptr;

protected:
    void OnLateFrame() override {
        // Measures only when the text has changed since the last fit, so an unchanged message
        // costs one string comparison per frame.
        if (!label || label->Text() == fitted) return;
        fitted = label->Text();
        auto* box = GetObject().GetComponent<engine::RectTransform>();
        auto* text = label->GetObject().GetComponent<engine::RectTransform>();
        // The height left by a short message would otherwise be the room a longer one is measured
        // in.
        text->size.y = kMaxText;  // laid out in the tallest room first
        const float needed = label->Layout().bounds.h;
        // A text 40 high would need 68 and gets the least height, 80; one 100 high gets a box of
        // 128 and a text area of 114.
        box->size.y = std::max(kLeast, needed + 2 * kPadding);
        text->size.y = box->size.y - kPadding;
    }

private:
    std::string fitted;
};

// A short notice over the middle of the screen, in front of everything while it shows (it
// takes no touch); three lines of text at most (a lock's notice with its progress).
void AddMessageBox(engine::Object& canvas, SaveManager& save) {
    engine::Object* box = engine::MakeUIObject(
        canvas, "MessagePopup", {640, MessageBoxHeight::kMaxText + MessageBoxHeight::kPadding},
        {0, 120});
    box->AddComponent<engine::Image>()->color = {0.06f, 0.06f, 0.1f, 0.92f};
    box->GetComponent<engine::Image>()->raycastTarget = false;
    box->AddComponent<OverlaysSiblings>();
    engine::Object* text = engine::MakeUIObject(*box, "Text", {600, MessageBoxHeight::kMaxText});
    auto* label = text->AddComponent<engine::Label>();
    label->fontSize = 30;
    label->align = engine::TextAlign::Center;
    box->AddComponent<MessageBoxHeight>()->label = label;
    save.messagePopup = box;
    save.messageText = label;
    box->SetActive(false);
}

// Finds the component or adds it on first use, so both entry points share one state whichever runs
// first.
ProgressionState& State(ProgressionWiring& w) {
    auto* state = w.root->GetComponent<ProgressionState>();
    return state ? *state : *w.root->AddComponent<ProgressionState>();
}

}  // namespace

void AddSkillButtons(ProgressionWiring& w) {
    engine::Content& content = w.root->GetScene().GetContent();
    SkillRowWiring row;
    row.mainCanvas = w.mainCanvas;
    row.skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    row.timer = w.timer;
    row.skillful = w.skillful ? w.skillful : &State(w).skillful;
    w.skillRow = AddSkillRow(row);
}

void AddRelicsAndMessages(ProgressionWiring& w) {
    engine::Content& content = w.root->GetScene().GetContent();
    // The loaders must be registered before the sheets are fetched below; the test keeps them from
    // being registered twice.
    if (!content.HasLoader<GotchaSheet>()) RegisterProgressionSheets(content);
    ProgressionState* state = &State(w);

    RelicScreenWiring relic;
    relic.mainCanvas = w.mainCanvas;
    relic.crystal = w.crystal;
    relic.timer = w.timer;
    relic.lastCooked = w.lastCooked ? w.lastCooked : &state->lastCooked;
    relic.cookingTime = &state->cookingTime;
    relic.decipher = w.decipher ? w.decipher : &state->decipher;
    relic.relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    relic.gotcha = content.Get<GotchaSheet>(GotchaSheetData::kSheetPath);
    state->relics = AddRelicScreen(relic);
    w.root->AddComponent<PickupTexts>()->canvas = w.worldCanvas;
    // Points at the copy kept in the state, which outlives this call.
    w.relics = &state->relics;

    if (w.save) {
        // Taken from the relic wiring, not from w, so the save and the screen share one variable
        // even when the fallback was chosen.
        w.save->lastCooked = relic.lastCooked;
        w.save->relicSlots = state->relics.keeper;
        AddMessageBox(*w.mainCanvas, *w.save);
    }
}

}  // namespace pixling
