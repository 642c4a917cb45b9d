/*
 * Opens popups from their prefab under a bare canvas and checks what they show and how they hold
 * the game's time. An open popup adds to the stop count of the TimeManager, and the scene's time
 * scale stays at 0 until that count is back at 0. The tests close popups by a click or a direct
 * call, and a clock set by hand lets a boost run out on cue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/game_clock.h"
#include "economy/time_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/picture.h"
#include "progression/gotcha_popup.h"
#include "scenes/main/game_prefabs.h"

namespace pixling {
namespace {

class GotchaPopupTest : public ::testing::Test {
protected:
    engine::Content content;
    engine::FixedClock clock{kClockEpochLocalSeconds + 1000};
    // The TimeManager gets raw pointers to these variables and the timer, so they have to outlive
    // the scene.
    IntegerVariable timeScale{1};
    IntegerVariable lastChanged;
    IntegerVariable lastBacked;
    Timer timer;
    std::unique_ptr<engine::Scene> scene;
    TimeManager* time = nullptr;
    engine::Object* canvas = nullptr;

    GotchaPopupTest() {
        // Open() instantiates the popup by its template path, so the prefabs are registered before
        // any test body runs.
        RegisterGamePrefabs(content);
        scene = std::make_unique<engine::Scene>(content, clock);
        scene->Build([&] {
            time = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
            time->timeScale = &timeScale;
            time->t = &timer;
            time->lastChanged = &lastChanged;
            time->lastBacked = &lastBacked;
            canvas = scene->CreateObject("MainCanvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        });
        Frame();
    }
    ~GotchaPopupTest() override { scene.reset(); }

    void Frame() { scene->Frame(1.0f / 60); }
    GotchaPopup* Open() {
        GotchaPopup* popup = nullptr;
        scene->Build([&] {
            popup =
                scene->Instantiate(GotchaPopup::kTemplatePath, canvas)->GetComponent<GotchaPopup>();
        });
        return popup;
    }
    // The speed the scene runs at, not the `timeScale` variable: under a popup this is 0 while the
    // variable can still hold a boost of 2.
    float Speed() const { return scene->GetTime().timeScale; }
};

TEST_F(GotchaPopupTest, ShowsWhatTheCallerGivesWithTheFrameOfTheRank) {
    GotchaPopup* popup = Open();
    const engine::Sprite* diamond = engine::FindSprite(content, "Icon/diamond");
    popup->SetInfo("Crystals!", 1, diamond, "+5K", "A gift");
    EXPECT_EQ(popup->titleText->Text(), "Crystals!");
    EXPECT_EQ(popup->levelText->Text(), "+5K");
    EXPECT_EQ(popup->infoText->Text(), "A gift");
    EXPECT_EQ(popup->icon->GetSprite(), diamond);
    EXPECT_EQ(popup->iconBG->GetSprite(), engine::FindSprite(content, "UI/relicFrame1"));
    // Two ranks need different frames, or the match above would say little about the rank.
    EXPECT_NE(popup->holders[1], popup->holders[3]);
    // A rank beyond the frames gets the plain one.
    popup->SetInfo("", 7, diamond, "", "");
    EXPECT_EQ(popup->iconBG->GetSprite(), popup->holders[GotchaPopup::kPlainRank]);
    EXPECT_EQ(popup->GetObject().Parent(), canvas);
    EXPECT_EQ(canvas->Children().back(), &popup->GetObject());
}

TEST_F(GotchaPopupTest, TextSizeChangesOnlyTheExplanation) {
    GotchaPopup* popup = Open();
    const float title = popup->titleText->fontSize;
    const float level = popup->levelText->fontSize;
    popup->SetTextSize();
    EXPECT_FLOAT_EQ(popup->infoText->fontSize, 20);
    EXPECT_FLOAT_EQ(popup->titleText->fontSize, title);
    EXPECT_FLOAT_EQ(popup->levelText->fontSize, level);
}

TEST_F(GotchaPopupTest, TwoPopupsKeepTheGamePausedUntilBothAreClosed) {
    GotchaPopup* first = Open();
    GotchaPopup* second = Open();
    EXPECT_FLOAT_EQ(Speed(), 0);
    first->okButton->Click();
    Frame();
    EXPECT_FLOAT_EQ(Speed(), 0);
    // Two stops less one leaves 1, so the speed is still 0.
    EXPECT_EQ(time->TimeStopStack(), 1);
    second->okButton->Click();
    Frame();
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_EQ(time->TimeStopStack(), 0);
    // Closed popups leave the canvas; they are not just hidden.
    EXPECT_EQ(canvas->Children().size(), 0u);
}

TEST_F(GotchaPopupTest, BoostEndingWhileOpenWaitsForTheClose) {
    time->ChangeTimeScale(2, 10);
    GotchaPopup* popup = Open();
    // The clock jumps 100 seconds, past the end of the boost, while the popup is open.
    clock.Set(kClockEpochLocalSeconds + 1100);
    Frame();
    // The boost is held at 2 for now; it drops to 1 in the frame after the close.
    EXPECT_EQ(timeScale.Value(), 2);
    popup->okButton->Click();
    Frame();
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_EQ(timeScale.Value(), 1);
}

TEST_F(GotchaPopupTest, HiddenPopupResumesOnceAndPausesAgainWhenShown) {
    GotchaPopup* popup = Open();
    popup->GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(Speed(), 1);
    popup->GetObject().SetActive(true);
    EXPECT_FLOAT_EQ(Speed(), 0);
    // The count goes 1 on opening, 0 when hidden, 1 when shown, 0 here: each stop is given back
    // once.
    popup->SelfDestroy();
    EXPECT_EQ(time->TimeStopStack(), 0);
}

}  // namespace
}  // namespace pixling
