// The push switch of the settings screen, in the real main scene against a real pixling-backend
// on loopback: "on" registers this device for push messages, "off" removes the registration,
// and the save keeps the choice.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "presentation/widgets.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

// The switch of the settings page that turns push messages on (true) or off.
PushButton* PushSwitch(GameScene& game, bool on) {
    engine::Object* page = game.Scene().Find("SettingsPage");
    if (!page) return nullptr;
    for (PushButton* b : page->GetComponentsInChildren<PushButton>()) {
        if ((b->id == 0) == on) return b;
    }
    return nullptr;
}

// The push token the backend holds for the player, if any.
std::optional<std::string> Registration(backend::testing::TestServer& server, int64_t player) {
    for (const backend::PushRegistration& r : server.Store().PushTokens()) {
        if (r.player == player) return r.token;
    }
    return std::nullopt;
}

TEST(OnlinePush, TheSwitchRegistersAndRemovesThisDeviceAtTheBackend) {
    OnlineSetup setup;
    auto& [server, online, save] = setup;
    GameScene game(save);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    std::ifstream in(online.ConfigDir() / "device.json");
    const std::string deviceId = nlohmann::json::parse(in)["deviceId"];
    const auto player = server.Store().FindPlayer(deviceId);
    ASSERT_TRUE(player);
    EXPECT_FALSE(Registration(server, player->id));

    ASSERT_TRUE(game.TapOn("SettingsButton"));
    PushButton* on = PushSwitch(game, true);
    PushButton* off = PushSwitch(game, false);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    engine::SaveStore& store = *Manager(game).store;

    game.Tap(game.ScreenPointOf(on->GetObject()));
    EXPECT_TRUE(store.Load<bool>(PushButton::kPushKey, false));
    ASSERT_TRUE(FramesUntil(game, [&] { return Registration(server, player->id).has_value(); }));
    // The device is named by its account id, the same on every start.
    EXPECT_EQ(Registration(server, player->id), deviceId);

    game.Tap(game.ScreenPointOf(off->GetObject()));
    EXPECT_FALSE(store.Load<bool>(PushButton::kPushKey, true));
    ASSERT_TRUE(FramesUntil(game, [&] { return !Registration(server, player->id).has_value(); }));
}

// Without a backend nobody signs in: the switch sends nothing and the choice is still kept.
TEST(OnlinePush, SignedOutTheChoiceIsOnlyKept) {
    ReservedPort nobody;
    OnlineEnvironment online(nobody.Port());
    ScratchSave save;
    GameScene game(save);
    ASSERT_FALSE(Manager(game).LoggedIn());
    ASSERT_TRUE(game.TapOn("SettingsButton"));
    PushButton* on = PushSwitch(game, true);
    ASSERT_NE(on, nullptr);
    game.Tap(game.ScreenPointOf(on->GetObject()));
    EXPECT_TRUE(Manager(game).store->Load<bool>(PushButton::kPushKey, false));
}

}  // namespace
}  // namespace pixling::testing
