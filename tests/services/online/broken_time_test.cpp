// A backend whose time answer cannot be read: the rest reward is not paid, the log says "can't
// get time", and the game goes on. The stand-in answers sign-in as pixling-backend does and
// breaks only the time.

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "economy/character_data.h"
#include "economy/game_clock.h"
#include "numbers/value_assets.h"
#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "progression/gotcha_popup.h"
#include "tests/services/online/online_game.h"

namespace pixling::testing {
namespace {

// Answers health, sign-in and time requests over HTTP on loopback, then runs the main scene
// against those answers, once for each time text. The save gets its last exit before the scene is
// built on it. The test notes the pixels, waits for the sign-in and the time answer, then checks
// the log, the popup and the pixels.
class BrokenTimeBackend {
public:
    explicit BrokenTimeBackend(std::string time) {
        auto json = [](httplib::Response& res, const nlohmann::json& body, int status = 200) {
            res.status = status;
            res.set_content(body.dump(), "application/json");
        };
        http_.Get("/health", [json](const httplib::Request&, httplib::Response& res) {
            json(res, {{"status", "ok"}, {"schema", 1}});
        });
        http_.Post("/v1/device/signin", [json](const httplib::Request&, httplib::Response& res) {
            json(res, {{"identityToken", "identity"}, {"expiresIn", 600}});
        });
        http_.Post("/v1/federation/login", [json](const httplib::Request&, httplib::Response& res) {
            json(res, {{"statusCode", "200"}, {"accessToken", "session"}, {"player", 1}}, 200);
        });
        // Both captures are copies, since the handler runs on the server thread after the
        // constructor has returned. "500" selects a failed request; other texts go out unchanged
        // with status 200.
        http_.Get("/v1/time", [json, time](const httplib::Request&, httplib::Response& res) {
            if (time == "500") return json(res, {{"statusCode", "500"}}, 500);
            json(res, {{"utcTime", time}});
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        // Listening blocks, so it gets its own thread; the wait below keeps callers from
        // connecting too early.
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BrokenTimeBackend() {
        http_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

class BrokenTimeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenTimeTest, NoRewardAndTheLogSaysCantGetTime) {
    // Declared first, so it outlives the scene and the client that talk to it.
    BrokenTimeBackend server(GetParam());
    OnlineEnvironment online(server.Port());
    ScratchSave save;
    {
        engine::SaveStore store(save.Path());
        store.Save("lastExit",
                   static_cast<int32_t>(std::time(nullptr) - kClockEpochLocalSeconds - 10 * 3600));
    }
    engine::Log::Capture(true);
    GameScene game(save);
    // Row 0 earns nothing, so the test would pass there even with a readable time.
    Manager(game).cData->SetId(1);
    const BigInteger before = Manager(game).pixel->Value();
    ASSERT_TRUE(FramesUntil(game, [&] { return Manager(game).rewardGiven; }));
    // rewardGiven can hold before the time answer is handled; the frames after this deliver it.
    engine::BackendClient::Shared()->WaitIdle();
    game.Frames(2);
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    EXPECT_NE(log.find("can't get time"), std::string::npos);
    EXPECT_EQ(game.Find<GotchaPopup>(), nullptr);
    EXPECT_LT(Manager(game).pixel->Value(), before + BigInteger(190))
        << "10 hours of 19 would be 190";
    game.Seconds(1);  // and the game plays on
}

// The third has the right shape, but month 13, day 45 and hour 99 are out of range.
INSTANTIATE_TEST_SUITE_P(Answers, BrokenTimeTest,
                         ::testing::Values("yesterday", "", "2026-13-45T99:00:00Z", "500"));

}  // namespace
}  // namespace pixling::testing
