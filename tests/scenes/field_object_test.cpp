// The field objects of the real main scene, on the shared clock: each kind's active phase and
// its rest with the charge bar filling, and what each does to the character and the rain.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/boss_controller.h"
#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "battle/object_kinds.h"
#include "battle/pot_object_controller.h"
#include "economy/particle_event_handler.h"
#include "economy/time_manager.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/value_assets.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/video/sprite_renderer.h"
#include "progression/fruit_controller.h"
#include "progression/gotcha_popup.h"
#include "scenes/shop_helpers.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScratchSave;

// Each test gets a scene of its own on a scratch save. Own supplies the object under test, Wait
// moves the shared clock, Throw puts the character in its way, and the Looks helpers read the
// phase back from both the stored data and the picture.
class FieldObjectTest : public ::testing::Test {
protected:
    // Only game is in the initialiser list; save is already built by its default initialiser. The
    // two lookups need the scene, so they run in the body, after its first two frames.
    FieldObjectTest() : game(save) {
        game.Frames(2);
        info = game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
        character = game.Find<CharacterController>();
    }

    // The tests static_cast the result to a concrete kind, which nothing checks at run time, so id
    // and type must agree: 0 shooter, 1 sweeper, 3 spring, 5 glue pad, 6 and 7 pots.
    ObjectController& Own(int id) { return *testing::Own(game, *info, id); }
    // Jumps the clock by whole seconds but plays just two frames. Phases follow the clock and
    // switch at once, while movement needs played frames, so position checks run game.Seconds
    // first.
    void Wait(int seconds) {
        game.Clock().Advance(seconds);
        game.Frames(2);
    }
    // The stored flag, the hidden charge bar and the untinted sprite must all agree.
    bool LooksActive(ObjectController& c) {
        return c.InfoData().Isactivated() && !c.FillBar->ActiveSelf() &&
               c.sprite->color == engine::Color::White();
    }
    // Not the negation of LooksActive: an object with, say, the flag off but the bar still hidden
    // fails both. 0.5 is exact in binary, so comparing the tint with == works.
    bool LooksResting(ObjectController& c) {
        return !c.InfoData().Isactivated() && c.FillBar->ActiveSelf() && c.sprite->color.r == 0.5f;
    }
    float Charge(ObjectController& c) { return c.Mask->GetTransform().LocalScale().x; }
    // Sends the character at `target` from `from`, moving with `velocity`.
    void Throw(engine::Vec2 from, engine::Vec2 velocity) {
        // Sets the place outright, without moving through what lies between; contact with the
        // target comes in the physics steps of the frames the caller plays next.
        character->GetTransform().SetPosition(from);
        character->rb->SetVelocity(velocity);
    }

    // Must stay declared above game, which is constructed from it. Members are built in this order
    // and destroyed in reverse, so the save outlives the scene.
    ScratchSave save{"field-objects"};
    GameScene game;
    ObjectInfoSheet* info = nullptr;
    CharacterController* character = nullptr;
};

// Standard cycle: active for Val seconds (whole), then resting with the bar filling over
// Activateinterval seconds, then active again.
TEST_F(FieldObjectTest, TheStandardCycleRunsOnTheClock) {
    // The spring (3) and the pots (6, 7) are left out because a launch or a picked fruit ends
    // their active phase, not the clock.
    for (int id : {0, 1, 5}) {
        SCOPED_TRACE(id);
        ObjectController& c = Own(id);
        EXPECT_TRUE(LooksActive(c)) << "a new object starts working at once";
        const int active = static_cast<int>(c.Data().Val());
        const int rest = c.Data().Activateinterval();
        // While the object is active, Lastended already holds the coming end of the phase, not a
        // past one.
        EXPECT_EQ(c.InfoData().Lastended() - c.InfoData().Lastused(), active);
        // The switch comes one second after the phase's length: with a Val of 10 the object still
        // works after Wait(10) and rests, with an empty bar, after one second more. The rest ends
        // the same way, full at its last second and active on the next.
        Wait(active);
        EXPECT_TRUE(LooksActive(c)) << "still active at its last second";
        Wait(1);
        EXPECT_TRUE(LooksResting(c));
        EXPECT_FLOAT_EQ(Charge(c), 0);
        Wait(rest / 2);
        EXPECT_NEAR(Charge(c), ObjectController::kChargeScale * (rest / 2) / rest, 0.01f);
        // The remainder rather than a second rest / 2, so that odd intervals add up: a rest of 7
        // is waited as 3 and then 4.
        Wait(rest - rest / 2);
        EXPECT_FLOAT_EQ(Charge(c), ObjectController::kChargeScale) << "full at the end of the rest";
        EXPECT_TRUE(LooksResting(c));
        Wait(1);
        EXPECT_TRUE(LooksActive(c));
    }
}

TEST_F(FieldObjectTest, TheSweeperCrossesWithItsBoxOnlyWhileActive) {
    auto& sweeper = static_cast<CleanerObjectController&>(Own(1));
    EXPECT_TRUE(sweeper.box->Enabled());
    const float start = sweeper.GetTransform().LocalPosition().x;
    // The sweep starts at -xValue, left of the middle, and the sweeper must be back there once it
    // rests.
    EXPECT_NEAR(start, -sweeper.xValue, 0.1f);
    game.Seconds(sweeper.Data().Actinterval() / 2);
    EXPECT_GT(sweeper.GetTransform().LocalPosition().x, start + 0.5f) << "it sweeps";
    Wait(static_cast<int>(sweeper.Data().Val()) + 1);
    EXPECT_FALSE(sweeper.box->Enabled());
    // Wait played only two frames, too few for the way back, so the return gets a little over a
    // second of frames.
    game.Seconds(1.1f);
    EXPECT_NEAR(sweeper.GetTransform().LocalPosition().x, -sweeper.xValue, 0.01f);
}

TEST_F(FieldObjectTest, TheShooterEmitsPixelsWhileActive) {
    auto& shooter = static_cast<ShootingObjectController&>(Own(0));
    EXPECT_EQ(shooter.handler->sizeMult, ShootingObjectController::SizeMult(0, 1));
    EXPECT_TRUE(shooter.emitter->IsPlaying());
    game.Seconds(2);
    EXPECT_GT(shooter.emitter->AliveCount(), 0u);
    EXPECT_EQ(shooter.emitter->TriggerVolumeCount(), 1u) << "the magnet pulls its pixels";
    // Once the phase is over only the emitter's playing state is checked, not the alive count, as
    // pixels already in the air may still be there.
    Wait(static_cast<int>(shooter.Data().Val()) + 1);
    EXPECT_FALSE(shooter.emitter->IsPlaying());
}

TEST_F(FieldObjectTest, TheSpringLaunchesTheCharacterAndRecharges) {
    auto& spring = static_cast<SpringObjectController&>(Own(3));
    EXPECT_TRUE(LooksActive(spring));
    EXPECT_TRUE(spring.box->Enabled());
    const engine::Vec2 at = spring.GetTransform().Position();
    // The character starts to the right of the spring and moves left into it, so a positive x
    // velocity afterwards proves that the spring turned it round.
    Throw(at + engine::Vec2{1.2f, 0}, {-3, 0});
    game.Seconds(0.5f);
    EXPECT_TRUE(LooksResting(spring)) << "one launch, then it recharges";
    const engine::Vec2 v = character->rb->Velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    // Launch speed is a quarter of Val: a Val of 40 would mean 10, accepted from 8.5 to 11.5. The
    // margin is there because the speed is read after half a second that includes the approach and
    // the flight.
    EXPECT_NEAR(v.Length(), spring.Data().Val() * 0.25f, 1.5f);
    EXPECT_TRUE(character->willingToShoot);
    Wait(spring.Data().Activateinterval() + 1);
    EXPECT_TRUE(LooksActive(spring));
}

TEST_F(FieldObjectTest, TheSpringsSlipperyMomentEndsWithTheFrictionTheCharacterHad) {
    auto& spring = static_cast<SpringObjectController&>(Own(3));
    // Read before the throw, since the launch sets friction to 0. The end of the test compares
    // with this value instead of a fixed number.
    const float friction = character->col->Friction();
    Throw(spring.GetTransform().Position() + engine::Vec2{1.2f, 0}, {-3, 0});
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(character->col->Friction(), 0);
    game.Seconds(5);
    EXPECT_FLOAT_EQ(character->col->Friction(), friction);
}

TEST_F(FieldObjectTest, TheGluePadStopsASlowCharacterAndSinksWhileActive) {
    auto& glue = static_cast<GlueObjectController&>(Own(5));
    game.Seconds(1.1f);
    EXPECT_NEAR(glue.GetTransform().LocalPosition().y, glue.yPos - GlueObjectController::kSink,
                0.01f);
    // Taken after the sinking has finished, so both throws aim at the place where the pad really
    // holds.
    const engine::Vec2 at = glue.GetTransform().Position();
    Throw(at + engine::Vec2{0, 1.1f}, {0, -4});
    game.Seconds(0.5f);
    EXPECT_LT(character->rb->Velocity().Length(), 1.0f) << "a slow body stops dead";
    // At speed 30 the 1.6 units to the pad take about 0.05 s, so the contact falls well inside the
    // 0.2 s played before the speed is read.
    Throw(at + engine::Vec2{0, 1.6f}, {0, -30});
    game.Seconds(0.2f);
    EXPECT_GT(character->rb->Velocity().Length(), 15.0f) << "a fast one is not held";
    Wait(static_cast<int>(glue.Data().Val()) + 1);
    EXPECT_FALSE(glue.box->Enabled());
    game.Seconds(1.1f);
    EXPECT_NEAR(glue.GetTransform().LocalPosition().y, glue.yPos, 0.01f);
}

TEST_F(FieldObjectTest, PotsGrowAFruitThatPaysWhenCollected) {
    auto& gem = static_cast<PotObjectController&>(Own(7));
    auto* fruit = gem.GetObject().GetComponentInChildren<FruitController>();
    ASSERT_NE(fruit, nullptr) << "an active pot holds a fruit";
    EXPECT_EQ(fruit->type, FruitType::crystal);
    EXPECT_FALSE(gem.FillBar->ActiveSelf());
    // The fruit, not the clock, ends a pot's active phase, so half a minute without a pick-up must
    // change nothing.
    game.Seconds(30);
    EXPECT_TRUE(fruit->GetObject().ActiveSelf()) << "an uncollected fruit waits";
    const BigInteger crystals = testing::Crystals().Value();
    // No speed is needed: overlapping the fruit is enough to collect it.
    Throw(fruit->GetTransform().Position(), {0, 0});
    game.Seconds(0.3f);
    EXPECT_EQ(testing::Crystals().Value(),
              crystals + BigInteger(static_cast<int64_t>(gem.Data().Val())));
    EXPECT_FALSE(fruit->GetObject().ActiveSelf());
    EXPECT_TRUE(LooksResting(gem));
    Throw({0, 0}, {0, 0});  // away, or the next fruit is picked the moment it grows
    Wait(gem.Data().Activateinterval() + 1);
    EXPECT_TRUE(LooksActive(gem));

    auto& hourglass = static_cast<PotObjectController&>(Own(6));
    auto* haste = hourglass.GetObject().GetComponentInChildren<FruitController>();
    ASSERT_NE(haste, nullptr);
    EXPECT_EQ(haste->type, FruitType::haste);
    Throw(haste->GetTransform().Position(), {0, 0});
    game.Seconds(0.3f);
    EXPECT_EQ(TimeManager::instance->timeScale->Value(), 2) << "double speed";
    EXPECT_TRUE(LooksResting(hourglass));
}

// Phases go on while the game is closed: an object whose active phase ended meanwhile rests a
// full interval from its first frame; one still in its phase goes on with it.
TEST(FieldObjectRestartTest, PhasesFollowTheClockAcrossARestart) {
    // Works without the fixture because it needs three games in turn on one save. The inner blocks
    // destroy each game before the next one loads.
    ScratchSave save("field-objects-restart");
    int32_t glueEnds = 0;
    {
        GameScene game(save);
        game.Frames(2);
        auto* info =
            game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
        testing::Own(game, *info, 1);
        testing::Own(game, *info, 5);
        // Kept outside the block to show that the second run restores the same end time and does
        // not start a new phase.
        glueEnds = (*info)[5].Lastended();
        SaveManager::instance->SaveObjects();
    }
    {
        GameScene game(save);  // the same clock as the first run: the glue is mid-phase
        game.Frames(2);
        auto* glue = static_cast<GlueObjectController*>(ObjectManager::instance->Controller(5));
        EXPECT_TRUE(glue->InfoData().Isactivated());
        EXPECT_TRUE(glue->box->Enabled()) << "a restored active glue pad holds";
        EXPECT_EQ(glue->InfoData().Lastended(), glueEnds);
    }
    GameScene game(save);
    // The clock jumps before the first frame is played, so the scene meets the hour's gap as it
    // starts up.
    game.Clock().Advance(3600);  // an hour away
    game.Frames(2);
    auto* sweeper = ObjectManager::instance->Controller(1);
    EXPECT_FALSE(sweeper->InfoData().Isactivated());
    // The end of the phase is moved up to now. Counted from the true end, nearly an hour ago, the
    // rest could already be over.
    EXPECT_EQ(sweeper->InfoData().Lastended(), sweeper->Now()) << "rests from its first frame";
    EXPECT_TRUE(sweeper->FillBar->ActiveSelf());
}

// A pet won from a boss appears on the field at once; its popup opens once the boss wave is
// over, and the next wave waits until the popup is closed.
TEST_F(FieldObjectTest, ABossPetRewardShowsThePetAndItsPopupWaitsForTheWaveToEnd) {
    auto* holder = game.Find<EnemyHolder>();
    ASSERT_NE(holder, nullptr);
    holder->currentWave->value = 9;  // the first boss, which leaves the prism cannon
    holder->bossLevel->value = 0;
    holder->StartBattle();
    game.Frames(2);
    ASSERT_FALSE(holder->children.empty());
    auto* boss = dynamic_cast<BossController*>(holder->children.front());
    ASSERT_NE(boss, nullptr);
    // Ends the boss directly, so the reward is tested without a fight.
    boss->Die();
    game.Frames(1);
    EXPECT_EQ((*info)[0].Currentlevel(), 1);
    EXPECT_TRUE(ObjectManager::instance->objects[0]->ActiveInHierarchy());
    // The new level is already in the store one frame after the win, with no save call from the
    // test.
    EXPECT_EQ(testing::Store().Load("objectLevel", std::vector<int32_t>{}).at(0), 1);
    EXPECT_EQ(game.Find<GotchaPopup>(), nullptr) << "not over the end of the boss wave";
    game.Seconds(1.2f);
    auto* popup = game.Find<GotchaPopup>();
    ASSERT_NE(popup, nullptr);
    // Longer than the 1.2 s in which the popup came up, so a wave that did not wait for it would
    // have time to start.
    game.Seconds(3);
    EXPECT_FALSE(holder->OnWave) << "the next wave waits for the popup";
    // Tries to open the pet list underneath; the page must stay hidden while the popup is up.
    testing::OpenList(game, "Pet");
    EXPECT_FALSE(testing::FindAny(game.Scene(), "PetPage")->ActiveSelf())
        << "the popup takes every touch";
    popup->okButton->Click();
    game.Frames(2);
    EXPECT_TRUE(holder->OnWave);
}

}  // namespace
}  // namespace pixling
