// A new player starts the game and is signed in without doing anything; the device account
// lives in the settings folder, never in the save; --offline sends nothing; a backend that
// goes away leaves the game playing and is found again when it comes back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/store/save_store.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

using backend::testing::TestServer;

int RequestLines(TestServer& server) {
    int n = 0;
    for (const std::string& line : server.LogLines())
        n += line.find("\"request\"") != std::string::npos;
    return n;
}

TEST(OnlineSignIn, ANewPlayerIsSignedInAndLoggedInWithoutDoingAnything) {
    OnlineSetup setup;
    auto& [server, online, save] = setup;
    {
        GameScene game(save);
        ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
        EXPECT_TRUE(engine::GameServices::IsSignedIn());
        EXPECT_FALSE(Manager(game).WaitingForInternet);
        EXPECT_TRUE(Manager(game).nowGiveReward || Manager(game).rewardGiven);
    }
    // The device account: the settings folder, the user's eyes only, and not in the save.
    const auto identity = online.ConfigDir() / "device.json";
    ASSERT_TRUE(std::filesystem::exists(identity));
    struct stat info {};
    ASSERT_EQ(::stat(identity.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    std::ifstream in(identity);
    const auto json = nlohmann::json::parse(in);
    const std::string secret = json["secret"];
    std::ifstream saveFile(save.Path(), std::ios::binary);
    const std::string saveBytes((std::istreambuf_iterator<char>(saveFile)), {});
    EXPECT_EQ(saveBytes.find(secret), std::string::npos);
    EXPECT_EQ(saveBytes.find(json["deviceId"].get<std::string>()), std::string::npos);
    for (const std::string& line : server.LogLines()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The next start is the same account, not a new one.
    const auto player = server.Store().FindPlayer(json["deviceId"]);
    ASSERT_TRUE(player);
    engine::BackendClient::UninstallForTests();
    engine::GameServices::ResetForTests();
    GameScene again(save);
    ASSERT_TRUE(FramesUntil(again, [&] { return Manager(again).LoggedIn(); }));
    EXPECT_EQ(server.Store().FindPlayer(json["deviceId"])->id, player->id);
}

TEST(OnlineSignIn, OfflineSendsNothingAndThePlayGoesOn) {
    OnlineSetup setup;
    auto& [server, online, save] = setup;
    const int before = RequestLines(server);
    {
        // As "--offline" does: the application says the network is unreachable before the scene.
        GameScene game(save, [](engine::Scene& scene, engine::Application& app) {
            app.SetNetworkReachable(false);
            BuildMainScene(scene, app);
        });
        game.Seconds(3);
        EXPECT_FALSE(engine::GameServices::IsSignedIn());
        EXPECT_FALSE(Manager(game).LoggedIn());
        EXPECT_TRUE(Manager(game).WaitingForInternet);
    }
    EXPECT_EQ(RequestLines(server), before);
    EXPECT_FALSE(std::filesystem::exists(online.ConfigDir() / "device.json"));
}

TEST(OnlineSignIn, ALostBackendLeavesTheGamePlayingAndARestartedOneIsFoundAgain) {
    auto server = std::make_unique<TestServer>();
    const int port = server->Port();
    OnlineEnvironment online(port);
    ScratchSave save;
    GameScene game(save);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    ASSERT_FALSE(Manager(game).WaitingForInternet);

    server.reset();
    // Held while the backend is away, so no other test's server is given the address meanwhile.
    ReservedPort away(port);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).WaitingForInternet; }));
    game.Seconds(2);  // the game plays on
    EXPECT_TRUE(Manager(game).WaitingForInternet);

    away.Release();
    server = std::make_unique<TestServer>([port](backend::ServerConfig& c) { c.port = port; });
    ASSERT_TRUE(FramesUntil(game, [&] { return !Manager(game).WaitingForInternet; }));
    // The new server knows neither the key nor the device: the next call signs in again.
    bool answered = false;
    bool ok = false;
    engine::BackendClient::Shared()->ReadRows("item", [&](const engine::ServiceResult& r) {
        answered = true;
        ok = r.success;
    });
    ASSERT_TRUE(FramesUntil(game, [&] { return answered; }));
    EXPECT_TRUE(ok);
}

TEST(OnlineSignIn, ABackendThatComesUpLaterSignsThePlayerInThen) {
    ReservedPort away;
    OnlineEnvironment online(away.Port());
    ScratchSave save;
    GameScene game(save);
    game.Seconds(1);
    EXPECT_TRUE(Manager(game).WaitingForInternet);
    EXPECT_FALSE(engine::GameServices::IsSignedIn());

    const int port = away.Release();
    TestServer server([port](backend::ServerConfig& c) { c.port = port; });
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    EXPECT_FALSE(Manager(game).WaitingForInternet);
    EXPECT_TRUE(Manager(game).rewardGiven || Manager(game).nowGiveReward);
}

TEST(OnlineSignIn, AnalyticsGoToTheBackendWhenSignedInAndWaitWhileOffline) {
    OnlineSetup setup;
    auto& [server, online, save] = setup;
    GameScene game(save);
    engine::Analytics::Shared().LogEvent(engine::Analytics::kLevelUp, {{"level", "2"}});
    EXPECT_EQ(engine::Analytics::Shared().UnsentCount(), 1u);
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).LoggedIn(); }));
    ASSERT_TRUE(FramesUntil(game, [&] { return engine::Analytics::Shared().UnsentCount() == 0; }));
    std::ifstream identity(online.ConfigDir() / "device.json");
    const auto player = server.Store().FindPlayer(nlohmann::json::parse(identity)["deviceId"]);
    ASSERT_TRUE(player);
    EXPECT_EQ(server.Store().AnalyticsCount(player->id), 1);
}

}  // namespace
}  // namespace pixling::testing
