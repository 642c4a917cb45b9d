// The collection: one cell per look, with a one-time crystal reward for each collected look.

#include "scenes/screens/collection_screen.h"

#include <algorithm>

#include "economy/evol_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "presentation/text_manager.h"
#include "progression/collection_panels.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {

using namespace engine;
using namespace screens;

// The look's name, hidden until it is collected.
class LookName : public UIHolder {
public:
    // Shared with the row's CollectedPanel, which is the only source of the id and the collected
    // state here; the label is left untouched while this is null.
    CollectedPanel* panel = nullptr;
    Label* label = nullptr;
    void ResetText() override {
        // A negative id means no look is assigned yet, so the old text stays. For id 3, once
        // collected, the text is looked up under "MonTitle3"; with no TextManager even a collected
        // look reads "?".
        if (!panel || panel->id < 0 || !label) return;
        label->SetText(
            panel->IsCollected() && TextManager::instance
                ? "<color=#f8c53a>" +
                      TextManager::instance->GetText("MonTitle" + std::to_string(panel->id)) +
                      "</color>"
                : "?");
    }

protected:
    void OnFrame() override {
        // Polls the panel instead of waiting for an event, so the text follows when the row gets
        // another id or its look is collected. Both values are stored before ResetText, so the
        // label is rewritten only on a change.
        if (panel && (panel->id != shownId || panel->IsCollected() != shownCollected)) {
            shownId = panel->id;
            shownCollected = panel->IsCollected();
            ResetText();
        }
    }

private:
    // No look has this id, so the first frame with a real id counts as a change and writes the
    // text.
    int shownId = -2;
    bool shownCollected = false;
};

// Stops at the first unclaimed look. With a missing sheet or list the answer is simply no reward.
bool AnyCollectionReward(const Evol* evol, const IntegerList* collected) {
    if (!evol || !collected) return false;
    for (int32_t look : collected->list) {
        // The ids index the sheet's rows directly, so any outside it are skipped: with 5 rows, 4
        // is checked while -1 and 5 are passed over.
        if (look >= 0 && static_cast<size_t>(look) < evol->size() &&
            !(*evol)[static_cast<size_t>(look)].Isrewarded()) {
            return true;
        }
    }
    return false;
}

Object* AddCollectionScreen(Scene& scene, ScreensWiring& w) {
    Evol* evol = scene.GetContent().Get<Evol>(EvolData::kSheetPath);
    Object* page = AddListPage(*w.mainCanvas, "CollectionPage", "ButtonCollection");
    // The [=] copies the whole ScreensWiring, not the reference, so the row builder doesn't depend
    // on the caller's object. Fields it reads, such as collected and crystal, must therefore be
    // set before this call. A missing sheet gives a list of 0 cells.
    AddList(
        *page,
        [=](Object& parent) {
            Object* row = AddRow(parent, "CollectionCell");
            auto* p = row->AddComponent<CollectedPanel>();
            p->CollectedIds = w.collected;
            p->evolDB = evol;
            p->cData = w.cData;
            p->crystal = w.crystal;
            p->icon = AddLookPicture(*row);
            p->qMark = AddImage(*row, "QMark", {48, 48}, {-kCellWidth / 2 + 62, 0}, "Icon/Qmark");
            p->qMark->GetObject().AddComponent<OverlaysSiblings>();
            auto* name = row->AddComponent<LookName>();
            name->panel = p;
            name->label = AddLabel(*row, "Name", {320, 60}, {-60, 0}, 30, false);
            Button* claim = AddButton(*row, "Reward", {190, 88}, {kCellWidth / 2 - 110, 0}, "");
            AddImage(claim->GetObject(), "Crystal", {40, 40}, {-52, 0}, "Icon/diamond");
            p->rewardText = AddLabel(claim->GetObject(), "Amount", {110, 60}, {24, 0}, 28);
            p->rewardText->wordWrap = false;
            // The badge says something waits here.
            AddImage(claim->GetObject(), "Badge", {30, 30}, {84, 36}, "UI/exclamation")
                ->GetObject()
                .AddComponent<OverlaysSiblings>();
            claim->onClick.AddListener([p] { p->GiveReward(); });
            // The panel gets the button's object, which carries the crystal, the amount and the
            // badge as children, so they hide and show along with it.
            p->RewardBG = &claim->GetObject();
            return row;
        },
        evol ? static_cast<int>(evol->size()) : 0);
    return page;
}

void AddCollectionBadge(Scene& scene, ScreensWiring& w, ConnectedButton& tab) {
    Object* badge = AddBadge(tab.GetObject(), {44, 30});
    auto* watch = tab.GetObject().AddComponent<PolledBadge>();
    watch->badge = badge;
    Evol* evol = scene.GetContent().Get<Evol>(EvolData::kSheetPath);
    IntegerList* collected = w.collected;
    // Captures the two pointers by value because scene and w are references that may be gone when
    // the badge is polled. Both objects must outlive the tab.
    watch->shown = [evol, collected] { return AnyCollectionReward(evol, collected); };
}

}  // namespace pixling
