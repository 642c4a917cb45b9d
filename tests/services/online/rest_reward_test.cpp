// The reward for time away, as a returning player meets it: the first sign-in of a run asks the
// backend for its time, pays whole hours (at most 24) of the current row's need / 100 and shows
// the reward popup; less than an hour, or a character at row 0, gives nothing.

#include <gtest/gtest.h>

#include <ctime>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "economy/game_clock.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/video/picture.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "services/rest_reward.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

struct Away {
    const char* name;
    int64_t seconds;
    int32_t characterId;
    int32_t hours;  // 0: no reward
    int32_t rank;
    int32_t icon;
};

class RestRewardTest : public ::testing::TestWithParam<Away> {};

// The fixture's game clock has no time-zone offset, so a stamp of the real present is the
// system time counted from 2019.
int32_t NowOnTheGameClock() {
    return static_cast<int32_t>(std::time(nullptr) - kClockEpochLocalSeconds);
}

TEST_P(RestRewardTest, TheFirstSignInOfARunPaysTheHoursAwayWithItsPopup) {
    const Away& away = GetParam();
    OnlineSetup setup([&](backend::ServerConfig& c) { c.clockOffsetSeconds = away.seconds; });
    const ScratchSave& save = setup.save;
    {
        engine::SaveStore store(save.Path());
        store.Save("lastExit", NowOnTheGameClock());
    }
    GameScene game(save);
    BackEndManager& manager = Manager(game);
    manager.cData->SetId(away.characterId);
    const BigInteger before = manager.pixel->Value();
    ASSERT_TRUE(FramesUntil(game, [&] { return manager.rewardGiven; }));
    // The time answer comes in a later frame.
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(2);

    GotchaPopup* popup = game.Find<GotchaPopup>();
    if (away.hours == 0) {
        EXPECT_EQ(popup, nullptr);
        return;
    }
    ASSERT_NE(popup, nullptr);
    const auto& evol = *manager.evolDB;
    const BigInteger reward =
        BigInteger(away.hours) *
        (BigInteger(evol.dataArray[away.characterId]->Need()) / BigInteger(100));
    EXPECT_GE(manager.pixel->Value(), before + reward);
    EXPECT_EQ(popup->titleText->Text(), TextManager::instance->GetText("RestRewardTitle"));
    EXPECT_EQ(popup->levelText->Text(), "+" + reward.ToShortString());
    EXPECT_NE(popup->infoText->Text().find(reward.ToShortString()), std::string::npos);
    EXPECT_EQ(
        popup->icon->GetSprite(),
        engine::FindSprite(game.Scene().GetContent(), "Icon/exchange" + std::to_string(away.icon)));
    EXPECT_EQ(popup->iconBG->GetSprite(), popup->holders[away.rank]);

    // Once per run: closing the popup and signing in again pays nothing more.
    popup->SelfDestroy();
    game.Frames(2);
    const BigInteger after = manager.pixel->Value();
    manager.SignIn();
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(2);
    EXPECT_EQ(game.Find<GotchaPopup>(), nullptr);
    EXPECT_LT(manager.pixel->Value(), after + reward);
}

// The time the test itself takes is counted as time away too: the cases below a whole hour
// stay five minutes short of the next one, more than the sign-in's wait may take.
INSTANTIATE_TEST_SUITE_P(Cases, RestRewardTest,
                         ::testing::Values(Away{"FiveHours", 5 * 3600 + 30, 1, 5, 0, 0},
                                           Away{"ThreeHours55", 3 * 3600 + 55 * 60, 2, 3, 0, 0},
                                           Away{"ThirtyHoursPayTwentyFour", 30 * 3600, 1, 24, 3, 2},
                                           Away{"FiftyFiveMinutes", 55 * 60, 1, 0, 0, 0},
                                           Away{"RowZeroEarnsNothing", 24 * 3600, 0, 0, 0, 0},
                                           Away{"ServerClockBehind", -5 * 3600, 1, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<Away>& info) {
                             return std::string(info.param.name);
                         });

struct Measures {
    const char* name;
    int64_t ownSeconds;     // the server's now minus the save's "lastExit"
    int64_t serverSeconds;  // since the backend last heard from the player
    int32_t hours;
};

class RestRewardMeasuresTest : public ::testing::TestWithParam<Measures> {};

// A returning player: the first run signs the device up; before the second the save and the
// backend each hold their own idea of when the player left.
TEST_P(RestRewardMeasuresTest, TheSmallerOfTheGamesAndTheServersMeasureIsPaid) {
    const Measures& m = GetParam();
    OnlineSetup setup;
    {
        GameScene first(setup.save);
        ASSERT_TRUE(FramesUntil(first, [&] { return Manager(first).LoggedIn(); }));
    }
    engine::BackendClient::Shared()->WaitIdle();
    // The program ends: its sign-in and its backend client go with it.
    engine::BackendClient::UninstallForTests();
    engine::GameServices::ResetForTests();
    ASSERT_TRUE(setup.server.Store().PlayerById(1));
    const int64_t serverNow = std::time(nullptr);
    setup.server.SetLastSeen(1, serverNow - m.serverSeconds);
    {
        engine::SaveStore store(setup.save.Path());
        store.Save("lastExit", static_cast<int32_t>(NowOnTheGameClock() - m.ownSeconds));
    }
    GameScene game(setup.save);
    BackEndManager& manager = Manager(game);
    manager.cData->SetId(1);
    const BigInteger before = manager.pixel->Value();
    ASSERT_TRUE(FramesUntil(game, [&] { return manager.rewardGiven; }));
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(2);
    GotchaPopup* popup = game.Find<GotchaPopup>();
    ASSERT_NE(popup, nullptr);
    const BigInteger reward =
        BigInteger(m.hours) * (BigInteger(manager.evolDB->dataArray[1]->Need()) / BigInteger(100));
    EXPECT_EQ(popup->levelText->Text(), "+" + reward.ToShortString()) << m.hours << " hours";
    EXPECT_GE(manager.pixel->Value(), before + reward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestRewardMeasuresTest,
    ::testing::Values(Measures{"TheServerHeardFromThePlayerLater", 10 * 3600, 3 * 3600 + 60, 3},
                      // "lastExit" written by a clock set back by a month before quitting.
                      Measures{"AClockSetBackCannotRaiseIt", 30 * 86400, 2 * 3600 + 60, 2},
                      // The backend last heard before five hours played offline.
                      Measures{"HoursPlayedOfflineAreNotPaid", 2 * 3600 + 60, 7 * 3600, 2}),
    [](const ::testing::TestParamInfo<Measures>& info) { return std::string(info.param.name); });

TEST(RestReward, QuittingTellsTheBackendThePlayerIsLeaving) {
    OnlineSetup setup;
    GameScene game(setup.save);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    engine::BackendClient::Shared()->WaitIdle();
    setup.server.SetLastSeen(1, std::time(nullptr) - 5 * 3600);
    game.Quit();
    const auto seen = setup.server.Store().LastSeen(1);
    ASSERT_TRUE(seen);
    EXPECT_LT(std::time(nullptr) - *seen, 60);
}

TEST(RestReward, NoLastExitGivesNothing) {
    OnlineSetup setup([](backend::ServerConfig& c) { c.clockOffsetSeconds = 10 * 3600; });
    GameScene game(setup.save);
    Manager(game).cData->SetId(1);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).rewardGiven; }));
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(2);
    EXPECT_EQ(game.Find<GotchaPopup>(), nullptr);
}

TEST(RestRewardArithmetic, NeedsOfTheEdgeCases) {
    // A need of 150 gives 1 a hour; a need of 99 gives 0 and still a reward (of 0).
    const auto fiveOf150 = ComputeRestReward(5 * 3600, 0, 3, "150");
    ASSERT_TRUE(fiveOf150);
    EXPECT_EQ(fiveOf150->reward, BigInteger(5));
    const auto of99 = ComputeRestReward(5 * 3600, 0, 3, "99");
    ASSERT_TRUE(of99);
    EXPECT_EQ(of99->reward, BigInteger(0));
    EXPECT_FALSE(ComputeRestReward(3599, 0, 3, "150"));
    EXPECT_EQ(ComputeRestReward(21 * 3600, 0, 3, "150")->rank, 3);
    EXPECT_EQ(ComputeRestReward(17 * 3600, 0, 3, "150")->iconSuffix, 1);
}

TEST(RestRewardArithmetic, ServerTimeTexts) {
    EXPECT_EQ(ParseUtcTime("2019-01-01T00:00:00Z"), kClockEpochLocalSeconds);
    EXPECT_EQ(ParseUtcTime("2026-12-25T00:12:42.123Z"), 1798157562);
    EXPECT_EQ(ParseUtcTime("2026-12-25T00:12:42+00:00"), 1798157562);
    for (const char* bad :
         {"", "yesterday", "2026-12-25", "2026-13-01T00:00:00Z", "2026-12-25T00:12:42",
          "2026-12-25T00:12:42+09:00", "2026-12-25T00:12:42.Z", "2026-12-25T25:00:00Z"}) {
        EXPECT_FALSE(ParseUtcTime(bad)) << bad;
    }
}

}  // namespace
}  // namespace pixling::testing
