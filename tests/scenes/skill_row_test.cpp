/*
 * Plays the main scene's skill row by tapping the screen, then reads back the skill data, the
 * effects and the cooldown timers. A test makes a ScratchSave first and a GameScene on it second,
 * runs a few frames, and picks buttons by their place in the row. Skill times are clock seconds,
 * so the tests step frames until the wanted second is reached. The save outlives the scene, which
 * lets the last test build several scenes in turn on the same progress.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/character_controller.h"
#include "economy/particle_controller.h"
#include "economy/time_manager.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/video/sprite_renderer.h"
#include "progression/skill_button.h"
#include "scenes/game_scene.h"
#include "scenes/scoped_setting.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScopedSetting;
using testing::ScratchSave;

// Keeps the order of the row's children, and the tests index by it: 0 is the black hole, 2 the
// rain, 4 the ad button. Without a row the list is empty, so at() throws. The pointers belong to
// the scene and must not be used after it.
std::vector<SkillButton*> Buttons(GameScene& game) {
    std::vector<SkillButton*> buttons;
    engine::Object* row = game.Scene().Find("SkillRow");
    if (!row) return buttons;
    for (engine::Object* child : row->Children()) {
        if (auto* b = child->GetComponent<SkillButton>()) buttons.push_back(b);
    }
    return buttons;
}

engine::Vec2 ScreenOf(const engine::Component& c) {
    return c.GetTransform().Position();
}

// A missing timerRoot counts as hidden, and so does a timer whose parent is inactive.
bool TimerShown(const SkillButton& b) {
    return b.timerRoot && b.timerRoot->ActiveInHierarchy();
}

// Frames until the shared clock reads `second`.
void RunToSecond(GameScene& game, const Timer& t, int32_t second) {
    // The guard of 60 * 60 * 30 = 108000 frames, half an hour at 60 a second, keeps a clock that
    // stands still from hanging the test. A second already past returns at once.
    for (int guard = 0; t.CurrentTime() < second && guard < 60 * 60 * 30; ++guard) game.Frames(1);
}

TEST(SkillRowTest, FiveButtonsReadyOnAFreshStart) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    std::vector<SkillButton*> buttons = Buttons(game);
    ASSERT_EQ(buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->id, i);
        ASSERT_NE(buttons[i]->skillButton, nullptr);
        EXPECT_TRUE(buttons[i]->skillButton->Interactable()) << i;
        EXPECT_FALSE(TimerShown(*buttons[i])) << i;
    }
}

// A skill runs on the clock, not on game time: a pause does not hold it and a speed boost does
// not shorten it. Black hole: lasting 10 s, cooling 120 s from the end of the effect.
TEST(SkillRowTest, BlackHoleTimingAcrossAPauseAndASpeedBoost) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    SkillButton* hole = Buttons(game).at(0);
    auto* character = game.Find<CharacterController>();
    ASSERT_NE(character, nullptr);
    const float normalRadius = character->magnet->Radius();
    const Timer& t = *hole->t;
    ASSERT_NE(hole->Skillful, nullptr);
    const int32_t startsBefore = hole->Skillful->Value();

    game.Tap(ScreenOf(*hole));
    EXPECT_EQ(hole->Skillful->Value(), startsBefore + 1) << "the achievement counter counts it";
    SkillSheetData& skill = hole->Skill();
    ASSERT_TRUE(skill.Ison());
    const int32_t started = skill.Lastused();
    ASSERT_EQ(skill.Lastended(), started + 10);
    EXPECT_FALSE(hole->skillButton->Interactable());
    game.Frames(3);
    EXPECT_EQ(character->magnet->Radius(), CharacterController::kBlackHoleRadius);
    EXPECT_FALSE(TimerShown(*hole)) << "no timer while the effect runs";

    TimeManager::instance->StopTime();  // a popup's pause
    RunToSecond(game, t, started + 4);
    EXPECT_TRUE(skill.Ison());
    TimeManager::instance->ResumeTime();
    TimeManager::instance->ChangeTimeScale(2, 60);
    // Game time now runs double. An effect counted in game time would be over before started + 10,
    // while this one must still be on.
    RunToSecond(game, t, started + 10);
    game.Frames(1);
    EXPECT_TRUE(skill.Ison()) << "still on at its last second";
    // The last second still belongs to the effect, so the switch to cooling is looked for one
    // second later, with a few frames for the magnet and the timer to follow.
    RunToSecond(game, t, started + 11);
    game.Frames(3);
    EXPECT_FALSE(skill.Ison());
    EXPECT_FLOAT_EQ(character->magnet->Radius(), normalRadius);
    EXPECT_TRUE(TimerShown(*hole));
    // The cooldown ends at started + 10 + 120 = started + 130. At started + 11 that leaves 119
    // seconds, shown as 01:59.
    EXPECT_EQ(hole->timerText->Text(), "01:59");
    EXPECT_FALSE(hole->skillButton->Interactable());

    game.Tap(ScreenOf(*hole));  // pressing while it cools does nothing
    EXPECT_FALSE(skill.Ison());
    RunToSecond(game, t, started + 10 + 119);
    game.Frames(1);
    // At started + 129 one second is left. This also shows that the tap during the cooldown did
    // not start it anew.
    EXPECT_EQ(hole->timerText->Text(), "00:01");
    RunToSecond(game, t, started + 10 + 121);
    game.Frames(1);
    EXPECT_TRUE(hole->skillButton->Interactable());
    EXPECT_FALSE(TimerShown(*hole));
}

TEST(SkillRowTest, EachSkillDrivesItsEffect) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    std::vector<SkillButton*> buttons = Buttons(game);
    ASSERT_EQ(buttons.size(), 5u);
    auto* character = game.Find<CharacterController>();
    ParticleController* pc = ParticleController::instance;
    // Both effects must be off beforehand, or the checks after the taps would prove nothing.
    ASSERT_FALSE(pc->skillRain->IsPlaying());
    ASSERT_FALSE(character->IsFullPower());
    // Buttons 1 to 3 only: the black hole has its own test above, and button 4 asks for an ad.
    for (int i = 1; i < 4; ++i) game.Tap(ScreenOf(*buttons[i]));
    game.Frames(10);
    EXPECT_TRUE(pc->DoubleValueSkill->Ison());
    EXPECT_TRUE(pc->skillRain->IsPlaying());
    EXPECT_TRUE(character->IsFullPower());
    // Full power is the shortest (5 s): it ends first, the others still run.
    game.Seconds(7);
    EXPECT_FALSE(character->IsFullPower());
    EXPECT_TRUE(pc->skillRain->IsPlaying());
    // About 17 seconds after the taps the two longer effects are over as well, and the three
    // buttons must be cooling.
    game.Seconds(10);
    EXPECT_FALSE(pc->skillRain->IsPlaying());
    EXPECT_FALSE(pc->DoubleValueSkill->Ison());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(TimerShown(*buttons[i])) << i;
}

// Until rewarded ads exist, the fifth button says so and changes no skill.
TEST(SkillRowTest, AdButtonSaysNoAdIsReady) {
    // Neither ad network has an ad to show.
    ScopedSetting noPrimary("ad_fill_primary", "false");
    // Both settings are made before the scene, so they are in place while it is built and are
    // undone only after it is gone.
    ScopedSetting noFallback("ad_fill_fallback", "false");
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    SkillButton* ad = Buttons(game).at(4);
    game.Tap(ScreenOf(*ad));
    SaveManager* manager = SaveManager::instance;
    ASSERT_NE(manager->messagePopup, nullptr);
    EXPECT_TRUE(manager->messagePopup->ActiveInHierarchy());
    EXPECT_NE(manager->messageText->Text().find("No ad"), std::string::npos)
        << manager->messageText->Text();
    for (SkillButton* b : Buttons(game)) EXPECT_FALSE(b->Skill().Ison());
    EXPECT_TRUE(ad->skillButton->Interactable());
    // The message stays two seconds, so 2.2 seconds are enough to see it close.
    game.Seconds(2.2f);
    EXPECT_FALSE(manager->messagePopup->ActiveInHierarchy());

    // Asked again before the box closed, the message stays its full two seconds.
    game.Tap(ScreenOf(*ad));
    game.Seconds(1.5f);
    game.Tap(ScreenOf(*ad));
    // This is 2.5 seconds after the first tap but only 1 after the second, so the box is open only
    // if the second tap restarted its two seconds. After another 1.2 seconds it is 2.2 past the
    // second tap and closed.
    game.Seconds(1);
    EXPECT_TRUE(manager->messagePopup->ActiveInHierarchy());
    game.Seconds(1.2f);
    EXPECT_FALSE(manager->messagePopup->ActiveInHierarchy());
}

// A started skill is kept: after a restart it still runs and then cools down.
TEST(SkillRowTest, ARunningSkillSurvivesARestart) {
    ScratchSave save;
    int32_t started = 0;
    int64_t unix = 0;
    {
        GameScene game(save);
        game.Frames(2);
        SkillButton* rain = Buttons(game).at(2);
        game.Tap(ScreenOf(*rain));
        started = rain->Skill().Lastused();
        // The next scenes set their clocks from this moment, so the time between the runs is
        // exact.
        unix = game.Clock().UnixSeconds();
    }
    {
        GameScene game(save);
        game.Clock().Set(unix + 3);
        // The rain is looked at only after more than kCadenceFrames frames, to give the
        // ParticleController time to pick up the restored skill.
        game.Frames(ParticleController::kCadenceFrames + 2);
        SkillButton* rain = Buttons(game).at(2);
        EXPECT_TRUE(rain->Skill().Ison());
        // The same start second shows that the skill was carried over and not started again.
        EXPECT_EQ(rain->Skill().Lastused(), started);
        EXPECT_TRUE(ParticleController::instance->skillRain->IsPlaying());
        EXPECT_FALSE(rain->skillButton->Interactable());
    }
    {
        GameScene game(save);
        // A minute later the effect is over but its cooldown is not, so the button must show the
        // timer and refuse presses.
        game.Clock().Set(unix + 60);
        game.Frames(3);
        SkillButton* rain = Buttons(game).at(2);
        EXPECT_FALSE(rain->Skill().Ison());
        EXPECT_TRUE(TimerShown(*rain));
        EXPECT_FALSE(rain->skillButton->Interactable());
    }
}

}  // namespace
}  // namespace pixling
