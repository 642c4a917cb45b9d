/*
 * Fills four kinds of list cell and carries out what the player does on them. ScrollCellIndex
 * binds a cell to a row by storing its index and redraws it; Bound() keeps the redraws of the
 * upgradable cells from running before that. Rewards, exchanges and claims pass their change to
 * Buy as a function and are closed with EndPurchase under the same PurchaseList value. The OnFrame
 * methods compare live values with remembered ones, so cells follow changes made elsewhere.
 */
#include "progression/collection_panels.h"

#include <algorithm>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/particle_controller.h"
#include "numbers/purchase.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/achieve_sheet.h"
#include "progression/exchange_sheet.h"

namespace pixling {
namespace {

constexpr engine::Color kGrey{0.25f, 0.25f, 0.25f, 0.5f};

// A list that is not set counts as empty, so nothing is collected.
bool Contains(const IntegerList* list, int32_t v) {
    return list && std::find(list->list.begin(), list->list.end(), v) != list->list.end();
}

void ShowLook(engine::Image* image, int32_t look, bool collected) {
    if (!image) return;
    image->SetSprite(LookPicture(look));
    image->color = collected ? engine::Color::White() : kGrey;
}

}  // namespace

// Four looks share a character number: look 6 gives 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3, hence
// "Character/char2-3".
std::string LookPicture(int32_t look) {
    return "Character/char" + std::to_string(look / 4 + 1) + "-" + std::to_string(look % 4 + 1);
}

// --- character select ---

bool CharacterSelectPanel::IsAvailable() const {
    return Contains(collectedVisualIds, id);
}

bool CharacterSelectPanel::IsCurrent() const {
    return CData && CData->VisualId() == id;
}

// Also serves as the full refresh of a cell already bound, called with its own id. Remembering the
// character's Id here keeps OnFrame from binding again until it changes.
void CharacterSelectPanel::ScrollCellIndex(int index) {
    pastId = CData ? CData->Id() : 0;
    pastVisualId = CData ? CData->VisualId() : 0;
    id = index;
    // A negative index becomes a huge size_t and fails the bound check, so it gives no row, just
    // like an index past the end.
    data = evolDB && static_cast<size_t>(index) < evolDB->size() ? &(*evolDB)[index] : nullptr;
    if (UpgradeButton) {
        // Being current is tested before being collected, so the look in use gets picture 2
        // whether or not it is in the collected list.
        const int look = IsCurrent() ? 2 : (IsAvailable() ? 0 : 1);
        UpgradeButton->raycastTarget = !IsCurrent() && IsAvailable();
        // An empty entry leaves the button's present picture in place.
        if (!selectSprites[look].empty()) UpgradeButton->SetSprite(selectSprites[look]);
    }
    if (buttonText) {
        // On the dark picture of a look not collected, the normal colour would not read.
        buttonText->color =
            IsCurrent() ? textCols[1]
                        : (IsAvailable() ? textCols[0] : engine::Color{0.6f, 0.6f, 0.66f, 1});
    }
    ResetInfo();
    isClicking = false;
}

void CharacterSelectPanel::ResetInfo() {
    if (!Bound()) return;
    ShowLook(Icon, id, IsAvailable());
    if (qMark) qMark->GetObject().SetActive(!IsAvailable());
    ResetText();
}

void CharacterSelectPanel::ResetText() {
    if (!Bound()) return;
    if (Price) Price->SetText(TextManager::Translate(IsCurrent() ? "Selected" : "Select"));
    if (TextInfo) {
        // A look not collected yet keeps its name and story to itself.
        const std::string n = std::to_string(id);
        TextInfo->SetText(IsAvailable()
                              ? "<color=#f8c53a>" + TextManager::Translate("MonTitle" + n) +
                                    "<size=65%></color>\n" + TextManager::Translate("MonExpl" + n)
                              : "<color=#f8c53a>?</color>");
    }
}

// Takes the look if it is collected, not already worn and no change is running. The new visual id
// is set before lookChanged runs, so the callback finds it in the character data.
void CharacterSelectPanel::OnPointerUp() {
    if (!Bound() || IsCurrent() || !IsAvailable() || !CData) return;
    if (isChanging && isChanging()) return;
    SizePump();
    CData->SetVisualId(id);
    if (lookChanged) lookChanged();
    ResetInfo();
    // The whole list is bound again because the cell of the previous look has to lose its
    // "Selected" state as well.
    if (engine::Object* list = GetObject().Parent()) {
        for (auto* cell : list->GetComponentsInChildren<CharacterSelectPanel>()) {
            cell->ScrollCellIndex(cell->id);
        }
    }
}

void CharacterSelectPanel::OnFrame() {
    if (!Bound() || !CData) return;
    // A new character Id can come with a different current look or collection, so the button,
    // colours and texts are all redone.
    if (CData->Id() != pastId) ScrollCellIndex(id);
    pastId = CData->Id();
}

// --- collection ---

bool CollectedPanel::IsCollected() const {
    return Contains(CollectedIds, id);
}

// The badge needs three things: the look is collected, it has a row, and that row is not yet
// rewarded. Without a row the reward label keeps its former text.
void CollectedPanel::ScrollCellIndex(int index) {
    id = index;
    data = evolDB && static_cast<size_t>(index) < evolDB->size() ? &(*evolDB)[index] : nullptr;
    const bool collected = IsCollected();
    ShowLook(icon, index, collected);
    if (qMark) qMark->GetObject().SetActive(!collected);
    if (RewardBG) RewardBG->SetActive(collected && data && !data->Isrewarded());
    if (rewardText && data) rewardText->SetText("+" + std::to_string(data->Reward()));
}

void CollectedPanel::GiveReward() {
    if (!data || data->Isrewarded() || !IsCollected()) return;  // paid once per look
    if (SoundManager::instance) SoundManager::instance->PlayFX(kRewardSound);
    engine::Object& self = GetObject();
    // A punch stopped halfway leaves the cell at an odd scale. Resetting it to 1 before the next
    // one keeps quick taps from building on that leftover size.
    if (punch.IsPlaying()) {
        punch.Kill();
        self.GetTransform().SetLocalScale({1, 1});
    }
    punch = engine::PunchScale(self, {0.1f, 0.1f}, 0.2f, 0, 1);
    // The look's reward is claimed like a purchase that pays: kept with the crystals at once.
    Buy({PurchaseList::look, nullptr, {}, [this] {
             if (crystal) crystal->SetValue(crystal->Value() + BigInteger(data->Reward()));
             data->SetIsrewarded(true);
         }});
    if (RewardBG) RewardBG->SetActive(false);
    ScrollCellIndex(id);
    EndPurchase(PurchaseList::look);
}

void CollectedPanel::OnEnable() {
    // The id is still -1 until the list first binds the cell, and then there is nothing to draw.
    if (id >= 0) ScrollCellIndex(id);
}

void CollectedPanel::OnFrame() {
    if (id < 0 || !cData) return;
    // pastId starts at -1 and binding does not set it, so the first frame with a character Id of 0
    // or more refreshes the cell once.
    if (cData->Id() != pastId) ScrollCellIndex(id);
    pastId = cData->Id();
}

// --- exchange ---

bool ExchangePanel::Full() const {
    return pc && pc->IsFull();
}

// A balance equal to the cost is enough. Both buy methods ask again here, so they do not depend on
// the button state set in OnFrame.
bool ExchangePanel::IsBuyable() const {
    return data && crystal && crystal->Value() >= cost && !Full();
}

void ExchangePanel::ScrollCellIndex(int index) {
    if (Icon) {
        Icon->SetSprite("Icon/exchange" + std::to_string(index));
    }
    data = db && static_cast<size_t>(index) < db->size() ? &(*db)[index] : nullptr;
    ResetInfo();
}

// Works out amount and cost for the bound row, then updates the labels. The buy methods and
// ResetText use these stored values, so this has to run before them.
void ExchangePanel::ResetInfo() {
    if (!data) return;
    // This method can run many times on one cell. Without clearing first, handlers would pile up
    // and one click would buy several times, or buy the offer of an earlier row.
    if (But) But->onClick.RemoveAllListeners();
    const std::vector<int32_t>& prices = data->Cost();
    if (data->SellsPixels()) {
        const BigInteger needed = pc ? pc->Needed() : BigInteger(0);
        // Amount() acts as a percentage of what is needed: 5000 needed and an Amount() of 10 give
        // 5000 / 100 * 10 = 500 pixels.
        amount = needed / BigInteger(100) * BigInteger(data->Amount());
        offerText = amount.ToShortString() + " " + TextManager::Translate("Pixel");
        if (But) But->onClick.AddListener([this] { BuyPixel(); });
        // A negative Id counts as stage 0. With three prices, stage 5 uses min(5, 2) = 2, the last
        // one; the empty list is tested first because size() - 1 would wrap around there.
        const size_t stage = static_cast<size_t>(std::max(cData ? cData->Id() : 0, 0));
        // A stage beyond the price list pays the last price rather than failing.
        cost =
            prices.empty() ? BigInteger(0) : BigInteger(prices[std::min(stage, prices.size() - 1)]);
    } else {
        // The coins scale with the wave: an HP of 300 and an Amount() of 5 give 1500. Without
        // waveHp the amount is 0.
        amount = (waveHp ? waveHp() : BigInteger(0)) * BigInteger(data->Amount());
        offerText = amount.ToShortString() + " " + TextManager::Translate("Coin");
        if (But) But->onClick.AddListener([this] { BuyWhitePixel(); });
        cost = prices.empty() ? BigInteger(0) : BigInteger(prices[0]);
    }
    if (Price) Price->SetText(Full() ? kFinalPrice : cost.ToShortString());
    ResetText();
}

// Only the unit word is translated anew; the amount stays as ResetInfo left it, so a language
// change does not alter the offer.
void ExchangePanel::ResetText() {
    if (!data || !TextInfo) return;
    const std::string unit = TextManager::Translate(data->SellsPixels() ? "Pixel" : "Coin");
    offerText = amount.ToShortString() + " " + unit;
    TextInfo->SetText(offerText);
}

void ExchangePanel::BuyPixel() {
    if (!IsBuyable()) return;
    Buy({PurchaseList::exchange, crystal, cost, [this] {
             if (pixel) pixel->SetValue(pixel->Value() + amount);
         }});
    SizePump();
    PlayUpgradeSound();
    if (pc) {
        // The flag is raised before ShowChange so that the controller already has it set during
        // that call.
        pc->needProgressUpdate = true;
        pc->ShowChange();
    }
    EndPurchase(PurchaseList::exchange);
}

void ExchangePanel::BuyWhitePixel() {
    if (!IsBuyable()) return;
    Buy({PurchaseList::exchange, crystal, cost, [this] {
             if (whitePixel) whitePixel->SetValue(whitePixel->Value() + amount);
         }});
    SizePump();
    PlayUpgradeSound();
    EndPurchase(PurchaseList::exchange);
}

void ExchangePanel::OnFrame() {
    if (!But) return;
    const bool buyable = IsBuyable();
    // Comparing first means the button and the price colour are touched only when the answer
    // changes, not on every frame.
    if (But->Interactable() != buyable) {
        But->SetInteractable(buyable);
        if (Price)
            Price->color = buyable ? engine::Color::White() : engine::Color{0.62f, 0.62f, 0.68f, 1};
    }
}

// --- achievements ---

AchieveSheetData& AchivementPanel::Data() const {
    // Precondition: achieveSheet is set and id is a row of it. The redraw methods test Bound() and
    // the sheet before coming here.
    return (*achieveSheet)[static_cast<size_t>(id)];
}

// A counter that is missing or null reads as 0, so its achievement simply shows no progress.
int32_t AchivementPanel::param() const {
    const size_t i = static_cast<size_t>(id);
    return i < parameters.size() && parameters[i] ? parameters[i]->Value() : 0;
}

// A counter of 30 against a goal of 120 fills 0.25, and one past the goal stays at 1. A goal of 0
// gives a full bar instead of a division by zero.
float AchivementPanel::Fill() const {
    if (Data().IsComplete()) return 1;
    return goal > 0 ? std::clamp(static_cast<float>(param()) / goal, 0.0f, 1.0f) : 1;
}

void AchivementPanel::ScrollCellIndex(int index) {
    id = index;
    SetButton(false);
    ResetInfo();
}

void AchivementPanel::ResetInfo() {
    if (!Bound() || !achieveSheet) return;
    if (Icon) {
        // Pictures count from 1 but text keys from 0: id 0 uses "Icon/achievement1" together with
        // "AchieveTitle0" and "AchieveExpl0".
        Icon->SetSprite("Icon/achievement" + std::to_string(id + 1));
    }
    // Set before the bar and the texts, which both read it. With goal 10, goalgap 5 and level 3 it
    // becomes 10 + 5 * 2 = 20.
    goal = Data().GoalCalculated();
    pastParam = param();
    if (FillImage) FillImage->SetFillAmount(Fill());
    ResetText();
    if (Price) {
        Price->SetText(Data().IsComplete() ? ExchangePanel::kFinalPrice
                                           : std::to_string(Data().Reward()));
    }
}

void AchivementPanel::ResetText() {
    if (!Bound() || !achieveSheet) return;
    if (getText) getText->SetText(TextManager::Translate("Get"));
    const AchieveSheetData& row = Data();
    const std::string n = std::to_string(id);
    const std::string level = row.IsComplete() ? MaxLevelText() : LevelText(row.Level());
    const std::string expl =
        row.IsComplete()
            ? TextManager::Translate("Completed")
            : FormatText(TextManager::Translate("AchieveExpl" + n), {std::to_string(goal)});
    if (TextInfo) {
        TextInfo->SetText("<color=#f8c53a>" + level + " " +
                          TextManager::Translate("AchieveTitle" + n) + "<size=60%></color>\n" +
                          expl);
    }
}

// Compares with the goal stored by ResetInfo, so that has to run after every level change, as
// Upgrade does.
bool AchivementPanel::Available() {
    return achieveSheet && param() >= goal && !Data().IsComplete();
}

bool AchivementPanel::BelowMax() const {
    return achieveSheet && !Data().IsComplete();
}

void AchivementPanel::OnFrame() {
    if (!Bound() || !achieveSheet) return;
    UpgradablePanel::OnFrame();
    // The bar is redrawn only when the counter moved; a new goal is handled by ResetInfo instead.
    if (param() != pastParam && FillImage) FillImage->SetFillAmount(Fill());
    pastParam = param();
}

void AchivementPanel::OnPointerDown() {
    PressHold();
}

void AchivementPanel::OnPointerUp() {
    ReleaseHold();
    // Upgrade leaves its claims open; they are closed here, once the hold has been released.
    EndPurchase(PurchaseList::claim);
}

// Tests the goal and the maximum itself, so a call that comes too early pays nothing.
void AchivementPanel::Upgrade() {
    if (!Bound() || !achieveSheet || param() < goal || Data().IsComplete()) return;
    SizePump();
    if (SoundManager::instance) SoundManager::instance->PlayFX(kUpgradeSound);
    // A claim pays instead of costing: its reward is the change bought.
    Buy({PurchaseList::claim, nullptr, {}, [this] {
             if (crystal) crystal->SetValue(crystal->Value() + BigInteger(Data().Reward()));
             Data().LevelUp();
         }});
    // Moves the cell to its next goal. With goal 10 and goalgap 5, a claim at level 1 raises the
    // goal to 15, so a counter of 12 cannot claim again. `claimed` follows, when the level is
    // already up to date.
    ResetInfo();
    if (claimed) claimed();
}

}  // namespace pixling
