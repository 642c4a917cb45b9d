// The achievements: each counter reaches goals that pay crystals, with a progress bar; a claim
// can be held to take several levels in a row.

#include "scenes/screens/achievement_screen.h"

#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "progression/achieve_sheet.h"
#include "progression/collection_panels.h"
#include "scenes/screens/game_screens.h"
#include "scenes/screens/screen_parts.h"
#include "services/achievement_manager.h"

namespace pixling {

using namespace engine;
using namespace screens;

// The row builder captures by value, which copies the whole wiring along with the counter list, so
// it still works once the caller's `w` is gone, but later changes to the wiring don't reach it.
// The counters themselves stay shared through their pointers. A null sheet gives a count of zero,
// so the page is still built, with an empty list.
Object* AddAchievementScreen(Scene& scene, ScreensWiring& w) {
    auto* sheet = scene.GetContent().Get<AchieveSheet>(AchieveSheetData::kSheetPath);
    Object* page = AddListPage(*w.mainCanvas, "AchievementPage", "ButtonAchievement");
    std::vector<IntegerVariable*> counters = w.achievementCounters;
    AddList(
        *page,
        [=](Object& parent) {
            Object* row = AddRow(parent, "AchievementCell");
            auto* p = row->AddComponent<AchivementPanel>();
            p->achieveSheet = sheet;
            p->parameters = counters;
            p->crystal = w.crystal;
            // The manager is looked up at each claim, not captured, so a claim made while there is
            // none leaves the mark alone.
            p->claimed = [] {
                if (AchievementManager::instance)
                    AchievementManager::instance->ShutDownExclamationMark();
            };
            // Positions count from the row's centre: set 60 in from the left edge, the 84 wide
            // icon leaves a margin of 18.
            p->Icon = AddImage(*row, "Icon", {84, 84}, {-kCellWidth / 2 + 60, 0});
            p->TextInfo = AddLabel(*row, "Info", {370, 74}, {-40, 12}, 30, false);
            Object* track = MakeUIObject(*row, "Bar", {370, 18}, {-40, -38});
            track->AddComponent<Image>()->color = {0.38f, 0.39f, 0.5f, 1};
            track->GetComponent<Image>()->raycastTarget = false;
            // The fill has the track's size and centre, so a full bar covers the track exactly.
            p->FillImage = AddImage(*track, "Fill", {370, 18}, {});
            p->FillImage->color = {0.4f, 0.85f, 0.45f, 1};
            p->FillImage->type = Image::Type::Filled;
            p->UpgradeButton = AddImage(*row, "GetButton", {170, 88}, {kCellWidth / 2 - 100, 0},
                                        "UI/buttonBlue#0");
            p->buttonSprites = {"UI/button#0", "UI/buttonBlue#0"};
            p->UpgradeButton->GetObject().AddComponent<UpgradeButtonInput>()->panel = p;
            Object& button = p->UpgradeButton->GetObject();
            p->getText = AddLabel(button, "Get", {150, 34}, {0, 20}, 24);
            AddImage(button, "Crystal", {30, 30}, {-36, -16}, "Icon/diamond");
            p->Price = AddLabel(button, "Price", {84, 34}, {26, -16}, 24);
            p->Price->wordWrap = false;
            return row;
        },
        sheet ? static_cast<int>(sheet->size()) : 0);
    return page;
}

// Lock state and waiting claims are kept apart by nesting: the tab's component handles the holder,
// the manager handles the mark inside it, and neither has to know about the other. The manager
// must already be on the root; without one the mark is built but left unwired.
void AddAchievementBadge(Scene& scene, ScreensWiring& w, ConnectedButton& tab) {
    // The manager shows and hides the mark; the holder keeps it out of sight while locked.
    Object* holder = MakeUIObject(tab.GetObject(), "Marks", {kSideButtonWidth, 78});
    holder->AddComponent<OverlaysSiblings>();
    tab.GetObject().AddComponent<MarksWhileUnlocked>()->marks = holder;
    Object* mark = AddBadge(*holder, {44, 30});
    auto* manager = w.root->GetComponent<AchievementManager>();
    if (!manager) return;
    // These are the counters and the sheet the page's rows use, so badge and rows judge a goal by
    // the same numbers.
    manager->parameters = w.achievementCounters;
    manager->achieveDB = scene.GetContent().Get<AchieveSheet>(AchieveSheetData::kSheetPath);
    manager->exclamationMark = mark;
}

}  // namespace pixling
