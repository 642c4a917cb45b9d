/*
 * Fills in the upgrade panels for abilities, skills, field objects and relic ranks. The scroll
 * list binds a cell through ScrollCellIndex, and ResetInfo then works out the price and texts. For
 * the first three, Available compares that stored price with the money, so Upgrade calls ResetInfo
 * after buying, and the release of the button ends the purchase with EndPurchase. Relic cells
 * differ: they show several rows at once, have their own click buttons and take no money, since a
 * rank is paid for with the rank below it.
 */
#include "progression/upgradable_panels.h"

#include <cmath>
#include <cstdio>

#include "economy/character_data.h"
#include "economy/economy_seams.h"
#include "numbers/ability_sheet.h"
#include "numbers/game_events.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/purchase.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/field_object_shelf.h"

namespace pixling {

namespace {

constexpr const char* kTitleColour = "<color=#f8c53a>";

void Count(IntegerVariable* counter) {
    if (counter) Announce(events::Counted{counter});
}

// Picture suffix for the character's look, repeating after four: visual id 6 gives "2". Without a
// character it is "0".
std::string Stage(const CharacterData* cd) {
    return std::to_string(cd ? cd->VisualId() % 4 : 0);
}

void SetLabel(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string PriceText(bool atMax, const BigInteger& price) {
    return atMax ? "X" : price.ToShortString();
}

}  // namespace

// ---- Abilities ----

void UpgradableAbilityPanel::InitDataArray() {
    // A filled list is never rebuilt, so forGrowth and db must be set before the first call. The
    // entries point at rows owned by db.
    if (!dataArray.empty() || !db) return;
    for (const auto& row : db->dataArray) {
        if (row->Forgrowth() == forGrowth) dataArray.push_back(row.get());
    }
}

void UpgradableAbilityPanel::OnEnable() {
    InitDataArray();
    UpgradablePanel::OnEnable();
}

void UpgradableAbilityPanel::ScrollCellIndex(int index) {
    InitDataArray();
    // The index counts only the rows kept by InitDataArray, not the rows of the sheet; the icon
    // below goes by the row's own id, so id 4 shows Icon/ability5.
    if (index < 0 || static_cast<size_t>(index) >= dataArray.size()) return;
    ab = dataArray[static_cast<size_t>(index)];
    if (Icon) Icon->SetSprite("Icon/ability" + std::to_string(ab->Id() + 1));
    // A recycled cell still has the look of its previous row. It starts disabled, and the next
    // OnFrame enables it if the new row is affordable.
    SetButton(false);
    ResetInfo();
    // A hold begun on the previous row must not go on buying the new one.
    isClicking = false;
}

// Besides the texts, this picks toCompare, the balance Available checks. UpgradeCore chooses its
// resource by the same RESOURCETYPE test, and the two must agree or the button would be enabled by
// one currency and charge another.
void UpgradableAbilityPanel::ResetInfo() {
    if (!ab) return;
    price = ab->CostCalculated();
    if (ab->RESOURCETYPE() == ResourceType::pixel) {
        toCompare = pixel;
        if (resourceIcon) {
            resourceIcon->SetSprite((forGrowth ? "Icon/coin" : "Icon/pixel") + Stage(cd));
            // The power list pays with pixels, which wear the character's theme colour.
            resourceIcon->color = !forGrowth && cd ? cd->CurrentTheme() : engine::Color::White();
        }
    } else {
        toCompare = crystal;
        if (resourceIcon) {
            resourceIcon->SetSprite(crystalImg);
            resourceIcon->color = engine::Color::White();
        }
    }
    ResetText();
    SetLabel(Price, PriceText(ab->Level() >= ab->Maxlevel(), price));
}

// For id 3 in the power list the keys are AbilityPowerTitle3, AbilityPowerExpl3-0 and
// AbilityPowerExpl3-1, the last with the current value filled in. The size tag opened after the
// title is not closed, so it covers the rest of the text.
void UpgradableAbilityPanel::ResetText() {
    if (!ab || !TextInfo) return;
    const std::string n = std::to_string(ab->Id());
    const std::string title = ab->Forgrowth() ? "AbilityGrowthTitle" : "AbilityPowerTitle";
    const std::string expl = ab->Forgrowth() ? "AbilityGrowthExpl" : "AbilityPowerExpl";
    const std::string level =
        ab->Level() >= ab->Maxlevel() ? MaxLevelText() : LevelText(ab->Level());
    const std::string value = ab->Value().ToShortString();
    TextInfo->SetText(std::string(kTitleColour) + level + " " + TextManager::Translate(title + n) +
                      "<size=60%></color>\n" + TextManager::Translate(expl + n + "-0") + "\n" +
                      FormatText(TextManager::Translate(expl + n + "-1"), {value}));
}

bool UpgradableAbilityPanel::BelowMax() const {
    return ab && ab->Level() < ab->Maxlevel();
}

bool UpgradableAbilityPanel::Available() {
    return ab && toCompare && price <= toCompare->Value() && BelowMax();
}

// Returns true only if a level was bought. The cost is calculated afresh here rather than taken
// from the stored price, and sound, pump and counters come after Buy has succeeded, so a refused
// purchase leaves no trace.
bool UpgradableAbilityPanel::UpgradeCore() {
    if (!ab || !BelowMax()) return false;
    const bool paidInPixels = ab->RESOURCETYPE() == ResourceType::pixel;
    BigIntegerVariable* resource = paidInPixels ? pixel : crystal;
    if (!resource) return false;
    const PurchaseList list = forGrowth ? PurchaseList::growth : PurchaseList::power;
    if (!Buy({list, resource, ab->CostCalculated(), [this] { ab->Upgrade(); }})) return false;
    SizePump();
    PlayUpgradeSound();
    if (paidInPixels) {
        if (ab->ABILITYTYPE() == AbilityType::ShootingSpeed) Count(SuperSonic);
        if (ab->ABILITYTYPE() == AbilityType::FairDeal) Count(SavingForFuture);
    }
    return true;
}

void UpgradableAbilityPanel::Upgrade() {
    UpgradeCore();
    ResetInfo();
}

// ReleaseHold comes first because a tap makes its purchase there; the character's numbers, the
// neighbouring panels and EndPurchase must all see the level it added.
void UpgradableAbilityPanel::OnPointerUp() {
    ReleaseHold();
    if (cd && cd->Connected) cd->Connected->SetAbilityNumbers();
    ResetPanels();
    EndPurchase(forGrowth ? PurchaseList::growth : PurchaseList::power);
}

// ---- Skills ----

void UpgradableSkillPanel::ScrollCellIndex(int index) {
    if (!db || index < 0 || static_cast<size_t>(index) >= db->size()) return;
    id = index;
    isClicking = false;
    skill = &(*db)[static_cast<size_t>(index)];
    SetButton(false);
    if (Icon) Icon->SetSprite("Icon/skill" + std::to_string(index + 1));
    ResetInfo();
}

void UpgradableSkillPanel::ResetInfo() {
    if (!skill) return;
    price = skill->CostCalculated();
    if (pixelIcon) pixelIcon->SetSprite("Icon/coin" + Stage(cd));
    ResetText();
    SetLabel(Price, PriceText(!BelowMax(), price));
}

void UpgradableSkillPanel::ResetText() {
    if (!skill || !TextInfo) return;
    const std::string n = std::to_string(id);
    // Skills have no separate id on this panel: id is the row index set by ScrollCellIndex, and it
    // also selects the text keys.
    const std::string level = BelowMax() ? LevelText(skill->Level()) : MaxLevelText();
    TextInfo->SetText(std::string(kTitleColour) + level + " " +
                      TextManager::Translate("SkillTitle" + n) + "<size=60%></color>\n" +
                      TextManager::Translate("SkillExpl" + n + "-0") + "\n" +
                      FormatText(TextManager::Translate("SkillExpl" + n + "-1"),
                                 {std::to_string(skill->LastingTime())}));
}

bool UpgradableSkillPanel::BelowMax() const {
    return skill && skill->Level() < skill->Maxlevel();
}

bool UpgradableSkillPanel::Available() {
    return skill && pixel && price <= pixel->Value() && BelowMax();
}

void UpgradableSkillPanel::Upgrade() {
    // Only the pointers and the level are tested here; whether the money suffices is left to Buy,
    // whose result decides on the feedback.
    if (skill && pixel && BelowMax()) {
        // A level up; the derived values are recomputed.
        if (Buy({PurchaseList::skill, pixel, skill->CostCalculated(),
                 [this] { skill->Upgrade(); }})) {
            SizePump();
            PlayUpgradeSound();
        }
    }
    ResetInfo();
}

void UpgradableSkillPanel::OnPointerUp() {
    ReleaseHold();
    EndPurchase(PurchaseList::skill);
}

// ---- Field objects ----

void UpgradableObjectPanel::ScrollCellIndex(int index) {
    if (!infoSheet || index < 0 || static_cast<size_t>(index) >= infoSheet->size()) return;
    id = index;
    target = &(*infoSheet)[static_cast<size_t>(index)];
    SetButton(false);
    if (Icon) Icon->SetSprite("FieldObject/object" + std::to_string(index + 1) + "#0");
    ResetInfo();
    isClicking = false;
}

// The price belongs to the level to be bought: a pet at level 2 shows the price in its row for
// level 3. At the maximum no row is read and price keeps its last value, but the label shows X and
// Available also tests BelowMax.
void UpgradableObjectPanel::ResetInfo() {
    if (!target) return;
    const size_t row = ObjectSheetData::RowOf(id, target->Currentlevel() + 1);
    if (BelowMax() && objectSheet && row < objectSheet->size()) {
        price = BigInteger((*objectSheet)[row].Price());
    }
    if (pixelIcon) pixelIcon->SetSprite("Icon/coin" + Stage(cd));
    ResetText();
    SetLabel(Price, PriceText(!BelowMax(), price));
}

void UpgradableObjectPanel::ResetText() {
    if (!target || !TextInfo) return;
    const std::string n = std::to_string(id);
    const std::string level = BelowMax() ? LevelText(target->Currentlevel()) : MaxLevelText();
    TextInfo->SetText(std::string(kTitleColour) + level + " " +
                      TextManager::Translate("PetTitle" + n) + "<size=70%></color>\n" +
                      TextManager::Translate("PetExpl" + n));
}

bool UpgradableObjectPanel::BelowMax() const {
    return target && target->Currentlevel() < kMaxLevel;
}

bool UpgradableObjectPanel::Available() {
    return target && pixel && price <= pixel->Value() && BelowMax();
}

void UpgradableObjectPanel::Upgrade() {
    if (!Available()) return;
    SizePump();
    PlayUpgradeSound();
    // Counted before Buy, since the purchase raises the level and the first one could no longer be
    // recognised by a level of 0.
    if (target->Currentlevel() == 0) Count(FullHouse);
    Buy({PurchaseList::pet, pixel, price, [this] {
             target->SetCurrentlevel(target->Currentlevel() + 1);
             // Told after the level is stored, so that targets can read the new one.
             if (targets) targets->Levelled(id);
         }});
    ResetInfo();
}

void UpgradableObjectPanel::OnPointerUp() {
    ReleaseHold(true);  // Upgrade tests the level itself
    EndPurchase(PurchaseList::pet);
}

// ---- Relic ranks ----

void UpgradableRelicPanel::OnCreate() {
    for (int i = 0; i < kRanks; ++i) {
        engine::Button* button = icons[static_cast<size_t>(i)].upgradeButton;
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        // The listener keeps the position in the cell, not the row, and looks the row up when
        // clicked, because scrolling binds the same button to other rows.
        button->onClick.AddListener([this, i] {
            const RelicSheetData* row = icons[static_cast<size_t>(i)].relicData;
            if (row) Upgrade(row->Id());
        });
    }
}

// One cell shows kRanks consecutive rows: index 2 covers rows 2 * kRanks to 3 * kRanks - 1. The
// whole group must lie within the sheet, or the cell keeps its old binding.
void UpgradableRelicPanel::ScrollCellIndex(int index) {
    if (!relicDB || index < 0 || static_cast<size_t>(index * kRanks + kRanks) > relicDB->size()) {
        return;
    }
    id = index;
    for (int j = 0; j < kRanks; ++j) {
        RelicButton& b = icons[static_cast<size_t>(j)];
        b.relicData = &(*relicDB)[static_cast<size_t>(kRanks * index + j)];
        if (b.icon) b.icon->SetSprite("Icon/relic" + std::to_string(index + 1));
    }
    ResetInfo();
}

std::string UpgradableRelicPanel::CalculateValueIntegrated() const {
    if (!icons[0].relicData) return "0";
    const bool mult = icons[0].relicData->MODTYPE() == ModType::mult;
    double total = mult ? 1 : 0;
    for (const RelicButton& b : icons) {
        if (!b.relicData || b.relicData->Level() < 1) continue;
        const double v = b.relicData->Mod().value;
        total = mult ? total * v : total + v;
    }
    // Rounded to the nearest integer, an exact half to the even neighbour.
    const double shown = std::nearbyint(mult ? (total - 1) * 100 : total);
    char buffer[32];
    // The comparison also catches negative zero, which would otherwise print as -0.
    std::snprintf(buffer, sizeof buffer, "%.0f", shown == 0 ? 0.0 : shown);
    return buffer;
}

void UpgradableRelicPanel::ResetText() {
    if (!TextInfo || !Bound()) return;
    const std::string n = std::to_string(id);
    TextInfo->SetText(
        std::string(kTitleColour) + TextManager::Translate("RelicTitle" + n) +
        "<size=60%></color>\n" + TextManager::Translate("RelicExpl" + n + "-0") + "\n" +
        FormatText(TextManager::Translate("RelicExpl" + n + "-1"), {CalculateValueIntegrated()}));
}

void UpgradableRelicPanel::ResetInfo() {
    if (!Bound()) return;
    ResetText();
    for (RelicButton& b : icons) {
        if (!b.relicData) continue;
        const bool owned = b.relicData->Level() >= 1;
        if (b.icon)
            b.icon->color =
                owned ? engine::Color::White() : engine::Color{0.25f, 0.25f, 0.25f, 0.5f};
        SetLabel(b.levelText, "+" + std::to_string(b.relicData->Level()));
        SetLabel(b.upgradeButtonText, TextManager::Translate("Upgrade"));
    }
}

// Takes a row of the sheet, not a position in the cell. That rank goes back to its start and the
// next row gains a level, so row i + 1 must exist. The levels are not tested here: OnFrame decides
// when the button is shown, and it never shows one for the last rank.
void UpgradableRelicPanel::Upgrade(int32_t i) {
    if (!relicDB || i < 0 || static_cast<size_t>(i) + 1 >= relicDB->size()) return;
    PlayUpgradeSound();
    // No resource and an empty price: the lower rank's levels are the payment, and both changes
    // are made in one purchase.
    Buy({PurchaseList::relic, nullptr, {}, [this, i] {
             (*relicDB)[static_cast<size_t>(i)].BackToStart();
             (*relicDB)[static_cast<size_t>(i) + 1].LevelUp();
         }});
    // The rank that gained the level sits one position further on: an upgrade from position 0
    // punches the icon at position 1.
    const int shown = (i + 1) % kRanks;
    if (engine::Image* icon = icons[static_cast<size_t>(shown)].icon) {
        engine::PunchScale(icon->GetObject(), {0.1f, 0.1f}, 0.2f, 0, 1);
    }
    ResetInfo();
    EndPurchase(PurchaseList::relic);
}

// Replaces the base OnFrame without calling it, so relic cells have no hold and no affordability
// check. A rank's button appears once that rank is at its maximum while the next one can still
// rise.
void UpgradableRelicPanel::OnFrame() {
    for (int i = 0; i < kRanks; ++i) {
        RelicButton& b = icons[static_cast<size_t>(i)];
        if (!b.relicData || !b.upgradeButton) continue;
        engine::Object& button = b.upgradeButton->GetObject();
        const bool atMax = b.relicData->Level() >= b.relicData->Maxlevel();
        if (!atMax || i >= kRanks - 1) {
            button.SetActive(false);
        } else if (!button.ActiveSelf()) {
            const RelicSheetData* next = icons[static_cast<size_t>(i) + 1].relicData;
            if (next && next->Level() < next->Maxlevel()) button.SetActive(true);
        }
    }
}

}  // namespace pixling
