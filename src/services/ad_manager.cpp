/*
 * Shows rewarded ads through two networks and pays out what was earned. The ShowRewardedAD methods
 * all lead to Show, which checks the cool-down and picks a network; the network's callback then
 * reaches Reward directly or by way of the `pending` queue that OnFrame drains. Reward hands out
 * the prize, and for the four listed offers Stamp records the time that CoolDownLeft later reads.
 * OnStart must have run before InitAd has any effect.
 */
#include "services/ad_manager.h"

#include <algorithm>

#include "economy/time_manager.h"
#include "numbers/big_integer.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/services/rewarded_ads.h"
#include "platform/store/settings.h"
#include "platform/video/picture.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "progression/skill_button.h"
#include "progression/unidentified_relic.h"
#include "services/rewarded_ad_sheet.h"
#include "services/save_manager.h"

namespace pixling {

AdManager* AdManager::instance = nullptr;

// Each member still holds its default when it is passed to Get, so that default is what an unset
// key falls back to.
AdIds AdIds::From(const engine::Settings& settings) {
    AdIds ids;
    ids.primaryApp = settings.Get("ad_app_primary", ids.primaryApp);
    ids.primaryUnit = settings.Get("ad_unit_primary", ids.primaryUnit);
    ids.primaryTestUnit = settings.Get("ad_unit_primary_test", ids.primaryTestUnit);
    ids.fallbackGame = settings.Get("ad_game_fallback", ids.fallbackGame);
    ids.fallbackPlacement = settings.Get("ad_unit_fallback", ids.fallbackPlacement);
    return ids;
}

void AdManager::OnCreate() {
    instance = this;
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::OnStart() {
    // A short or missing list of stamps (a first start, an older save) reads as "never
    // rewarded" for the missing offers; it grows when one is stamped.
    if (fallback) fallback->Initialize(ids.fallbackGame, testMode);
    if (fallback) fallback->Load(ids.fallbackPlacement);
    if (primary) primary->Initialize(ids.primaryApp, testMode);
    LoadPrimary();
    primaryStarted = true;
}

void AdManager::InitAd() {
    if (!primaryStarted) return;  // the start-up does it before the first frame
    // A fallback that is already initialised is left alone, while the primary below is initialised
    // and loaded again on each call.
    if (fallback && !fallback->IsInitialized()) {
        fallback->Initialize(ids.fallbackGame, testMode);
        fallback->Load(ids.fallbackPlacement);
    }
    if (primary) primary->Initialize(ids.primaryApp, testMode);
    LoadPrimary();
}

const std::string& AdManager::PrimaryUnit() const {
    return testMode ? ids.primaryTestUnit : ids.primaryUnit;
}

void AdManager::LoadPrimary() {
    if (primary) primary->Load(PrimaryUnit());
}

void AdManager::ShowRewardAd(int panelId) {
    switch (panelId) {
        case 0:
            ShowRewardedAD1();
            break;
        case 1:
            ShowRewardedAD2();
            break;
        case 2:
            ShowRewardedAD3();
            break;
        case 3:
            ShowRewardedAD4();
            break;
        default:
            break;
    }
}

void AdManager::ShowRewardedAD1() {
    Show(Kind::Offer1);
}
void AdManager::ShowRewardedAD2() {
    Show(Kind::Offer2);
}
void AdManager::ShowRewardedAD3() {
    Show(Kind::Offer3);
}
void AdManager::ShowRewardedAD4() {
    Show(Kind::Offer4);
}
void AdManager::ShowRewardedADRelic() {
    Show(Kind::Relic);
}
void AdManager::ShowRewardedADCrystal() {
    Show(Kind::Crystal);
}
void AdManager::ShowRewardedADSkillReset() {
    Show(Kind::SkillReset);
}

void AdManager::Show(Kind kind) {
    // Relies on the order of Kind: Offer1 to Offer4 are 0 to 3 and double as indexes into the
    // sheet and the stamps. Relic, Crystal and SkillReset start at 4 and so have no cool-down. New
    // kinds belong after the offers.
    const int offer = static_cast<int>(kind);
    // The list's button is locked while an offer cools down; a second way in (a double tap
    // in one frame) must not earn it twice.
    if (offer < kOffers && CoolDownLeft(offer) > 0) return;
    if (primary && primary->IsReady(PrimaryUnit())) {
        primary->Show(PrimaryUnit(),
                      [this, kind](engine::AdResult result) { PrimaryClosed(kind, result); });
        return;
    }
    if (fallback && fallback->IsReady(ids.fallbackPlacement)) {
        fallback->Show(ids.fallbackPlacement,
                       [this, kind](engine::AdResult result) { FallbackResult(kind, result); });
        return;
    }
    if (SaveManager::instance) SaveManager::instance->ShowMessage("NoAdReady");
}

// Runs from the primary network's callback. The two boosts, which change the time scale, and the
// relic are queued for OnFrame; crystals and the skill reset are granted right here. An ad that
// did not finish earns nothing, but the next one is loaded all the same.
void AdManager::PrimaryClosed(Kind kind, engine::AdResult result) {
    if (result == engine::AdResult::Finished) {
        switch (kind) {
            case Kind::Offer3:
            case Kind::Offer4:
            case Kind::Relic:
                pending.push_back({kRewardDelay, kind});
                break;
            default:
                Reward(kind);
                break;
        }
    }
    // Each ad is shown once: the next one starts loading as this one closes.
    LoadPrimary();
}

void AdManager::FallbackResult(Kind kind, engine::AdResult result) {
    if (result == engine::AdResult::Finished) Reward(kind);
}

void AdManager::OnFrame() {
    if (pending.empty()) return;
    const float dt = GetTime().deltaTime;
    // Due rewards are copied out and removed from `pending` before any is granted, so granting one
    // cannot disturb the loop over the queue or pay an entry twice.
    std::vector<Kind> due;
    for (Pending& p : pending) {
        p.left -= dt;
        if (p.left <= 0) due.push_back(p.kind);
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const Pending& p) { return p.left <= 0; }),
                  pending.end());
    for (Kind kind : due) Reward(kind);
}

// The single place where a finished ad becomes a prize, shared by both networks. It does no checks
// of its own: callers must have seen AdResult::Finished.
void AdManager::Reward(Kind kind) {
    ++rewardsGiven;
    switch (kind) {
        case Kind::Offer1:
        case Kind::Offer2: {
            const int index = kind == Kind::Offer1 ? 0 : 1;
            AddCrystals(kOfferCrystals[index]);
            // Comes after the crystals because Stamp also saves; the other way round, the save
            // would hold the cool-down without the new crystals.
            Stamp(index);
            break;
        }
        case Kind::Offer3:
            HandleRewardResult3Method();
            break;
        case Kind::Offer4:
            HandleRewardResult4Method();
            break;
        case Kind::Relic:
            GiveRelic();
            break;
        case Kind::Crystal:
            AddCrystals(kCrystalOffer);
            break;
        case Kind::SkillReset:
            SkillReset();
            break;
    }
    // The logged number is one-based: Offer1 appears as 1 and SkillReset as 7.
    engine::Log::Debug("ads: reward " + std::to_string(static_cast<int>(kind) + 1));
}

void AdManager::Stamp(int panelId) {
    if (!lastADShownTimes || !t) return;
    // Grows a short list and never shrinks it. Existing stamps are kept and new entries start at
    // 0, which stands for never rewarded.
    if (lastADShownTimes->list.size() < kOffers) lastADShownTimes->list.resize(kOffers, 0);
    lastADShownTimes->list[static_cast<size_t>(panelId)] = t->CurrentTime();
    // Kept at once (with the crystals), so quitting right after cannot make the offer ready
    // again.
    if (SaveManager::instance) SaveManager::instance->SaveOnExit();
}

void AdManager::AddCrystals(int amount) {
    // The balance is raised before anything visual, so a missing canvas or popup costs the player
    // only the message, not the crystals.
    if (Crystal) Crystal->SetValue(Crystal->Value() + BigInteger(amount));
    if (!mainCanvas) return;
    GotchaPopup* popup = GotchaPopup::Open(*mainCanvas);
    if (!popup) return;
    const std::string number = std::to_string(amount);
    popup->SetInfo(TextManager::Translate("CrystalPopupTitle"), GotchaPopup::kPlainRank,
                   engine::FindSprite(GetScene().GetContent(), "Icon/diamond"), "+" + number,
                   FormatText(TextManager::Translate("AdRewardCrystal"), {number}));
}

// Offer 3 doubles the game speed for 120 seconds; offer 4 below does the same for 300. Stamp takes
// the zero-based offer index, hence 2 here and 3 there.
void AdManager::HandleRewardResult3Method() {
    if (TimeManager::instance)
        TimeManager::instance->ChangeTimeScale(kBoostScale, kOfferBoostSeconds[0]);
    Stamp(2);
}

void AdManager::HandleRewardResult4Method() {
    if (TimeManager::instance)
        TimeManager::instance->ChangeTimeScale(kBoostScale, kOfferBoostSeconds[1]);
    Stamp(3);
}

// Not a plain search: it also opens the relic it finds. The first holder with something connected
// wins, and its index is returned, or -1 when none has anything.
int AdManager::FindOpenableUR() {
    if (!urHolderKeeper) return -1;
    const auto& holders = urHolderKeeper->holders;
    for (size_t i = 0; i < holders.size(); ++i) {
        if (holders[i] && holders[i]->Connected()) {
            holders[i]->Connected()->Open();
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Opens a relic that is already waiting in a holder, if there is one, and passes that holder's
// index to InstantiateUR. Otherwise it asks for a new relic and, if that succeeds, scans again to
// open it.
void AdManager::GiveRelic() {
    if (!urHolderKeeper) return;
    const int opened = FindOpenableUR();
    if (opened >= 0) {
        urHolderKeeper->InstantiateUR(opened);
        return;
    }
    if (urHolderKeeper->InstantiateUR()) FindOpenableUR();
}

void AdManager::SkillReset() {
    if (skillDB) {
        for (size_t i = 0; i < skillDB->size(); ++i) {
            // Row 4 is skipped, so its own on state and times survive the reset it belongs to.
            if (static_cast<int>(i) == kSkillResetRow) continue;
            SkillSheetData& row = (*skillDB)[i];
            row.SetIson(false);
            row.SetLastused(0);
            row.SetLastended(0);
        }
    }
    // The rows are cleared first, so both the button update and the save below work from the reset
    // values.
    if (SkillResetButton) SkillResetButton->AdButtonUpdate();
    if (SaveManager::instance) {
        SaveManager::instance->SaveSkills();
        SaveManager::instance->ShowMessage("SkillReset");
    }
}

int AdManager::CoolTime(int panelId) const {
    // An id without a sheet row, or no sheet at all, counts as a cool-down of 0, which leaves the
    // offer available.
    if (!adDB || panelId < 0 || static_cast<size_t>(panelId) >= adDB->size()) return 0;
    return (*adDB)[static_cast<size_t>(panelId)].Cooltime();
}

int AdManager::CoolDownLeft(int panelId) const {
    if (!lastADShownTimes || !t || panelId < 0 ||
        static_cast<size_t>(panelId) >= lastADShownTimes->list.size())
        return 0;
    const int64_t last = lastADShownTimes->list[static_cast<size_t>(panelId)];
    // With a stamp of 1000 and a cool-down of 600, a clock of 1300 leaves 300 seconds; from 1600
    // on the result is 0 or less and is reported as 0.
    const int64_t left = last + CoolTime(panelId) - t->CurrentTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace pixling
