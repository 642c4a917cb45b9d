// The rewarded ads as a player meets them in the main scene: the ad list behind its tab, the
// house ads of the two networks, the rewards, the cool-downs, the skill-reset ad and the
// falling gift.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/character_data.h"
#include "economy/time_manager.h"
#include "numbers/big_integer.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/video/camera.h"
#include "progression/gotcha_popup.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "progression/skill_button.h"
#include "progression/unidentified_relic.h"
#include "scenes/game_scene.h"
#include "scenes/scoped_setting.h"
#include "services/ad_manager.h"
#include "services/ad_popup.h"
#include "services/house_ad_network.h"
#include "services/random_ad_controller.h"
#include "services/rewarded_ad_panel.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScopedSetting;
using testing::ScratchSave;

constexpr float kLoaded = 1.5f;  // seconds after which both networks have loaded their ads

engine::Vec2 ScreenOf(const engine::Object& o) {
    return o.GetTransform().Position();
}

BigIntegerVariable& Crystal() {
    return *LockHolderKeeper::instance->identifier->crystal;
}

HouseAdNetwork* Network(GameScene&, bool primary) {
    return static_cast<HouseAdNetwork*>(primary ? AdManager::instance->primary
                                                : AdManager::instance->fallback);
}

bool AdShowing(GameScene& game) {
    engine::Object* ad = game.Scene().Find("HouseAd");
    return ad && ad->ActiveInHierarchy();
}

// The ad list's cells in panel order (the page must be open).
std::vector<RewardedADPanel*> Cells(GameScene& game) {
    std::vector<RewardedADPanel*> cells(4, nullptr);
    engine::Object* page = game.Scene().Find("AdPage");
    if (!page) return cells;
    for (RewardedADPanel* p : page->GetComponentsInChildren<RewardedADPanel>()) {
        if (p->id >= 0 && p->id < 4) cells[static_cast<size_t>(p->id)] = p;
    }
    return cells;
}

void OpenAdList(GameScene& game) {
    engine::Object* tab = game.Scene().Find("TabButtonAd");
    ASSERT_NE(tab, nullptr);
    game.Tap(ScreenOf(*tab));
    game.Frames(2);
    engine::Object* page = game.Scene().Find("AdPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ActiveInHierarchy()) << "the ad tab opens the ad list";
}

// Watches the ad that shows to its end and closes it with the close button.
void WatchToTheEnd(GameScene& game) {
    ASSERT_TRUE(AdShowing(game));
    engine::Object* close = game.Scene().Find("HouseAd")->FindChild("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveSelf()) << "no way out before the ad's length";
    game.Seconds(5.1f);
    ASSERT_TRUE(close->ActiveInHierarchy());
    game.Tap(ScreenOf(*close));
    EXPECT_FALSE(AdShowing(game));
}

void CloseRewardPopup(GameScene& game) {
    GotchaPopup* popup = GotchaPopup::Showing(game.Scene());
    ASSERT_NE(popup, nullptr);
    game.Tap(ScreenOf(popup->okButton->GetObject()));
    game.Frames(2);
}

// A watched offer pays once and starts its cool-down; a skipped one pays nothing and starts
// nothing; while it cools down the offer cannot be watched again.
TEST(AdsSceneTest, AWatchedOfferPaysOnceASkippedOneNever) {
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    OpenAdList(game);
    RewardedADPanel* offer = Cells(game)[0];
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->TextInfo->Text().find("200"), std::string::npos) << offer->TextInfo->Text();
    ASSERT_TRUE(offer->But->Interactable());
    EXPECT_TRUE(offer->ADIcon->ActiveInHierarchy());
    EXPECT_FALSE(offer->timerText->GetObject().ActiveInHierarchy());
    const BigInteger before = Crystal().Value();

    // Skipped with the back key before its end.
    game.Tap(ScreenOf(offer->But->GetObject()));
    ASSERT_TRUE(AdShowing(game));
    EXPECT_EQ(TimeManager::instance->TimeStopStack(), 1) << "the game waits while the ad shows";
    game.Seconds(2);
    game.Back();
    game.Frames(2);
    EXPECT_FALSE(AdShowing(game));
    EXPECT_EQ(TimeManager::instance->TimeStopStack(), 0);
    EXPECT_EQ(Crystal().Value(), before);
    EXPECT_EQ(offer->Remaining(), 0);
    EXPECT_TRUE(offer->But->Interactable());
    EXPECT_EQ(GotchaPopup::Showing(game.Scene()), nullptr);

    // Watched to the end: 200 crystals, their popup, and the cool-down.
    game.Seconds(kLoaded);
    game.Tap(ScreenOf(offer->But->GetObject()));
    WatchToTheEnd(game);
    game.Frames(2);
    EXPECT_EQ(Crystal().Value(), before + BigInteger(200));
    GotchaPopup* popup = GotchaPopup::Showing(game.Scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->Text(), "+200");
    CloseRewardPopup(game);
    EXPECT_EQ(offer->Remaining(), AdManager::instance->CoolTime(0));
    EXPECT_FALSE(offer->But->Interactable());
    EXPECT_FALSE(offer->ADIcon->ActiveInHierarchy());
    ASSERT_TRUE(offer->timerText->GetObject().ActiveInHierarchy());
    EXPECT_EQ(offer->timerText->Text(), RelicIdentifier::ClockString(offer->Remaining()));

    // Cooling down: a tap shows nothing and pays nothing.
    game.Seconds(kLoaded);
    game.Tap(ScreenOf(offer->But->GetObject()));
    EXPECT_FALSE(AdShowing(game));
    game.Seconds(6);
    EXPECT_EQ(Crystal().Value(), before + BigInteger(200));
    EXPECT_EQ(AdManager::instance->RewardsGiven(), 1);
}

// Each offer of the list grants what it says: 200 and 500 crystals, 2 and 5 minutes of double
// speed; its own cool-down starts, the others stay ready.
TEST(AdsSceneTest, EachOfferGrantsItsReward) {
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    OpenAdList(game);
    struct Case {
        int crystals;
        int boostSeconds;
        const char* shown;
    };
    const Case cases[] = {{200, 0, "200"}, {500, 0, "500"}, {0, 120, "2"}, {0, 300, "5"}};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        const Case& c = cases[id];
        RewardedADPanel* offer = Cells(game)[static_cast<size_t>(id)];
        ASSERT_NE(offer, nullptr);
        EXPECT_NE(offer->TextInfo->Text().find(c.shown), std::string::npos)
            << offer->TextInfo->Text();
        const BigInteger before = Crystal().Value();
        game.Seconds(kLoaded);
        ASSERT_TRUE(offer->But->Interactable());
        game.Tap(ScreenOf(offer->But->GetObject()));
        WatchToTheEnd(game);
        const int boostFrom = std::max(TimeManager::instance->lastBacked->Value(),
                                       AdManager::instance->t->CurrentTime());
        game.Seconds(0.3f);  // the delayed rewards come 0.1 s of game time later
        EXPECT_EQ(Crystal().Value(), before + BigInteger(c.crystals));
        if (c.crystals) CloseRewardPopup(game);
        if (c.boostSeconds) {
            // A new boost ends its seconds from now; a running one is lengthened by them.
            EXPECT_EQ(TimeManager::instance->timeScale->Value(), 2);
            EXPECT_NEAR(TimeManager::instance->lastBacked->Value() - boostFrom, c.boostSeconds, 1);
        }
        EXPECT_GT(offer->Remaining(), 0);
        for (int other = id + 1; other < 4; ++other) {
            EXPECT_EQ(AdManager::instance->CoolDownLeft(other), 0) << other;
        }
    }
    EXPECT_EQ(AdManager::instance->RewardsGiven(), 4);
}

// The fallback network is asked only when the primary has nothing loaded: with the primary
// loaded it never shows; in the test configuration the primary finds no ad and the fallback
// serves, with the same reward.
TEST(AdsSceneTest, TheFallbackServesOnlyWhenThePrimaryHasNothing) {
    {
        ScratchSave save;
        GameScene game(save);
        game.Seconds(kLoaded);
        ASSERT_TRUE(Network(game, true)->IsReady(AdManager::instance->PrimaryUnit()));
        ASSERT_TRUE(Network(game, false)->IsReady(AdManager::instance->ids.fallbackPlacement));
        OpenAdList(game);
        game.Tap(ScreenOf(Cells(game)[0]->But->GetObject()));
        EXPECT_TRUE(Network(game, true)->Showing());
        EXPECT_FALSE(Network(game, false)->Showing());
        WatchToTheEnd(game);
        CloseRewardPopup(game);

        // Right after its ad closed the primary is loading the next one: the fallback serves.
        game.Tap(ScreenOf(Cells(game)[1]->But->GetObject()));
        EXPECT_FALSE(Network(game, true)->Showing());
        EXPECT_TRUE(Network(game, false)->Showing());
        WatchToTheEnd(game);
        game.Frames(2);
        EXPECT_EQ(AdManager::instance->RewardsGiven(), 2);
    }
    {
        ScopedSetting test("ad_test_mode", "true");
        ScratchSave save;
        GameScene game(save);
        game.Seconds(kLoaded);
        EXPECT_TRUE(AdManager::instance->testMode);
        EXPECT_FALSE(Network(game, true)->IsReady(AdManager::instance->PrimaryUnit()));
        OpenAdList(game);
        const BigInteger before = Crystal().Value();
        game.Tap(ScreenOf(Cells(game)[0]->But->GetObject()));
        EXPECT_TRUE(Network(game, false)->Showing());
        engine::Object* byline = game.Scene().Find("HouseAd")->FindChild("Byline");
        EXPECT_NE(byline->GetComponent<engine::Label>()->Text().find("Fallback"),
                  std::string::npos);
        WatchToTheEnd(game);
        game.Frames(2);
        EXPECT_EQ(Crystal().Value(), before + BigInteger(200));
        EXPECT_GT(AdManager::instance->CoolDownLeft(0), 0);

        // The network coming back makes a new primary ad; the test unit still finds none.
        AdManager::instance->InitAd();
        game.Seconds(kLoaded);
        EXPECT_FALSE(Network(game, true)->IsReady(AdManager::instance->PrimaryUnit()));
    }
}

// With no ad on either network the message box says so and nothing else happens.
TEST(AdsSceneTest, NoAdOnEitherNetworkSaysSo) {
    ScopedSetting noPrimary("ad_fill_primary", "false");
    ScopedSetting noFallback("ad_fill_fallback", "false");
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    OpenAdList(game);
    game.Tap(ScreenOf(Cells(game)[0]->But->GetObject()));
    EXPECT_FALSE(AdShowing(game));
    ASSERT_TRUE(SaveManager::instance->messagePopup->ActiveInHierarchy());
    EXPECT_NE(SaveManager::instance->messageText->Text().find("No ad"), std::string::npos);
    EXPECT_EQ(AdManager::instance->CoolDownLeft(0), 0);
    // Panel ids outside the list do nothing.
    AdManager::instance->ShowRewardAd(4);
    AdManager::instance->ShowRewardAd(-1);
    EXPECT_EQ(AdManager::instance->RewardsGiven(), 0);
}

// An offer's cool-down is counted on the clock and kept in the save: after a restart it still
// counts down, and the offer is ready again exactly at its end.
TEST(AdsSceneTest, CoolDownsSurviveARestart) {
    ScratchSave save;
    int32_t stamped = 0;
    int cool = 0;
    {
        GameScene game(save);
        game.Seconds(kLoaded);
        OpenAdList(game);
        game.Tap(ScreenOf(Cells(game)[2]->But->GetObject()));
        WatchToTheEnd(game);
        game.Seconds(0.3f);
        stamped = AdManager::instance->lastADShownTimes->list.at(2);
        cool = AdManager::instance->CoolTime(2);
        ASSERT_GT(stamped, 0);
    }
    GameScene game(save);
    game.Clock().Advance(60);  // a minute later
    game.Frames(2);
    ASSERT_EQ(AdManager::instance->lastADShownTimes->list.at(2), stamped);
    OpenAdList(game);
    RewardedADPanel* offer = Cells(game)[2];
    const int32_t now = AdManager::instance->t->CurrentTime();
    EXPECT_EQ(offer->Remaining(), stamped + cool - now);
    EXPECT_FALSE(offer->But->Interactable());
    EXPECT_EQ(offer->timerText->Text(), RelicIdentifier::ClockString(stamped + cool - now));
    EXPECT_TRUE(Cells(game)[0]->But->Interactable()) << "the other offers are ready";

    game.Clock().Advance(stamped + cool - now - 1);
    game.Frames(2);
    EXPECT_FALSE(offer->But->Interactable()) << "one second left";
    game.Clock().Advance(1);
    game.Frames(2);
    EXPECT_TRUE(offer->But->Interactable());
    EXPECT_TRUE(offer->ADIcon->ActiveInHierarchy());
    EXPECT_FALSE(offer->timerText->GetObject().ActiveInHierarchy());
}

// The fifth skill button's ad clears every other skill's timing and starts its own cool-down.
TEST(AdsSceneTest, TheSkillResetAdReadiesTheOtherSkills) {
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    std::vector<SkillButton*> buttons;
    for (engine::Object* child : game.Scene().Find("SkillRow")->Children()) {
        if (auto* b = child->GetComponent<SkillButton>()) buttons.push_back(b);
    }
    ASSERT_EQ(buttons.size(), 5u);
    game.Tap(ScreenOf(buttons[0]->GetObject()));
    ASSERT_TRUE(buttons[0]->Skill().Ison());
    ASSERT_FALSE(buttons[0]->skillButton->Interactable());

    game.Tap(ScreenOf(buttons[4]->GetObject()));
    WatchToTheEnd(game);
    game.Frames(2);
    EXPECT_FALSE(buttons[0]->Skill().Ison());
    EXPECT_EQ(buttons[0]->Skill().Lastused(), 0);
    EXPECT_EQ(buttons[0]->Skill().Lastended(), 0);
    EXPECT_TRUE(buttons[0]->skillButton->Interactable()) << "ready again";
    EXPECT_GT(buttons[4]->Skill().Lastused(), 0) << "the ad button's own timing started";
    EXPECT_FALSE(buttons[4]->skillButton->Interactable());
}

// The falling gift, by the draw r and the character's level: an ad offer (crystals below level
// 40, else a relic when r > RewardKey[0]), or at once double speed (always below level 50) or the
// skill reset.
TEST(AdsSceneTest, TheFallingGiftOpensByTheDrawAndTheLevel) {
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    auto* gift = game.Find<RandomAdController>(true);
    ASSERT_NE(gift, nullptr);
    const auto keys = gift->RewardKey;
    enum Outcome { CrystalOffer, RelicOffer, Boost, SkillReset };
    struct Case {
        int level;
        int r;
        Outcome outcome;
    };
    const Case cases[] = {
        {39, keys[1], CrystalOffer}, {39, keys[0] + 1, CrystalOffer}, {45, keys[1] + 1, Boost},
        {45, keys[2] - 1, Boost},    {55, keys[0], CrystalOffer},     {55, keys[0] + 1, RelicOffer},
        {55, keys[2], SkillReset},   {55, keys[2] + 1, Boost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " r " + std::to_string(c.r));
        gift->cData->SetExpLevel(c.level);
        gift->GetObject().SetActive(true);
        game.Frames(1);
        const int boostEnd = TimeManager::instance->lastBacked->Value();
        SkillSheetData& skill = (*AdManager::instance->skillDB)[0];
        skill.SetLastended(AdManager::instance->t->CurrentTime() + 500);
        gift->Open(c.r);
        game.Frames(1);
        EXPECT_FALSE(gift->GetObject().ActiveSelf()) << "the gift is gone once opened";
        AdPopup* popup = gift->RewardedAdPopup;
        const bool offered = popup->GetObject().ActiveInHierarchy();
        EXPECT_EQ(offered, c.outcome == CrystalOffer || c.outcome == RelicOffer);
        if (offered) {
            EXPECT_EQ(popup->rType,
                      c.outcome == RelicOffer ? RewardType::relic : RewardType::crystal);
            game.Tap(ScreenOf(popup->noButton->GetObject()));
            EXPECT_FALSE(popup->GetObject().ActiveInHierarchy());
        }
        EXPECT_EQ(TimeManager::instance->lastBacked->Value() > boostEnd, c.outcome == Boost);
        EXPECT_EQ(skill.Lastended() == 0, c.outcome == SkillReset);
        skill.SetLastended(0);
    }
    EXPECT_EQ(TimeManager::instance->TimeStopStack(), 0);
}

// Tapped on the field, the gift opens; its ad offers pay through the ad: 250 crystals, or a
// relic identified at once with a new one in its slot.
TEST(AdsSceneTest, TheFallingGiftsAdOffersPayThroughTheAd) {
    ScratchSave save;
    GameScene game(save);
    game.Seconds(kLoaded);
    auto* gift = game.Find<RandomAdController>(true);
    gift->RewardKey = {-1, 99, 99};  // every draw offers an ad, a relic from level 40
    gift->cData->SetExpLevel(10);
    gift->GetObject().SetActive(true);
    game.Seconds(3);  // into the field, below the counters
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    game.Tap(camera->WorldToScreen(gift->GetTransform().Position()));
    AdPopup* popup = gift->RewardedAdPopup;
    ASSERT_TRUE(popup->GetObject().ActiveInHierarchy()) << "a tap on the gift opens it";
    EXPECT_EQ(popup->rType, RewardType::crystal);
    EXPECT_EQ(popup->levelText->Text(), "+250");
    const BigInteger before = Crystal().Value();
    game.Tap(ScreenOf(popup->okButton->GetObject()));
    EXPECT_FALSE(popup->GetObject().ActiveInHierarchy());
    WatchToTheEnd(game);
    game.Frames(2);
    EXPECT_EQ(Crystal().Value(), before + BigInteger(250));
    CloseRewardPopup(game);

    // The relic: slots 2 and 5 hold one; slot 2's is opened and gets a new one.
    LockHolderKeeper* keeper = LockHolderKeeper::instance;
    ASSERT_GE(keeper->holders.size(), 6u);
    keeper->InstantiateUR(2);
    keeper->InstantiateUR(5);
    UnidentifiedRelic* first = keeper->holders[2]->Connected();
    gift->cData->SetExpLevel(45);
    gift->GetObject().SetActive(true);
    game.Frames(2);
    gift->Open(50);
    ASSERT_EQ(popup->rType, RewardType::relic);
    game.Seconds(kLoaded);
    game.Tap(ScreenOf(popup->okButton->GetObject()));
    WatchToTheEnd(game);
    game.Seconds(0.3f);
    ASSERT_NE(keeper->holders[2]->Connected(), nullptr);
    EXPECT_NE(keeper->holders[2]->Connected(), first) << "opened and replaced";
    EXPECT_NE(keeper->holders[5]->Connected(), nullptr);
    EXPECT_NE(GotchaPopup::Showing(game.Scene()), nullptr) << "the identified relic's popup";
}

}  // namespace
}  // namespace pixling
