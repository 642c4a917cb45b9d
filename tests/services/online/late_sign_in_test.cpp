// The reward for time away is measured from the last exit the run found at its start, however
// late the sign-in comes: a player who starts offline, or whose backend answers after the first
// automatic saves, is paid for the hours away all the same.

#include <gtest/gtest.h>

#include <ctime>

#include "economy/character_data.h"
#include "economy/game_clock.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "progression/gotcha_popup.h"
#include "services/save_manager.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

TEST(LateSignIn, TheHoursAwayCountFromTheExitKnownAtStart) {
    ReservedPort held;
    const int port = held.Port();
    OnlineEnvironment online(port);
    ScratchSave save;
    const int64_t now = std::time(nullptr);
    {
        // The player left a little over an hour ago (the server counts it with its own clock).
        engine::SaveStore store(save.Path());
        store.Save("lastExit", static_cast<int32_t>(now - 3600 - 20 - kClockEpochLocalSeconds));
    }
    GameScene game(save);
    // The game's clock is the real one, as in a player's run.
    game.Clock().Set(now);
    BackEndManager& manager = Manager(game);
    manager.cData->SetId(1);
    // Offline for longer than an automatic save takes: it writes "lastExit" anew.
    game.Seconds(SaveManager::kAutosaveSeconds + 5);
    ASSERT_FALSE(manager.LoggedIn());
    ASSERT_GT(SaveManager::instance->store->Load<int32_t>("lastExit", 0),
              now - kClockEpochLocalSeconds);

    held.Release();
    backend::testing::TestServer server([port](backend::ServerConfig& c) { c.port = port; });
    ASSERT_TRUE(FramesUntil(game, [&] { return manager.rewardGiven; }));
    engine::BackendClient::Shared()->WaitIdle();
    ASSERT_TRUE(FramesUntil(game, [&] { return game.Find<GotchaPopup>() != nullptr; }));
    EXPECT_EQ(game.Find<GotchaPopup>()->levelText->Text().rfind("+", 0), 0u);
}

}  // namespace
}  // namespace pixling::testing
