/*
 * Drives the character controller through drags, taps, physics steps and frames, then checks the
 * body's velocity, the time scale, the damage and the evolution rewards. A shot runs from
 * StartDrag through WhileDrag to EndDrag, but its force reaches the velocity only in the step that
 * follows. Skill switches likewise show after a step, while damage, rescue and level-up are called
 * directly. The time scale, display input and game services carry state between calls, so the
 * order inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "character_fixture.h"
#include "platform/core/transform.h"
#include "platform/services/game_services.h"
#include "platform/video/display.h"
#include "platform/video/input.h"

namespace pixling {
namespace {

using engine::Vec2;

class Aiming : public CharacterFixture {
protected:
    // Drags from the middle of the screen by `pull` screen pixels and releases.
    void Shoot(Vec2 pull) {
        const Vec2 start{360, 640};
        character->StartDrag(start);
        character->WhileDrag(start + pull);
        // Copied while the drag is still held, because the release resets the aim and currentDrag.
        line = character->LinePoints();
        character->EndDrag();
    }
    // The aiming line of the latest Shoot; points left at zero mean that no line was drawn.
    std::array<Vec2, 4> line{};
};

TEST_F(Aiming, DragRatioSetsForceLineAndHold) {
    const float maxDrag = character->maxDrag;
    // With a longest drag of zero, every pull in the table would be zero too.
    ASSERT_GT(maxDrag, 0);
    const float speed = character->Speed();
    ASSERT_GT(speed, 0);
    struct Case {
        float share;  // of the longest drag
        float ratio;  // expected
        bool line;
        bool willing;
    };
    // The line is still hidden at 0.09 of the longest drag and drawn at 0.3. The least-speed hold
    // needs more than half: 0.5 does not set willingToShoot, 0.51 does. A pull of three times the
    // longest drag is clamped to ratio 1.
    for (const Case& c : {Case{0.05f, 0.05f, false, false}, Case{0.09f, 0.09f, false, false},
                          Case{0.3f, 0.3f, true, false}, Case{0.5f, 0.5f, true, false},
                          Case{0.51f, 0.51f, true, true}, Case{3.0f, 1.0f, true, true}}) {
        SCOPED_TRACE("share " + std::to_string(c.share));
        // The body is shared by all cases, so the speed left from the previous shot has to be
        // cleared.
        rb->SetVelocity({});
        // Pulling down shoots up (slingshot).
        Shoot({0, -c.share * maxDrag});
        EXPECT_EQ(character->willingToShoot, c.willing);
        EXPECT_EQ(line[3] != Vec2{}, c.line);
        if (c.line) {
            EXPECT_EQ(line[1], line[2]);
            // The line points up, against the pull, and its length uses the clamped ratio: the 3.0
            // case gives maxDrag times lineShorten, not three times that.
            EXPECT_NEAR(line[3].y, c.ratio * maxDrag * character->lineShorten, 1e-4f);
        }
        EXPECT_FALSE(character->Aiming());
        EXPECT_EQ(character->currentDrag, Vec2{});
        // The force acts over the next step: velocity change = force / mass x step.
        character->willingToShoot = false;  // no least-speed hold in the way
        Step();
        // 0.02 is the length of the physics step, so half a drag adds speed x 0.5 x 0.02, a
        // hundredth of the speed.
        EXPECT_NEAR(rb->Velocity().y, speed * c.ratio * 0.02f, 1e-3f);
        EXPECT_NEAR(rb->Velocity().x, 0, 1e-4f);
    }
}

TEST_F(Aiming, SwipeControlShootsAlongTheSwipe) {
    // The same downward pull would shoot up in slingshot control; -1 turns the force round.
    character->direction = -1;
    Shoot({0, -character->maxDrag});
    Step();
    EXPECT_LT(rb->Velocity().y, 0);
}

TEST_F(Aiming, AimingSlowsTimeAndReleaseRestoresItUnlessPaused) {
    // Aiming multiplies the chosen scale by 0.2, so 2 becomes 0.4 and the fixed step becomes
    // 0.008. Release gives 2 and 0.04. The step shrinks and grows with the scale, which keeps
    // physics at one step per 0.02 s of real time.
    timeScale.SetValue(2);
    character->StartDrag({0, 0});
    EXPECT_FLOAT_EQ(scene.GetTime().timeScale, 0.4f);
    EXPECT_FLOAT_EQ(scene.GetTime().fixedDeltaTime, 0.2f * 2 * 0.02f);
    character->EndDrag();
    EXPECT_FLOAT_EQ(scene.GetTime().timeScale, 2);
    EXPECT_FLOAT_EQ(scene.GetTime().fixedDeltaTime, 0.04f);

    scene.SetTimeScale(0);  // a popup paused the game: aiming does not restart it
    character->StartDrag({0, 0});
    EXPECT_FLOAT_EQ(scene.GetTime().timeScale, 0);
    character->WhileDrag({0, -character->maxDrag});
    character->EndDrag();
    EXPECT_FLOAT_EQ(scene.GetTime().timeScale, 0);
    EXPECT_TRUE(character->willingToShoot);  // the shot still counts
}

// The last argument of PointerUp is the tap threshold in pixels. Moving by (4, 3) is a distance of
// 5 and stops the body; moving by exactly 10 leaves the flight alone. A tap does not clear
// willingToShoot.
TEST_F(Aiming, TapStopsButAShortDragDoesNot) {
    rb->SetVelocity({3, 4});
    character->willingToShoot = true;
    character->PointerDown({100, 100});
    character->PointerUp({104, 103}, 10);  // 5 px: a tap
    EXPECT_EQ(rb->Velocity(), Vec2{});
    EXPECT_TRUE(character->willingToShoot);

    rb->SetVelocity({3, 4});
    character->PointerDown({100, 100});
    character->PointerUp({110, 100}, 10);  // exactly the threshold: not a tap
    EXPECT_EQ(rb->Velocity(), (Vec2{3, 4}));
}

TEST_F(CharacterFixture, LeastSpeedHoldsAShotUntilItNearlyStops) {
    // Keeps the 0.29 case below the least speed, so that only the nearly-stopped rule can explain
    // why it is not raised.
    ASSERT_GT(character->leastSpeed, 0.3f);
    const float least = character->leastSpeed;
    struct Case {
        float speed;
        bool willing;
        float after;
    };
    // A willing shot at half the least speed is raised to it, but at 0.29 it is left to come to
    // rest. Without willingToShoot the slow speed stays as it is, and a speed above the least is
    // never cut down.
    for (const Case& c :
         {Case{least * 0.5f, true, least}, Case{0.29f, true, 0.29f},
          Case{least * 0.5f, false, least * 0.5f}, Case{least * 2, true, least * 2}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        character->willingToShoot = c.willing;
        rb->SetVelocity({0, c.speed});
        Step();
        EXPECT_NEAR(rb->Velocity().Length(), c.after, 1e-3f);
    }
    // Flying right mirrors the sprite.
    rb->SetVelocity({1, 0});
    Step();
    EXPECT_TRUE(sprite->flipX);
}

// The field reaches 3.375 to each side and 6 up and down. On the right the limit is therefore
// 4.375, so 4.875 is rescued and 4.275 is not; on the left it is -5.375, and vertically 8 either
// way.
TEST_F(CharacterFixture, RescueMarginsAroundTheField) {
    struct Case {
        Vec2 at;
        bool rescued;
    };
    // One unit beyond the right edge, two beyond the others.
    for (const Case& c : {Case{{3.375f + 1.5f, 0}, true}, Case{{3.375f + 0.9f, 0}, false},
                          Case{{-3.375f - 1.5f, 0}, false}, Case{{-3.375f - 2.5f, 0}, true},
                          Case{{0, -6 - 1.5f}, false}, Case{{0, -6 - 2.5f}, true},
                          Case{{0, 6 + 1.5f}, false}, Case{{0, 6 + 2.5f}, true}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        character->GetTransform().SetPosition(c.at);
        rb->SetVelocity({0.5f, 0});
        // Called directly instead of through a step, so physics cannot move the body or alter its
        // velocity before the checks.
        character->CheckEmergency();
        EXPECT_EQ(character->GetTransform().Position() == Vec2{}, c.rescued);
        EXPECT_EQ(rb->Velocity(), (Vec2{0.5f, 0}));  // the rescue keeps the flight
    }
}

// Critical damage is a percentage of the attack: 250 % of 1000 is 2500. The rolls are repeated
// because a bound that is off by one at 0 or 100 would show only now and then.
TEST_F(CharacterFixture, CriticalRateAtTheEnds) {
    Force(character->ATK(), "1000");
    Force(character->CriticalDamage(), "250");
    Force(character->CriticalRate(), "100");
    for (int i = 0; i < 200; ++i) ASSERT_EQ(character->Damage(), BigInteger(2500));
    Force(character->CriticalRate(), "0");
    for (int i = 0; i < 200; ++i) ASSERT_EQ(character->Damage(), BigInteger(1000));
    // A hit counts as critical when it exceeds the attack value, here still 1000; equal damage
    // does not.
    EXPECT_FALSE(character->IsCritical(BigInteger(1000)));
    EXPECT_TRUE(character->IsCritical(BigInteger(1001)));
}

TEST_F(CharacterFixture, DoubleCriticalDamageAndRounding) {
    Force(character->CriticalRate(), "100");
    Force(character->CriticalDamage(), "200");
    // Far beyond 64 bits, so the exact double also shows that no digits are lost on the way.
    Force(character->ATK(), "123456789012345678901234567890");
    EXPECT_EQ(character->Damage(), BigInteger("246913578024691357802469135780"));
    // Hundredths go through the percent rounding: 15 x 150 % = 22.5.
    Force(character->ATK(), "15");
    Force(character->CriticalDamage(), "150");
    // The product 2250 is handed to MultPercent undivided. The test holds Damage to that
    // function's rounding without fixing which way 22.5 goes.
    EXPECT_EQ(character->Damage(), BigInteger::MultPercent(BigInteger(15 * 150)));
}

TEST_F(CharacterFixture, FullPowerAndBlackHoleFollowTheirSkills) {
    ASSERT_NE(character->AuraSkill(), nullptr);
    ASSERT_NE(character->BlackHoleSkill(), nullptr);
    auto* magnet = character->GetObject().GetComponentInChildren<engine::CircleCollider>(true);
    // Read before the skill is switched on, as the value to which the radius must return.
    const float normalRadius = magnet->Radius();
    character->AuraSkill()->SetIson(true);
    character->BlackHoleSkill()->SetIson(true);
    Step();
    EXPECT_TRUE(character->IsFullPower());
    EXPECT_FLOAT_EQ(magnet->Radius(), 5);
    EXPECT_FLOAT_EQ(data.magneticPowerScale, 30);
    character->AuraSkill()->SetIson(false);
    character->BlackHoleSkill()->SetIson(false);
    Step();
    EXPECT_FALSE(character->IsFullPower());
    EXPECT_FLOAT_EQ(magnet->Radius(), normalRadius);
}

class Evolution : public CharacterFixture {};

TEST_F(Evolution, LevelUpWithinALineChangesFormOnly) {
    character->LevelUp();
    EXPECT_EQ(data.Id(), 1);
    EXPECT_EQ(data.VisualId(), 1);
    EXPECT_TRUE(character->IsChanging());
    // An empty title means that no reward was shown.
    EXPECT_EQ(character->lastReward.title, "");
    EXPECT_EQ(character->ATK()->Basevalue(), (*evol)[1].Baseatk());
    for (int i = 0; i < 150; ++i) scene.Frame(kFrame);  // the 2 s shape change ends
    EXPECT_FALSE(character->IsChanging());
}

TEST_F(Evolution, GradeUpLevelsTheLinesRelicOrPaysCrystals) {
    // Id 3 ends the first line, so the next level-up crosses into a new one. The relic row is one
    // below the new visualFlag: flag 4 goes with row 3, flag 8 with row 7.
    data.SetId(3);
    character->LevelUp();
    EXPECT_EQ(data.Id(), 4);
    EXPECT_EQ(data.visualFlag, 4);
    EXPECT_EQ(data.VisualId(), 4);
    EXPECT_EQ((*relics)[3].Level(), 1);
    EXPECT_EQ(transformer.Value(), 1);
    // Integer division puts four relic ids in a group; titles count groups from 0 and icons from
    // 1, so id 3 would give RelicTitle0 and Icon/relic1.
    const int group = (*relics)[3].Id() / 4;
    EXPECT_EQ(character->lastReward.title, "RelicTitle" + std::to_string(group));
    EXPECT_EQ(character->lastReward.image, "Icon/relic" + std::to_string(group + 1));
    EXPECT_EQ(character->lastReward.level, "+1");
    EXPECT_EQ(crystal.Value(), BigInteger(0));

    // The second line ends at id 7 and levels relic row 7; at its maximum it pays instead.
    RelicSheetData& seventh = (*relics)[7];
    seventh.SetLevel(seventh.Maxlevel());
    data.SetId(7);
    character->LevelUp();
    EXPECT_EQ(data.visualFlag, 8);
    EXPECT_EQ(seventh.Level(), seventh.Maxlevel());
    EXPECT_EQ(crystal.Value(), BigInteger(4000));
    EXPECT_EQ(character->lastReward.title, "CrystalPopupTitle");
    EXPECT_EQ(character->lastReward.image, "Icon/diamond");
    EXPECT_EQ(character->lastReward.level, "+4000");
}

TEST_F(Evolution, AGradeUpPastTheLastRelicPaysCrystals) {
    // A line the relic sheet has no row for: crystals, and the evolution goes on.
    data.visualFlag = static_cast<int32_t>(relics->size());
    // The id decides that this is a grade-up, while visualFlag picks the relic row, which is why
    // the two can be set apart here.
    data.SetId(3);
    character->LevelUp();
    EXPECT_EQ(data.Id(), 4);
    EXPECT_EQ(crystal.Value(), BigInteger(4000));
    EXPECT_EQ(character->lastReward.image, "Icon/diamond");
}

TEST_F(Evolution, AchievementsOnlyWhenSignedIn) {
    // The sign-in state and report count are static and outlive a test, so they are reset both
    // before and after.
    engine::GameServices::ResetForTests();
    character->LevelUp();
    EXPECT_EQ(engine::GameServices::ReportsForTests(), 0);
    engine::GameServices::SetSignedInForTests(true);
    character->LevelUp();  // id 2
    data.SetId(5);
    character->CheckAchievement();
    data.SetId(6);
    character->CheckAchievement();  // no achievement for 6
    // One report comes from reaching id 2 and one from id 5. The level-up to id 1 while signed out
    // sent nothing, and it is not made up for after signing in.
    EXPECT_EQ(engine::GameServices::ReportsForTests(), 2);
    engine::GameServices::ResetForTests();
}

}  // namespace
}  // namespace pixling

namespace pixling {
namespace {

TEST_F(CharacterFixture, BackKeyOpensTheExitPopupOnce) {
    engine::Object* popup = scene.CreateObject("ExitPopup");
    popup->SetActive(false);
    character->exitPopup = popup;
    engine::Input& input = engine::Display::Current().GetInput();
    // The queued event becomes visible at BeginFrame, and the scene frame after it lets the
    // controller react. The second pair runs a frame without the key, so the next call counts as a
    // new press.
    auto press = [&] {
        engine::InputEvent back;
        back.kind = engine::InputEvent::Kind::Back;
        input.Push(back);
        input.BeginFrame();
        scene.Frame(kFrame);
        input.BeginFrame();  // the key is down for one frame only
        scene.Frame(kFrame);
    };
    press();
    EXPECT_TRUE(popup->ActiveSelf());
    // Pressed again while it shows: nothing changes (it does not toggle shut).
    press();
    EXPECT_TRUE(popup->ActiveSelf());
    // Closed by its own button, the next press opens it again.
    popup->SetActive(false);
    // The popup was closed without telling the controller, so this passes only if the controller
    // goes by the popup's active state and not by a memory of having opened it.
    press();
    EXPECT_TRUE(popup->ActiveSelf());
}

}  // namespace
}  // namespace pixling
