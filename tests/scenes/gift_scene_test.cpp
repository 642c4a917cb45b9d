// The falling gift as a player meets it: it drops every few minutes, falls, and is either
// tapped (double speed at once) or gone at the bottom.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "economy/time_manager.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "presentation/view_scaler.h"
#include "scenes/game_scene.h"
#include "services/random_ad_controller.h"

namespace pixling {
namespace {

// Plays until the gift appears (it comes 301 to 400 s after the last one).
RandomAdController* WaitForGift(testing::GameScene& game) {
    auto* gift = game.Find<RandomAdController>(true);
    if (!gift) return nullptr;
    for (int second = 0; second < 420 * 4 && !gift->GetObject().ActiveSelf(); ++second) {
        game.Seconds(0.25f);
    }
    return gift->GetObject().ActiveSelf() ? gift : nullptr;
}

TEST(GiftSceneTest, TheGiftFallsAndATapOpensIt) {
    testing::ScratchSave save("gift");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* view = game.Find<ViewScaler>();
    ASSERT_NE(view, nullptr);
    RandomAdController* gift = WaitForGift(game);
    ASSERT_NE(gift, nullptr) << "no gift in seven minutes";
    const float startY = gift->GetTransform().Position().y;
    EXPECT_GT(startY, view->RightTop.y - 0.5f) << "it starts at the top of the field";

    game.Seconds(3);
    ASSERT_TRUE(gift->GetObject().ActiveSelf());
    const engine::Vec2 at = gift->GetTransform().Position();
    EXPECT_LT(at.y, startY - 1) << "the gift does not fall";
    EXPECT_LT(at.y, view->RightTop.y - 1) << "still under the counters bar";

    gift->RewardKey = {-1, -1, -1};  // every draw gives the boost (the ad offers: ads test)
    game.Tap(game.ScreenPointOf(gift->GetObject()));
    EXPECT_FALSE(gift->GetObject().ActiveSelf()) << "the tap did not open it";
    EXPECT_EQ(TimeManager::instance->timeScale->Value(), RandomAdController::kBoostScale);
}

TEST(GiftSceneTest, AnUntouchedGiftIsGoneAtTheBottom) {
    testing::ScratchSave save("gift-falls");
    testing::GameScene game(save);
    game.Seconds(1);
    RandomAdController* gift = WaitForGift(game);
    ASSERT_NE(gift, nullptr);
    // Left alone it never stays: the resting character may catch it, else the line takes it.
    for (int second = 0; second < 30 && gift->GetObject().ActiveSelf(); ++second) game.Seconds(1);
    EXPECT_FALSE(gift->GetObject().ActiveSelf()) << "the gift stays on the field";
}

// Caught beside a wall, the gift's "Speed x2!" stays whole on the field instead of running off
// its edge.
TEST(GiftSceneTest, ItsTextStaysOnTheFieldBesideAWall) {
    testing::ScratchSave save("gift-wall");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* view = game.Find<ViewScaler>();
    RandomAdController* gift = WaitForGift(game);
    ASSERT_NE(gift, nullptr) << "no gift in seven minutes";
    game.Seconds(1);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        if (!gift->GetObject().ActiveSelf()) gift->GetObject().SetActive(true);
        const engine::Vec2 at = gift->GetTransform().Position();
        const float wall = side < 0 ? view->LeftBottom.x + 0.3f : view->RightTop.x - 0.3f;
        gift->GetTransform().SetPosition({wall, at.y});
        gift->RewardKey = {-1, -1, -1};
        gift->Collect();  // as the creature flying into it does (a tap there meets the menus)
        game.Frames(1);
        ASSERT_FALSE(gift->GetObject().ActiveSelf());
        // The gift's own words: other texts (a level-up, a gain) may be fading on the field too.
        const std::string words = TextManager::Translate(RandomAdController::kBoostTextKey);
        GainText* shown = nullptr;
        for (engine::Object* o : ParticleController::instance->DmgPool->Pool()) {
            auto* text = o->GetComponent<GainText>();
            if (o->ActiveInHierarchy() && text && text->IsFading() && text->tmp &&
                text->tmp->Text() == words) {
                shown = text;
            }
        }
        ASSERT_NE(shown, nullptr);
        const engine::Rect box = shown->TextBox();
        EXPECT_GE(box.x, view->LeftBottom.x) << "cut at the left wall";
        EXPECT_LE(box.XMax(), view->RightTop.x) << "cut at the right wall";
        game.Seconds(3);
    }
}

// settings.json is read at each start of the game, so a changed file counts from the next one
// (the time to the first gift comes from it).
TEST(GiftSceneTest, EachStartReadsTheSettingsFileAsItIsThen) {
    const auto config = std::filesystem::temp_directory_path() /
                        ("pixling-gift-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(config);
    ::setenv("PIXLING_CONFIG_DIR", config.c_str(), 1);
    const auto firstGiftAfter = [&](int seconds) {
        std::ofstream(config / "settings.json", std::ios::trunc)
            << "{\"gift_first_seconds\": " << seconds << "}";
        testing::ScratchSave save("gift-settings");
        testing::GameScene game(save);
        auto* gift = game.Find<RandomAdController>(true);
        int waited = 0;
        while (gift && !gift->GetObject().ActiveSelf() && waited < 30) {
            game.Seconds(1);
            ++waited;
        }
        return waited;
    };
    const int early = firstGiftAfter(3);
    const int late = firstGiftAfter(12);
    ::unsetenv("PIXLING_CONFIG_DIR");
    std::filesystem::remove_all(config);
    EXPECT_LE(early, 6);
    EXPECT_GE(late, 12);
    EXPECT_LE(late, 16);
}

}  // namespace
}  // namespace pixling
