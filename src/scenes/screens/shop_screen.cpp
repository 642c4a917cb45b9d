/*
 * Builds the shop once, as one fixed tab bar with five pages above it, each page holding a
 * scrolling list whose rows come from a makeCell function. A row's function builds its pictures
 * and labels, then hands its panel component the sheets, currencies and counters it works with.
 * One index ties everything together: page i, its list, tab i and the badge test of tab i must
 * stay in the same order. The badge tests read the same sheets and currencies as the lists, so
 * both must follow the same rules for who pays and which rows count.
 */
#include "scenes/screens/shop_screen.h"

#include <functional>
#include <string>

#include "economy/character_data.h"
#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/video/display.h"
#include "presentation/button_bar.h"
#include "presentation/layout_marks.h"
#include "progression/upgradable_panels.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {
namespace {

using namespace engine;

constexpr float kWidth = 720;
constexpr float kTabHeight = screens::kTabBarHeight;
constexpr float kPageHeight = screens::kListPageHeight;
constexpr float kCellWidth = screens::kCellWidth;
constexpr float kCellHeight = screens::kCellHeight;
// Taller than the other rows, because each relic slot stacks a frame, a level line and a rank-up
// button.
constexpr float kRelicCellHeight = 168;
constexpr Color kPageColor = screens::kListPageColour;
constexpr Color kCellColor = screens::kCellColour;

using screens::AddLabel;
using screens::AddTouchableImage;
using screens::PolledBadge;

// The parts every upgrade cell shares: the row, its icon, text, button, currency and price.
template <class Panel>
Panel* BuildCell(Object& row, float height) {
    auto* back = row.AddComponent<Image>();
    back->SetSprite("UI/cell");
    back->color = kCellColor;  // takes the touch, so a drag on a cell scrolls its list
    auto* panel = row.AddComponent<Panel>();
    // Across the 690-wide row, centred on 0, the icon covers -327 to -243, the text -230.5 to
    // 154.5 and the button 160 to 330. Widening the text by more than a few pixels runs it under
    // the button.
    panel->Icon = AddTouchableImage(row, "Icon", {84, 84}, {-kCellWidth / 2 + 60, 0});
    // Lets a touch on the icon fall through to the row's background, which handles the drag.
    panel->Icon->raycastTarget = false;
    // Three lines (name, explanation, effect) fit the row at this size in every language.
    panel->TextInfo = AddLabel(row, "Info", {385, height - 12}, {-38, 0}, 25, TextAlign::Left);
    panel->TextInfo->wordWrap = true;
    panel->UpgradeButton = AddTouchableImage(row, "UpgradeButton", {170, 88},
                                             {kCellWidth / 2 - 100, 0}, "UI/button#0");
    panel->buttonSprites = {"UI/button#0", "UI/buttonBlue#0"};
    // The `template` keyword is required: the object's type depends on Panel here, so without it
    // the `<` would be parsed as a comparison.
    panel->UpgradeButton->GetObject().template AddComponent<UpgradeButtonInput>()->panel = panel;
    // Shifted right to leave room for the currency icon: the price box starts at -37, where the
    // icon, spanning -72 to -36, ends.
    panel->Price = AddLabel(panel->UpgradeButton->GetObject(), "Price", {118, 60}, {22, 0}, 26,
                            TextAlign::Center);
    panel->Price->wordWrap = false;
    return panel;
}

// Kept out of BuildCell because the panels store this icon under different names (resourceIcon or
// pixelIcon). It hangs on the upgrade button, so BuildCell must have run first.
Image* AddCurrency(UpgradablePanel& panel) {
    Image* icon =
        AddTouchableImage(panel.UpgradeButton->GetObject(), "Currency", {36, 36}, {-54, 0});
    icon->raycastTarget = false;
    return icon;
}

Object* MakeRow(Object& parent, const char* name, float height) {
    return MakeUIObject(parent, name, {kCellWidth, height});
}

// Differs from the AddList in screen_parts.h by its cell height, which the taller relic rows need.
// The size, spacing and row maker are all set before SetCount, so the list is fully configured
// when it learns its length.
ScrollList* AddList(Object& page, float cellHeight, std::function<Object*(Object&)> makeCell,
                    int count) {
    Object* o = MakeUIObject(page, "List", {kWidth - 20, kPageHeight - 16});
    // Clear, but it takes the touches between the cells, so a drag anywhere scrolls.
    o->AddComponent<Image>()->color = Color::Clear();
    auto* list = o->AddComponent<ScrollList>();
    list->cellHeight = cellHeight;
    list->spacing = 8;
    list->padding = 6;
    list->makeCell = std::move(makeCell);
    list->SetCount(count);
    return list;
}

// A price equal to the balance counts as affordable. The level is tested before the cost, so no
// next cost is calculated for a row at its maximum, and a null currency means no.
bool AbilityAffordable(AbilitySheetData& row, const BigIntegerVariable* paid) {
    return paid && row.Level() < row.Maxlevel() && row.CostCalculated() <= paid->Value();
}

}  // namespace

ShopScreen AddShopScreen(Scene& scene, const ShopWiring& w) {
    Content& content = scene.GetContent();
    // The sheets are fetched once and their pointers copied into the row makers and badge tests,
    // so they must outlive the screen. A null ability, skill, relic or info sheet gives an empty
    // list instead of a failure.
    auto* abilities = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    auto* skills = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    auto* relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    auto* infoSheet = content.Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    auto* objectSheet = content.Get<ObjectSheet>(ObjectSheetData::kSheetPath);

    // The canvas has its origin at the centre, so the bottom edge is minus half the height. At a
    // height of 1280 that is -640, which puts the bar's centre at -602 and the pages' at -259,
    // covering -564 to 46. The height is read only here, so the positions are fixed at build time.
    const float bottom = -Display::Current().Height() / 2.0f;
    ShopScreen screen;
    Object* bar =
        MakeUIObject(*w.mainCanvas, "TabBar", {kWidth, kTabHeight}, {0, bottom + kTabHeight / 2});
    bar->AddComponent<Image>()->color = {0.06f, 0.06f, 0.09f, 0.98f};
    screen.tabBar = bar;

    // These serve as caption keys and as object names. The page name drops the first six letters,
    // so "ButtonPower" gives "PowerPage"; a key without that prefix would be cut in the wrong
    // place.
    const char* tabKeys[] = {"ButtonPower", "ButtonGrowth", "ButtonSkill", "ButtonPet",
                             "ButtonRelic"};
    const float pageY = bottom + kTabHeight + kPageHeight / 2;
    for (int i = 0; i < 5; ++i) {
        Object* page = MakeUIObject(*w.mainCanvas, std::string(tabKeys[i]).substr(6) + "Page",
                                    {kWidth, kPageHeight}, {0, pageY});
        page->AddComponent<Image>()->color = kPageColor;
        screen.pages[i] = page;
    }

    // Power and growth abilities.
    for (int growth = 0; growth < 2; ++growth) {
        // Pass 0 fills the power page, paid in pixel, and pass 1 the growth page, paid in
        // whitePixel.
        BigIntegerVariable* paid = growth ? w.whitePixel : w.pixel;
        int count = 0;
        if (abilities) {
            // Adds 1 for each row whose flag matches this pass: flags false, true, true give one
            // power row and two growth rows.
            for (const auto& row : abilities->dataArray) count += row->Forgrowth() == (growth == 1);
        }
        AddList(
            *screen.pages[growth], kCellHeight,
            [=](Object& parent) {
                // The `[=]` capture copies the whole wiring struct although `w` is a reference, so
                // this function stays usable after AddShopScreen returns. Only the pointers are
                // copied; what they point to must live on.
                Object* row = MakeRow(parent, "AbilityCell", kCellHeight);
                auto* p = BuildCell<UpgradableAbilityPanel>(*row, kCellHeight);
                p->resourceIcon = AddCurrency(*p);
                p->SuperSonic = w.superSonic;
                p->SavingForFuture = w.savingForFuture;
                p->cd = w.cData;
                p->db = abilities;
                p->crystal = w.crystal;
                p->pixel = paid;
                p->forGrowth = growth == 1;
                return row;
            },
            count);
    }
    AddList(
        *screen.pages[2], kCellHeight,
        [=](Object& parent) {
            Object* row = MakeRow(parent, "SkillCell", kCellHeight);
            auto* p = BuildCell<UpgradableSkillPanel>(*row, kCellHeight);
            p->pixelIcon = AddCurrency(*p);
            p->db = skills;
            p->pixel = w.whitePixel;
            p->cd = w.cData;
            return row;
        },
        // The advertisement skill has nothing to upgrade.
        skills ? static_cast<int>(skills->size()) - 1 : 0);
    AddList(
        *screen.pages[3], kCellHeight,
        [=](Object& parent) {
            Object* row = MakeRow(parent, "PetCell", kCellHeight);
            auto* p = BuildCell<UpgradableObjectPanel>(*row, kCellHeight);
            p->pixelIcon = AddCurrency(*p);
            p->pixel = w.whitePixel;
            p->infoSheet = infoSheet;
            p->objectSheet = objectSheet;
            p->cd = w.cData;
            p->FullHouse = w.fullHouse;
            p->targets = w.fieldObjects;
            return row;
        },
        infoSheet ? static_cast<int>(infoSheet->size()) : 0);
    // One row shows kRanks consecutive sheet entries, hence the division in the count; entries
    // left over from an incomplete group get no row.
    AddList(
        *screen.pages[4], kRelicCellHeight,
        [=](Object& parent) {
            Object* row = MakeRow(parent, "RelicCell", kRelicCellHeight);
            auto* back = row->AddComponent<Image>();
            back->SetSprite("UI/cell");
            back->color = kCellColor;
            auto* p = row->AddComponent<UpgradableRelicPanel>();
            p->relicDB = relics;
            p->TextInfo = AddLabel(*row, "Info", {290, kRelicCellHeight - 14}, {-178, 0}, 28,
                                   TextAlign::Left);
            for (int j = 0; j < UpgradableRelicPanel::kRanks; ++j) {
                RelicButton& b = p->icons[static_cast<size_t>(j)];
                // Slots are 84 wide at steps of 92, leaving gaps of 8: slot 0 is centred at 35,
                // slot 1 at 127. Inside a slot the frame ends at -10, the level line runs down to
                // -36 and the button to -76, so the parts meet without overlapping.
                Object* slot =
                    MakeUIObject(*row, "Relic" + std::to_string(j), {84, 150}, {35 + 92.0f * j, 0});
                Image* frame = AddTouchableImage(*slot, "Frame", {76, 76}, {0, 28},
                                                 "UI/relicFrame" + std::to_string(j));
                frame->raycastTarget = false;
                b.icon = AddTouchableImage(*slot, "Icon", {56, 56}, {0, 28});
                b.icon->raycastTarget = false;
                b.icon->GetObject().AddComponent<OverlaysSiblings>();  // in its frame
                b.levelText = AddLabel(*slot, "Level", {84, 26}, {0, -23}, 18, TextAlign::Center);
                Image* up = AddTouchableImage(*slot, "RankUp", {84, 40}, {0, -56}, "UI/button#0");
                b.upgradeButton = up->GetObject().AddComponent<Button>();
                b.upgradeButtonText =
                    AddLabel(up->GetObject(), "Text", {80, 36}, {}, 18, TextAlign::Center);
                up->GetObject().SetActive(false);
            }
            return row;
        },
        relics ? static_cast<int>(relics->size()) / UpgradableRelicPanel::kRanks : 0);

    // The tabs, each with a badge while its list has something affordable.
    auto* tabs = bar->AddComponent<ButtonBar>();
    tabs->toggles = true;
    // Each tab gets 144 pixels and draws 136 of them; the centres run from -288 for tab 0 to 288
    // for tab 4.
    const float tabWidth = kWidth / 5;
    for (int i = 0; i < 5; ++i) {
        Object* tab =
            MakeUIObject(*bar, std::string("Tab") + tabKeys[i], {tabWidth - 8, kTabHeight - 12},
                         {-kWidth / 2 + tabWidth * (i + 0.5f), 0});
        auto* look = tab->AddComponent<Image>();
        look->SetSprite("UI/buttonBlue#0");
        auto* connected = tab->AddComponent<ConnectedButton>();
        connected->button = tab->AddComponent<Button>();
        connected->img = look;
        connected->selected = "UI/button#0";
        connected->deselected = "UI/buttonBlue#0";
        connected->tmp =
            AddLabel(*tab, "Text", {tabWidth - 12, kTabHeight - 16}, {}, 26, TextAlign::Center);
        connected->tmp->wordWrap = false;
        connected->origin = tabKeys[i];
        connected->connected = screen.pages[i];
        connected->selectFirst = false;  // the field stays in view until a list is asked for
        // Sits on the tab's upper right corner and rises 7 pixels above its top edge.
        Image* badge = AddTouchableImage(
            *tab, "Badge", {30, 30}, {tabWidth / 2 - 18, kTabHeight / 2 - 14}, "UI/exclamation");
        // A tap on the badge must still reach the tab beneath it.
        badge->raycastTarget = false;
        badge->GetObject().SetActive(false);
        // Must be on the tab itself, since PolledBadge looks at the lock of the button on its own
        // object.
        auto* watch = tab->AddComponent<PolledBadge>();
        watch->badge = &badge->GetObject();
        switch (i) {
            case 0:
            case 1:
                watch->shown = [=] {
                    if (!abilities) return false;
                    for (const auto& row : abilities->dataArray) {
                        if (row->Forgrowth() != (i == 1)) continue;
                        // Rows of type pixel are paid in the page's own currency, so on the growth
                        // tab they are checked against whitePixel; other rows are checked against
                        // crystal. The walk stops at the first affordable row.
                        BigIntegerVariable* paid = row->RESOURCETYPE() == ResourceType::pixel
                                                       ? (i == 1 ? w.whitePixel : w.pixel)
                                                       : w.crystal;
                        if (AbilityAffordable(*row, paid)) return true;
                    }
                    return false;
                };
                break;
            case 2:
                watch->shown = [=] {
                    if (!skills || !w.whitePixel) return false;
                    // Skips the last skill, as the list does. Writing `s + 1 < size()` also
                    // handles an empty sheet, where an unsigned `size() - 1` would wrap to a huge
                    // number.
                    for (size_t s = 0; s + 1 < skills->size(); ++s) {
                        SkillSheetData& row = (*skills)[s];
                        if (row.Level() < row.Maxlevel() &&
                            row.CostCalculated() <= w.whitePixel->Value())
                            return true;
                    }
                    return false;
                };
                break;
            case 3:
                watch->shown = [=] {
                    if (!infoSheet || !objectSheet || !w.whitePixel) return false;
                    for (size_t id = 0; id < infoSheet->size(); ++id) {
                        const int32_t level = (*infoSheet)[id].Currentlevel();
                        // The price stands in the row of the level being bought: a pet at level 3
                        // is checked against its level 4 row. The row number is only used after
                        // the maximum level and the sheet's size have been checked.
                        const size_t row =
                            ObjectSheetData::RowOf(static_cast<int32_t>(id), level + 1);
                        if (level >= ObjectInfoSheetData::kMaxLevel || row >= objectSheet->size())
                            continue;
                        if (BigInteger((*objectSheet)[row].Price()) <= w.whitePixel->Value())
                            return true;
                    }
                    return false;
                };
                break;
            default:
                break;  // rank-ups cost nothing; their buttons show themselves
        }
    }
    // Every page starts closed, whatever its list holds.
    for (Object* page : screen.pages) page->SetActive(false);
    return screen;
}

}  // namespace pixling
