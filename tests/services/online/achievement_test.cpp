// Achievements and the leaderboard as a player meets them, in the real main scene against a
// real pixling-backend on loopback.

#include <gtest/gtest.h>

#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/text_manager.h"
#include "services/achievement_manager.h"
#include "services/leaderboard_panel.h"
#include "services/save_manager.h"
#include "tests/scenes/shop_helpers.h"
#include "tests/server/test_server.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

using backend::testing::TestServer;

// The ids that the server is configured with and that the first test expects back, so both sides
// come from one list. Their order does not matter to the test, which sorts before comparing.
const char* const kForms[] = {"achievement_chicken_dinner", "achievement_harpy_time",
                              "achievement_grownup", "achievement_finding_you",
                              "achievement_be_careful"};

// Passed to the TestServer constructor to fill in its configuration. The leaderboard tests that
// post a score need the leaderboard id, and the unlock test needs the achievement ids.
void Ids(backend::ServerConfig& c) {
    c.achievementIds.assign(std::begin(kForms), std::end(kForms));
    c.leaderboardIds = {"leaderboard_wave"};
}

// Turns a callback request into a plain call. It takes a pointer to a BackendClient member, so one
// helper serves any request that needs nothing but a callback. If the callback never runs, the
// result stays a null JSON value.
nlohmann::json Ask(void (engine::BackendClient::*call)(engine::ServiceCallback)) {
    nlohmann::json answer;
    (engine::BackendClient::Shared()->*call)(
        [&](const engine::ServiceResult& r) { answer = r.json; });
    // Wait first, then deliver: the callback writes to the local `answer` by reference, so it has
    // to run before this function returns.
    engine::BackendClient::Shared()->WaitIdle();
    engine::BackendClient::Shared()->DeliverResults();
    return answer;
}

// Starts a battle by its button and loses it at `wave`.
void LoseAWave(GameScene& game, int32_t wave) {
    EnemyHolder& holder = *game.Find<EnemyHolder>();
    // Set before the tap, so that the battle the button starts is already at this wave.
    holder.currentWave->SetValue(wave);
    game.Tap(ScreenPointOf(holder.retryButton->GetObject()));
    game.Frames(5);
    // The loss is called directly instead of being played out, which keeps the test independent of
    // fight length and damage numbers.
    holder.WaveLose(false);
}

TEST(Achievements, EveryFormFromOneToFiveUnlocksItsAchievementOnce) {
    TestServer server(Ids);
    OnlineEnvironment online(server.Port());
    ScratchSave file;
    GameScene game(file);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    auto* character = game.Find<CharacterController>();
    // Six level-ups against five ids: the step to form 6 has no entry in kForms, so the comparison
    // below also shows that it unlocks nothing extra.
    for (int form = 1; form <= 6; ++form) {
        character->LevelUp();
        game.Frames(2);
    }
    EXPECT_EQ(Manager(game).cData->Id(), 6);
    const nlohmann::json answer = Ask(&engine::BackendClient::Achievements);
    // A missing key gives an empty list, which fails the comparison below with a readable
    // difference.
    std::vector<std::string> unlocked = answer.value("achievements", std::vector<std::string>{});
    std::sort(unlocked.begin(), unlocked.end());
    std::vector<std::string> expected(std::begin(kForms), std::end(kForms));
    std::sort(expected.begin(), expected.end());
    // Whole sorted lists are compared, so an id listed twice fails as surely as a missing one.
    EXPECT_EQ(unlocked, expected);
}

TEST(Achievements, NothingIsReportedWhileSignedOut) {
    // The count checked at the end is absolute, so reports left by an earlier test must not be in
    // it.
    engine::GameServices::ResetForTests();
    ScratchSave file;
    GameScene game(file);
    game.Frames(2);
    game.Find<CharacterController>()->LevelUp();
    EXPECT_EQ(engine::GameServices::ReportsForTests(), 0);
}

// The list's cell that shows the first line.
const engine::Object* FirstRow(const LeaderboardPanel& panel) {
    // Cells are asked for their index because their place in Cells() need not be the line they
    // show.
    for (engine::Object* cell : panel.list->Cells()) {
        if (panel.list->IndexOf(cell) == 0) return cell;
    }
    return nullptr;
}

TEST(Leaderboard, AWaveLostOfflineIsKeptAndPostedAtTheNextSignIn) {
    // Declared outside the block so that the same save outlives the first game and is opened by
    // the second.
    ScratchSave file;
    {
        ReservedPort away;
        OnlineEnvironment offline(away.Port());
        GameScene game(file);
        game.Frames(5);
        LoseAWave(game, 23);
        EXPECT_EQ(AchievementManager::instance->PendingScore(), 23);
        LoseAWave(game, 11);  // a lower wave does not replace the best one kept
        EXPECT_EQ(AchievementManager::instance->PendingScore(), 23);
    }
    TestServer server(Ids);
    OnlineEnvironment online(server.Port());
    GameScene game(file);
    engine::SaveStore& store = *game.Find<SaveManager>()->store;
    // Read before the second game runs a frame, so this is what the first run left in the file;
    // once frames run, the sign-in may post the score and remove the key.
    EXPECT_EQ(store.Load<int32_t>(AchievementManager::kPendingScoreKey, 0), 23) << "kept";
    ASSERT_TRUE(
        FramesUntil(game, [&] { return !store.HasKey(AchievementManager::kPendingScoreKey); }));
    EXPECT_EQ(AchievementManager::instance->PendingScore(), 0);

    // The leaderboard screen: opened by its button on the settings page, the player's line
    // highlighted.
    game.Tap(ScreenPointOf(*game.Scene().Find("SettingsButton")));
    game.Frames(2);
    engine::Object* button = game.Scene().Find("LeaderboardButton");
    ASSERT_NE(button, nullptr) << "the settings page is open";
    game.Tap(ScreenPointOf(*button));
    auto* panel = game.Find<LeaderboardPanel>();
    ASSERT_NE(panel, nullptr) << "opened by the button";
    ASSERT_TRUE(FramesUntil(game, [&] { return !panel->Lines().empty(); }));
    game.Frames(2);
    // What the first row of the list shows: the player's line, the wave counted from 1 as the
    // game screen counts it (index 23 is Wave 24), in rows a finger can read.
    const engine::Object* row = FirstRow(*panel);
    ASSERT_NE(row, nullptr);
    const auto* label = FindAny(*row, "Text")->GetComponent<engine::Label>();
    const std::string line = label->Text();
    EXPECT_NE(line.find("#1"), std::string::npos) << line;
    EXPECT_NE(line.find(TextManager::instance->GetText("LeaderboardYou")), std::string::npos);
    EXPECT_NE(line.find("wave 24"), std::string::npos) << line;
    EXPECT_EQ(label->color, LeaderboardPanel::kOwnColor);
    EXPECT_GE(engine::RectTransform::LocalRectOf(*row).h, 44) << "a row a finger can hit";
    EXPECT_GE(label->fontSize, 26) << "a row a player can read";
    EXPECT_EQ(panel->Lines().size(), 1u);
    game.Tap(ScreenPointOf(*FindAny(panel->GetObject(), "Close")));
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
}

TEST(Leaderboard, TheTopFiftyAndTheOwnRankBelowThem) {
    ScratchSave file;
    GameScene game(file);
    game.Frames(2);
    auto* panel = FindAny(game.Scene(), "LeaderboardScreen")->GetComponent<LeaderboardPanel>();
    nlohmann::json answer{{"entries", nlohmann::json::array()}};
    for (int i = 1; i <= 60; ++i) {
        // Scores fall as ranks rise: entry 50 has score 200 - 50 = 150, which the panel shows as
        // wave 151.
        answer["entries"].push_back({{"rank", i}, {"player", 1000 + i}, {"score", 200 - i}});
    }
    // Rank 71 and player 7 match none of the sixty entries (players 1001 to 1060), so the own rank
    // must appear in the status text and no row may take the own colour.
    answer["own"] = {{"rank", 71}, {"player", 7}, {"score", 90}};
    panel->GetObject().SetActive(true);
    panel->Show(answer);
    ASSERT_EQ(panel->Lines().size(), 50u);
    EXPECT_NE(panel->Lines()[49].text.find("#50"), std::string::npos);
    EXPECT_NE(panel->Lines()[49].text.find("wave 151"), std::string::npos);  // score 150
    EXPECT_NE(panel->status->Text().find("#71"), std::string::npos) << panel->status->Text();
    for (const auto& line : panel->Lines()) EXPECT_EQ(line.color, LeaderboardPanel::kRowColor);
    // The last of the fifty is reached by scrolling to the end of the list.
    panel->list->SetScrollPosition(panel->list->MaxScroll());
    game.Frames(2);
    bool fiftiethShown = false;
    for (engine::Object* cell : panel->list->Cells()) {
        fiftiethShown = fiftiethShown || panel->list->IndexOf(cell) == 49;
    }
    EXPECT_TRUE(fiftiethShown);
}

}  // namespace
}  // namespace pixling::testing
