/*
 * Checks speed boosts, pauses, the falling gift and play time against a wall clock that moves only
 * when a test sets it. Start builds a scene around one TimeManager and runs its first frame; At
 * jumps to a second of the game clock and runs a frame there. Boosts and pauses change the speed
 * during the call, but the end of a boost is noticed in a frame. Boosts and gifts go by the wall
 * clock, while play time and the test timer add up frame time.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/game_clock.h"
#include "economy/time_manager.h"
#include "economy/time_tester.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/label.h"

namespace pixling::testing {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    engine::Content content{"/nonexistent"};
    engine::FixedClock clock{kClockEpochLocalSeconds + 1000};
    IntegerVariable timeScale{1};
    IntegerVariable lastChanged;
    IntegerVariable lastBacked;
    Timer timer;
    std::unique_ptr<engine::Scene> scene;
    TimeManager* time = nullptr;
    engine::SaveStore* store = nullptr;
    engine::Object* display = nullptr;
    engine::Object* gift = nullptr;

    // The scene goes first, while the variables its TimeManager points to still exist.
    ~TimeManagerTest() override { scene.reset(); }

    void Start(uint64_t seed = 12345) {
        scene = std::make_unique<engine::Scene>(content, clock, seed);
        scene->Build([&] {
            display = scene->CreateObject("TimeUI");
            // Hidden at first, like the gift, so finding either one active means that the manager
            // switched it on.
            display->SetActive(false);
            gift = scene->CreateObject("FallingAd");
            gift->SetActive(false);
            time = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
            time->timeScale = &timeScale;
            time->t = &timer;
            time->lastChanged = &lastChanged;
            time->lastBacked = &lastBacked;
            time->TimeUI = display;
            time->FallingAd = gift;
            // Null unless a test sets it before Start, since the stored play time is read while
            // starting.
            time->store = store;
        });
        Frame();
    }
    void Frame() { scene->Frame(kFrame); }
    // Moves the wall clock to a second of the game clock and runs a frame there.
    void At(int32_t second) {
        clock.Set(kClockEpochLocalSeconds + second);
        Frame();
    }
    float Speed() const { return scene->GetTime().timeScale; }
    // The physics step grows with the speed: 0.02 at speed 1, 0.04 at 2 and 0.2 at 10.
    float Step() const { return scene->GetTime().fixedDeltaTime; }
};

// The clock's second argument is the local offset from UTC in seconds. It is added before the
// start of 2019 is subtracted, so minus nine hours and plus nine hours cancel to 0.
TEST(GameClock, CountsLocalSecondsFromTheStartOf2019) {
    EXPECT_EQ(ClockSeconds(engine::FixedClock(kClockEpochLocalSeconds, 0)), 0);
    EXPECT_EQ(ClockSeconds(engine::FixedClock(1546300800 + 86400, 0)), 86400);
    // Nine hours east of UTC: the local midnight of 1 January comes nine hours earlier.
    EXPECT_EQ(ClockSeconds(engine::FixedClock(1546300800 - 9 * 3600, 9 * 3600)), 0);
}

TEST_F(TimeManagerTest, ClockIsWrittenEveryFrame) {
    Start();
    EXPECT_EQ(timer.CurrentTime(), 1000);
    At(1234);
    EXPECT_EQ(timer.CurrentTime(), 1234);
}

TEST_F(TimeManagerTest, BoostDoublesTheSpeedUntilItsLastSecondHasPassed) {
    Start();
    time->ChangeTimeScale(2, 60);
    EXPECT_EQ(timeScale.Value(), 2);
    EXPECT_FLOAT_EQ(Speed(), 2);
    EXPECT_FLOAT_EQ(Step(), 0.04f);
    EXPECT_TRUE(display->ActiveSelf());
    EXPECT_EQ(lastChanged.Value(), 1000);
    // The end is the start plus the duration, 1000 + 60. The boost stops once the clock is past
    // that second, so 1060 itself still runs at double speed.
    EXPECT_EQ(lastBacked.Value(), 1060);
    At(1060);
    EXPECT_FLOAT_EQ(Speed(), 2);
    At(1061);
    EXPECT_EQ(timeScale.Value(), 1);
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_FLOAT_EQ(Step(), 0.02f);
    EXPECT_FALSE(display->ActiveSelf());
}

TEST_F(TimeManagerTest, BoostDisplayCountsDownInMinutesAndSeconds) {
    Start();
    engine::Label* text = nullptr;
    scene->Build(
        [&] { text = scene->CreateObject("TimeText", display)->AddComponent<engine::Label>(); });
    time->timeText = text;
    time->ChangeTimeScale(2, 300);
    At(1005);
    // The end is at 1300, so 295 seconds remain: 4 x 60 + 55.
    EXPECT_EQ(text->Text(), "04:55");
    At(1300);
    EXPECT_EQ(text->Text(), "00:00");
}

TEST_F(TimeManagerTest, BoostDuringABoostAddsItsSecondsAtTheSameSpeed) {
    Start();
    time->ChangeTimeScale(2, 60);
    At(1030);
    time->ChangeTimeScale(2, 120);
    EXPECT_FLOAT_EQ(Speed(), 2);
    EXPECT_FLOAT_EQ(Step(), 0.04f);
    // The seconds are added to the old end, 1060 + 120, not to the present second, which would
    // give 1150. The speed stays 2 rather than becoming 4.
    EXPECT_EQ(lastBacked.Value(), 1180);
    At(1180);
    EXPECT_FLOAT_EQ(Speed(), 2);
    At(1181);
    EXPECT_FLOAT_EQ(Speed(), 1);
}

// In the very second a boost ends, before the end has run, the speed is still doubled; a new
// boost then must not double it again.
TEST_F(TimeManagerTest, BoostInTheLastSecondOfAnotherDoesNotDoubleTwice) {
    Start();
    time->ChangeTimeScale(2, 60);
    At(1060);
    time->ChangeTimeScale(2, 30);
    EXPECT_FLOAT_EQ(Speed(), 2);
    EXPECT_EQ(lastBacked.Value(), 1090);
    At(1091);
    EXPECT_FLOAT_EQ(Speed(), 1);
    // The step is back at its normal value too, so the second boost did not leave a doubled step
    // behind.
    EXPECT_FLOAT_EQ(Step(), 0.02f);
}

TEST_F(TimeManagerTest, BoostEndingDuringAPauseEndsOnTheFirstFrameAfterIt) {
    Start();
    time->ChangeTimeScale(2, 60);
    time->StopTime();
    // The end at 1060 has passed, but a paused frame does not handle it: the boost and its display
    // stay. Resuming first restores speed 2, and the next frame ends the boost.
    At(1100);
    EXPECT_FLOAT_EQ(Speed(), 0);
    EXPECT_EQ(timeScale.Value(), 2);
    EXPECT_TRUE(display->ActiveSelf());
    time->ResumeTime();
    EXPECT_FLOAT_EQ(Speed(), 2);
    Frame();
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_FLOAT_EQ(Step(), 0.02f);
    EXPECT_FALSE(display->ActiveSelf());
}

TEST_F(TimeManagerTest, NestedPausesResumeOnlyWhenTheLastCloses) {
    Start();
    time->ChangeTimeScale(2, 600);
    time->StopTime();
    time->StopTime();
    time->ResumeTime();
    EXPECT_FLOAT_EQ(Speed(), 0);
    // Two opens and one close leave one pause open, so time still stands.
    EXPECT_EQ(time->TimeStopStack(), 1);
    time->ResumeTime();
    // The last close returns to the speed of the running boost, not to 1.
    EXPECT_FLOAT_EQ(Speed(), 2);
    EXPECT_FLOAT_EQ(Step(), 0.04f);
    // A close without an open leaves the count at zero: the next open still pauses.
    time->ResumeTime();
    EXPECT_EQ(time->TimeStopStack(), 0);
    time->StopTime();
    EXPECT_FLOAT_EQ(Speed(), 0);
}

TEST_F(TimeManagerTest, StoredBoostStillRunningStartsAtItsSpeedWithTheDisplay) {
    // Set before Start, as values left from an earlier session would be; the end at 1500 is still
    // ahead of the clock's 1000.
    timeScale.SetValue(2);
    lastBacked.SetValue(1500);
    Start();
    EXPECT_FLOAT_EQ(Speed(), 2);
    EXPECT_FLOAT_EQ(Step(), 0.04f);
    EXPECT_TRUE(display->ActiveSelf());
}

TEST_F(TimeManagerTest, StoredBoostThatEndedWhileClosedEndsOnTheFirstFrame) {
    timeScale.SetValue(2);
    // The end lies before the clock's 1000, so the one frame that Start runs is enough to finish
    // the boost.
    lastBacked.SetValue(900);
    Start();
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_EQ(timeScale.Value(), 1);
    EXPECT_FALSE(display->ActiveSelf());
}

TEST_F(TimeManagerTest, FallingGiftComesBetween301And400SecondsAfterTheLast) {
    std::set<int> intervals;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The round before moved the clock on, so it is set back to keep the last fall at second
        // 1000 for every seed.
        clock.Set(kClockEpochLocalSeconds + 1000);
        Start(seed);
        const int interval = time->AdFallInterval;
        ASSERT_GE(interval, 300);
        ASSERT_LE(interval, 399);
        intervals.insert(interval);
        At(1000 + interval);
        // The gift needs more than the interval to pass. A draw of 300 brings it at second 1301
        // and a draw of 399 at 1400.
        EXPECT_FALSE(gift->ActiveSelf()) << "seed " << seed;
        At(1000 + interval + 1);
        EXPECT_TRUE(gift->ActiveSelf()) << "seed " << seed;
        // The fall becomes the start of the next wait, for which the interval must again lie
        // between 300 and 399.
        EXPECT_EQ(time->lastAdFallen, 1000 + interval + 1);
        EXPECT_GE(time->AdFallInterval, 300);
        EXPECT_LE(time->AdFallInterval, 399);
    }
    EXPECT_GT(intervals.size(), 1u);  // drawn, not fixed
}

TEST_F(TimeManagerTest, PlayTimeCountsRealTimeEvenWhilePaused) {
    Start();
    time->totalTimer = 100;
    time->StopTime();
    // 120 frames of 1/60 s make 2 s. The wall clock stands still and the speed is 0, so these
    // seconds can only come from unscaled frame time.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(time->TotalPlaySeconds(), 102);
}

TEST_F(TimeManagerTest, StoredPlayTimeIsReadAtStartAndTheTestTimerKeptOnLeaving) {
    engine::testing::TempFolder folder;
    engine::SaveStore saves(folder / "save.db");
    saves.Save("totalTimer", 500);
    saves.Save("testTimer", 70);
    store = &saves;
    Start();
    EXPECT_EQ(time->TotalPlaySeconds(), 500);
    TimeTester* tester = nullptr;
    engine::Label* timerText = nullptr;
    scene->Build([&] {
        engine::Object* o = scene->CreateObject("TimeTester");
        timerText = o->AddComponent<engine::Label>();
        tester = o->AddComponent<TimeTester>();
        tester->timerText = timerText;
        tester->store = &saves;
    });
    for (int i = 0; i < 180; ++i) Frame();  // 3 s of game time
    EXPECT_EQ(timerText->Text(), "01:13");
    // Losing the focus writes the timer: the stored 70 plus 180 frames of 1/60 s is 73, shown
    // above as 01:13.
    tester->OnApplicationFocus(false);
    EXPECT_EQ(saves.Load("testTimer", 0), 73);
    // The manager and the tester hold pointers to the local store, so the scene has to go before
    // this function ends and takes the store with it.
    scene.reset();
}

TEST_F(TimeManagerTest, TestPanelChangesTheNormalSpeedWithinOneToTen) {
    Start();
    TimeTester* tester = nullptr;
    engine::Label* speedText = nullptr;
    scene->Build([&] {
        engine::Object* o = scene->CreateObject("TimeTester");
        speedText = o->AddComponent<engine::Label>();
        tester = o->AddComponent<TimeTester>();
        tester->timeScaleText = speedText;
    });
    Frame();
    EXPECT_EQ(speedText->Text(), "1");
    tester->Slower();
    EXPECT_EQ(time->defaultTimeScale, 1);
    // Twelve steps up from 1 would reach 13; the limit holds at 10, just as the step down above
    // stopped at 1.
    for (int i = 0; i < 12; ++i) tester->Faster();
    EXPECT_EQ(time->defaultTimeScale, 10);
    EXPECT_EQ(timeScale.Value(), 10);
    EXPECT_EQ(speedText->Text(), "10");
    // The engine follows at the next resume.
    EXPECT_FLOAT_EQ(Speed(), 1);
    time->StopTime();
    time->ResumeTime();
    EXPECT_FLOAT_EQ(Speed(), 10);
    EXPECT_FLOAT_EQ(Step(), 0.2f);
}

}  // namespace
}  // namespace pixling::testing
