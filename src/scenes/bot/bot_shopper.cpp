/*
 * Buys one upgrade at a time through the same lists and buttons a player uses. Step first chooses
 * an offer, opens its list and scrolls to it, then on later calls presses the button once the cell
 * is there, and finally closes the lists. A free relic rank-up comes first, otherwise the cheapest
 * offer within budget. ForEachOffer supplies the offers both for choosing and for telling whether
 * anything is affordable, so locks, maximum levels and currencies are judged the same way in both.
 */
#include "scenes/bot/bot_shopper.h"

#include <functional>
#include <optional>

#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_list.h"
#include "presentation/button_bar.h"
#include "progression/upgradable_panels.h"

namespace pixling {

namespace {

// How many tries a chosen offer gets before it is dropped and a new choice is made.
constexpr int kGiveUpFrames = 4;

// A missing currency gives -1, which no price of zero or more fits. Halving 100 leaves 50 to
// spend.
BigInteger Budget(const BigIntegerVariable* money, bool halved) {
    if (!money) return BigInteger(-1);
    return halved ? money->Value() / BigInteger(2) : money->Value();
}

}  // namespace

engine::ScrollList* BotShopper::ListOf(int list) const {
    engine::Object* page = screen.pages[list];
    return page ? page->GetComponentInChildren<engine::ScrollList>(true) : nullptr;
}

// Tabs are matched to lists by their order under the bar, so that order must follow the list
// numbers. Null is returned if the bar has too few tabs.
ConnectedButton* BotShopper::TabOf(int list) const {
    if (!screen.tabBar) return nullptr;
    auto tabs = screen.tabBar->GetComponentsInChildren<ConnectedButton>(true);
    return list < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(list)] : nullptr;
}

bool BotShopper::Unlocked(int list) const {
    // A list whose tutorial has not been shown yet is behind its lock: no player can open it.
    const ConnectedButton* tab = TabOf(list);
    return tab && tab->button && tab->button->Interactable() &&
           tab->GetObject().ActiveInHierarchy();
}

// A selected tab is left alone, since clicking it again would close the list.
void BotShopper::Open(int list) {
    ConnectedButton* tab = TabOf(list);
    if (tab && tab->button && !tab->IsSelected()) tab->button->Click();
}

void BotShopper::CloseAll() {
    if (!screen.tabBar) return;
    for (ConnectedButton* tab : screen.tabBar->GetComponentsInChildren<ConnectedButton>(true)) {
        // A second tap closes the list.
        if (tab->IsSelected() && tab->button) tab->button->Click();
    }
}

// Returns null until the list has an active cell bound to the row, which may take some frames
// after scrolling.
UpgradablePanel* BotShopper::CellFor(int list, int row) const {
    engine::ScrollList* scroll = ListOf(list);
    if (!scroll) return nullptr;
    for (engine::Object* cell : scroll->Cells()) {
        if (scroll->IndexOf(cell) == row && cell->ActiveInHierarchy()) {
            return cell->GetComponent<UpgradablePanel>();
        }
    }
    return nullptr;
}

std::optional<int> BotShopper::RankUpRow() const {
    // A relic at its maximum whose next rank can still grow: the rank-up button shows.
    if (!relics || !Unlocked(relic)) return std::nullopt;
    for (size_t i = 0; i + 1 < relics->size(); ++i) {
        // The sheet holds each family's ranks one after another. A family's last rank is skipped
        // because the entry after it belongs to the next family.
        if (i % UpgradableRelicPanel::kRanks == UpgradableRelicPanel::kRanks - 1) continue;
        const RelicSheetData& r = (*relics)[i];
        const RelicSheetData& next = (*relics)[i + 1];
        if (r.Level() >= r.Maxlevel() && next.Level() < next.Maxlevel()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Reports each upgrade that is below its maximum in an unlocked list, with its list, row, price
// and currency. The price may be a temporary, so a callback that wants to keep it must copy it.
// The currency may be null.
void BotShopper::ForEachOffer(const std::function<void(int, int, const BigInteger&,
                                                       const BigIntegerVariable*)>& offer) const {
    if (abilities) {
        int index[2] = {0, 0};
        for (const auto& a : abilities->dataArray) {
            const int list = a->Forgrowth() ? growth : power;
            // The row is counted before any ability is skipped, so it stays the ability's place in
            // its own list. Growth, power, growth get rows 0, 0 and 1, even if the first is at its
            // maximum.
            const int row = index[list]++;
            if (a->Level() >= a->Maxlevel() || !Unlocked(list)) continue;
            const bool pixels = a->RESOURCETYPE() == ResourceType::pixel;
            // The pixel type alone doesn't settle the currency: in the power list it is paid in
            // pixels, in the growth list in coins. Any other type is paid in crystals.
            const BigIntegerVariable* money = !pixels ? crystal : list == power ? pixel : coins;
            offer(list, row, a->CostCalculated(), money);
        }
    }
    if (skills && Unlocked(skill)) {
        // The bound leaves out the sheet's last entry, so that one is never offered.
        for (size_t s = 0; s + 1 < skills->size(); ++s) {
            SkillSheetData& k = (*skills)[s];
            if (k.Level() < k.Maxlevel()) {
                offer(skill, static_cast<int>(s), k.CostCalculated(), coins);
            }
        }
    }
    if (objectInfo && objectLevels && Unlocked(pet)) {
        for (size_t id = 0; id < objectInfo->size(); ++id) {
            const int32_t level = (*objectInfo)[id].Currentlevel();
            // The price stands in the row of the level being bought, hence level + 1. A row beyond
            // the sheet is skipped.
            const size_t row = ObjectSheetData::RowOf(static_cast<int32_t>(id), level + 1);
            if (level >= ObjectInfoSheetData::kMaxLevel || row >= objectLevels->size()) continue;
            offer(pet, static_cast<int>(id), BigInteger((*objectLevels)[row].Price()), coins);
        }
    }
}

// Compares with the full balance, without the halving Choose may apply. With 100 pixels and half
// kept for evolution, a price of 80 counts as affordable here but is not chosen.
bool BotShopper::AnythingAffordable() const {
    if (RankUpRow()) return true;
    bool affordable = false;
    ForEachOffer([&](int, int, const BigInteger& price, const BigIntegerVariable* money) {
        affordable = affordable || (money && price <= money->Value());
    });
    return affordable;
}

// Returns a choice with a negative list when nothing fits the budget.
BotShopper::Choice BotShopper::Choose() const {
    if (const std::optional<int> row = RankUpRow()) return {relic, *row};  // free, so first
    Choice best;
    std::optional<BigInteger> cheapest;
    ForEachOffer([&](int list, int row, const BigInteger& price, const BigIntegerVariable* money) {
        const BigInteger budget = Budget(money, money == pixel && pixelsPayEvolution);
        // Prices are compared as bare numbers across currencies, so 50 crystals beat 60 pixels. On
        // a tie the offer reported first stays.
        if (price > budget || (cheapest && price >= *cheapest)) return;
        cheapest = price;
        best = {list, row};
    });
    return best;
}

// Returns kWorking while a purchase is in progress, the list's number once the buy button was
// pressed, and kNothing if there was no choice or the cell never became usable.
int BotShopper::Step() {
    if (pending.list < 0) {
        pending = Choose();
        if (pending.list < 0) return kNothing;
        Open(pending.list);
        // A relic choice holds a sheet index, but the list shows one row per family, so the index
        // is divided by the number of ranks.
        const int row =
            pending.list == relic ? pending.row / UpgradableRelicPanel::kRanks : pending.row;
        if (engine::ScrollList* scroll = ListOf(pending.list)) scroll->ScrollTo(row);
        waitFrames = 0;
        return kWorking;
    }
    bool bought = false;
    if (pending.list == relic) {
        // The quotient finds the family's cell and the remainder below finds the rank's icon
        // inside it.
        const int family = pending.row / UpgradableRelicPanel::kRanks;
        auto* panel = dynamic_cast<UpgradableRelicPanel*>(CellFor(relic, family));
        const RelicButton* b =
            panel ? &panel->icons[static_cast<size_t>(pending.row % UpgradableRelicPanel::kRanks)]
                  : nullptr;
        if (b && b->upgradeButton && b->upgradeButton->GetObject().ActiveInHierarchy()) {
            b->upgradeButton->Click();
            bought = true;
        }
    } else if (UpgradablePanel* panel = CellFor(pending.list, pending.row);
               panel && panel->ButtonOn()) {
        // A tap: press and release within a frame buys one level.
        panel->OnPointerDown();
        panel->OnPointerUp();
        bought = true;
    }
    // The first three misses wait for the cell; the fourth falls through to the clean-up, so an
    // offer that can't be pressed doesn't block the shopper.
    if (!bought && ++waitFrames < kGiveUpFrames) return kWorking;
    // The list is saved first because clearing pending, which lets the next call choose afresh,
    // would lose the value to return.
    const int list = pending.list;
    pending = {};
    CloseAll();
    return bought ? list : kNothing;
}

}  // namespace pixling
