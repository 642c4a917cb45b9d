/*
 * Visits the menu screens in turn, driven by one call to Step per frame. A visit clicks a screen's
 * tab, scrolls to a row, acts on its cell, goes on to the next row, and clicks the tab again after
 * the last one; the hunt is a single button press instead. The row and wait counters carry the
 * visit across frames, because a cell can be used only once the list has bound it to the wanted
 * row. Attach has to find the menu before any visit can start.
 */
#include "scenes/bot/bot_menus.h"

#include <algorithm>

#include "battle/battle_ui.h"
#include "economy/character_data.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_list.h"
#include "presentation/button_bar.h"
#include "progression/collection_panels.h"
#include "scenes/bot/battle_stats.h"

namespace pixling {

namespace {

// How many tries a row gets to show its cell before it is skipped.
constexpr int kGiveUpFrames = 4;

bool Usable(const engine::Button* button) {
    return button && button->GetObject().ActiveInHierarchy() && button->Interactable();
}

}  // namespace

// Either lookup may find nothing: without the menu no visit starts, and without the hunt panel
// Hunt returns false.
void BotMenus::Attach(engine::Scene& scene) {
    menu = scene.Find("Menu");
    engine::Object* hunting = scene.Find("BossHunt");
    huntPanel = hunting ? hunting->GetComponent<BattleUI>() : nullptr;
}

ConnectedButton* BotMenus::Tab(int which) const {
    if (!menu) return nullptr;
    for (ConnectedButton* tab : menu->GetComponentsInChildren<ConnectedButton>(true)) {
        if (tab->origin == kTabKeys[which]) return tab;
    }
    return nullptr;
}

engine::ScrollList* BotMenus::List() const {
    ConnectedButton* tab = Tab(screen);
    return tab && tab->connected ? tab->connected->GetComponentInChildren<engine::ScrollList>(true)
                                 : nullptr;
}

// Clicking a selected tab closes its screen, while clicking an unselected one would open it, hence
// the check. The visit ends even if the tab can't be clicked, so Step doesn't stay stuck in it.
void BotMenus::Close() {
    ConnectedButton* tab = Tab(screen);
    if (tab && tab->IsSelected() && Usable(tab->button)) tab->button->Click();
    open = false;
}

// Takes the highest collected id as the newest look. One cell with its data set is enough, so the
// search stops there; -1 means no look was found and matches no real choice.
int BotMenus::NewestLook() const {
    engine::ScrollList* list = List();
    if (!list) return -1;
    int newest = -1;
    for (engine::Object* cell : list->Cells()) {
        auto* panel = cell->GetComponent<CharacterSelectPanel>();
        if (!panel || !panel->collectedVisualIds || !panel->CData) continue;
        for (int32_t look : panel->collectedVisualIds->list) newest = std::max(newest, look);
        break;
    }
    return newest;
}

bool BotMenus::Hunt(BattleStats& stats) {
    if (!huntPanel || !Usable(huntPanel->huntButton)) return false;
    huntPanel->huntButton->Click();  // the hunt leaves the page for the field
    ++stats.hunts;
    return true;
}

// True means the row is finished, even if there was nothing to tap; false means its cell isn't
// there yet and the caller should try again. Cells are matched through IndexOf because their place
// among the cells need not be their row.
bool BotMenus::ActOn(int at, BattleStats& stats) {
    engine::ScrollList* list = List();
    if (!list) return true;
    engine::Object* cell = nullptr;
    for (engine::Object* c : list->Cells()) {
        if (list->IndexOf(c) == at && c->ActiveInHierarchy()) cell = c;
    }
    if (!cell) return false;
    if (auto* reward = cell->GetComponent<CollectedPanel>()) {
        if (reward->RewardBG && reward->RewardBG->ActiveInHierarchy()) {
            if (auto* claim = reward->RewardBG->GetComponent<engine::Button>(); Usable(claim)) {
                claim->Click();
                ++stats.collectionClaims;
            }
        }
    } else if (auto* look = cell->GetComponent<CharacterSelectPanel>()) {
        // Only the newest look is picked, so going down the list doesn't put on each one in turn.
        // It is counted only if the release really made it current.
        if (look->IsAvailable() && !look->IsCurrent() && look->id == NewestLook() &&
            look->UpgradeButton && look->UpgradeButton->raycastTarget) {
            look->OnPointerUp();  // the select button acts on release
            if (look->IsCurrent()) ++stats.looksWorn;
        }
    } else if (auto* offer = cell->GetComponent<ExchangePanel>()) {
        // The reserve must remain after paying: an offer costing 300 needs at least 1800 crystals.
        if (crystal && Usable(offer->But) &&
            crystal->Value() >= offer->cost + BigInteger(kExchangeReserve)) {
            offer->But->Click();
            ++stats.exchanges;
        }
    } else if (auto* goal = cell->GetComponent<AchivementPanel>()) {
        if (goal->ButtonOn()) {
            // A tap: press and release within a frame claims one level.
            goal->OnPointerDown();
            goal->OnPointerUp();
            ++stats.achievementClaims;
        }
    }
    return true;
}

bool BotMenus::Step(float seconds, bool mayStart, BattleStats& stats) {
    if (!open) {
        // The timer runs on while a visit isn't allowed, so an overdue one starts on the first
        // frame that allows it. It stands still during a visit.
        visitIn -= seconds;
        if (!mayStart || visitIn > 0 || !menu) return false;
        visitIn = kVisitSeconds;
        // The turn is used up before the tab is checked, so a locked screen waits a full round. As
        // screen starts at 0, the first visit goes to collection and the hunt comes after
        // achievements.
        screen = (screen + 1) % kScreens;
        ConnectedButton* tab = Tab(screen);
        if (!tab || !Usable(tab->button)) return false;  // still locked by its tutorial
        if (!tab->IsSelected()) tab->button->Click();
        open = true;
        row = 0;
        waitFrames = 0;
        if (engine::ScrollList* list = List()) list->ScrollTo(0);
        return true;
    }
    // A started hunt has already left the page, so only a hunt that didn't start needs the tab
    // closed.
    if (screen == hunt) {
        if (!Hunt(stats)) Close();
        open = false;
        return false;
    }
    engine::ScrollList* list = List();
    if (!list || row >= list->Count()) {
        Close();
        return false;
    }
    // Three failed tries keep waiting; the fourth gives the row up so the visit can't hang.
    if (!ActOn(row, stats) && ++waitFrames < kGiveUpFrames) return true;
    waitFrames = 0;
    if (++row < list->Count()) list->ScrollTo(row);
    return true;
}

}  // namespace pixling
