#include <gtest/gtest.h>

#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "progression/gotcha_popup.h"
#include "scenes/bot/battle_stats.h"
#include "scenes/main/main_scene.h"

namespace pixling {
namespace {

// The whole field runs headless: the rain falls, the character's magnet pulls it onto the body,
// which collects it, and at the highest rate the first form's requirement is met within a
// quarter of a minute.
TEST(MainSceneTest, RainIsCollectedAndTheCreatureEvolves) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildRainScene(scene, app);
    for (int i = 0; i < 60 * 15; ++i) scene.Frame(1.0f / 60);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    EXPECT_GE(pc->CData->Id(), 1);
    EXPECT_GT(pc->Pixel->Value(), BigInteger(0));
    EXPECT_EQ(pc->CData->VisualId(), pc->CData->Id());
}

// The bot plays as a new player must: it makes the first drag the lesson shows, the battle stays
// locked and the rain falls until the battle's tutorial, which comes with the first evolution; the
// bot reads the popups, and closing the battle's one starts the first battle.
TEST(MainSceneTest, BotGathersTheRainUntilTheFirstEvolutionThenFights) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildBotGame(scene, app);
    auto* holder = scene.FindComponent<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    ParticleController* pc = ParticleController::instance;
    bool foughtEarly = false;
    int frame = 0;
    for (; frame < 60 * 180 && pc->CData->Id() < 1; ++frame) {
        scene.Frame(1.0f / 60);
        foughtEarly = foughtEarly || holder->IsAlive;
    }
    EXPECT_FALSE(foughtEarly);
    EXPECT_GE(pc->CData->Id(), 1) << "no evolution in three minutes";
    auto* character = scene.FindComponent<CharacterController>();
    ASSERT_NE(character, nullptr);
    engine::Object* lesson = character->firstTutorial;
    ASSERT_NE(lesson, nullptr);
    EXPECT_FALSE(lesson->ActiveSelf()) << "the first drag was never made";
    for (int i = 0; i < 60 * 60 && !holder->IsAlive; ++i) scene.Frame(1.0f / 60);
    EXPECT_TRUE(holder->IsAlive) << "no battle within a minute of the first evolution";
    EXPECT_GE(CurrentBattleStats().tutorialPopups, 2);
}

// A reward popup pauses the game; the bot reads it a moment, presses OK, and plays on. The popup
// is found as it opens, not by searching the scene every frame.
TEST(MainSceneTest, BotReadsARewardPopupThenClosesIt) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildBotGame(scene, app);
    scene.Frame(1.0f / 60);
    engine::Object* canvas = scene.Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    // A fresh game opens with the welcome gift, which the bot reads and closes first.
    ASSERT_NE(GotchaPopup::Showing(scene), nullptr);
    for (int i = 0; i < 300 && GotchaPopup::Showing(scene); ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(GotchaPopup::Showing(scene), nullptr);
    GotchaPopup* popup = GotchaPopup::Open(*canvas);
    ASSERT_NE(popup, nullptr);
    popup->SetInfo("Relic", 0, nullptr, "+1", "found");
    scene.Frame(1.0f / 60);
    EXPECT_EQ(GotchaPopup::Showing(scene), popup);
    for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(GotchaPopup::Showing(scene), popup) << "closed before it could be read";
    for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(GotchaPopup::Showing(scene), nullptr);
    EXPECT_EQ(scene.FindComponent<GotchaPopup>(), nullptr);
}

// The magnet of the field is the one the abilities describe: range in hundredths of a unit,
// power as the pull speed, also after an upgrade.
TEST(MainSceneTest, MagnetFollowsTheMagnetAbilities) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Application app;
    engine::Scene scene(content, clock);
    BuildMainScene(scene, app);
    scene.Frame(1.0f / 60);
    auto* character = scene.FindComponent<CharacterController>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->magnet, nullptr);
    AbilitySheetData* range = character->MagnetRange();
    AbilitySheetData* power = character->MagnetPower();
    ASSERT_NE(range, nullptr);
    ASSERT_NE(power, nullptr);
    for (int upgrades = 0; upgrades < 2; ++upgrades) {
        EXPECT_FLOAT_EQ(character->magnet->Radius(), BigInteger::ToInt16(range->Value()) / 100.0f);
        EXPECT_FLOAT_EQ(character->CData->magneticPowerScale, BigInteger::ToInt16(power->Value()));
        range->Upgrade();
        power->Upgrade();
        character->SetAbilityNumbers();
    }
    EXPECT_GT(character->magnet->Radius(), 1.0f);
}

}  // namespace
}  // namespace pixling
