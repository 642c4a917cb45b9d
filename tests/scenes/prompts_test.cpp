// The exit prompt and the start-up scene as the player meets them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/time_manager.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "scenes/game_scene.h"
#include "scenes/main/greeting_scene.h"
#include "services/greeting_scene_controller.h"
#include "services/prompts.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScratchSave;

// The prompt's panel is centred on the 720 x 1280 screen; its buttons sit below the question.
constexpr engine::Vec2 kYes{360 - 140, 640 - 100};
// Lies 280 pixels to the right of Yes in the same row: x is 500 against 220, and y is 540 for
// both. The exit and the cloud prompt are both tapped through these two points, so a layout change
// in one of them breaks its test.
constexpr engine::Vec2 kNo{360 + 140, 640 - 100};

TEST(ExitPromptTest, TheBackKeySavesStopsTheGameAndOffersToQuit) {
    ScratchSave save("exit");
    GameScene game(save);
    game.Frames(2);
    // The prompt is inactive until the back key, so the search has to take in inactive objects
    // too.
    auto* prompt = game.Find<ExitPopup>(true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->GetObject().ActiveSelf());

    // A value the store cannot hold yet: finding it there later shows that the back key itself
    // wrote it.
    SaveManager::instance->pixel->SetValue(BigInteger(4321));
    game.Back();
    game.Frames(1);
    ASSERT_TRUE(prompt->GetObject().ActiveSelf());
    EXPECT_NE(prompt->infoText->Text().find("Quit the game?"), std::string::npos);
    EXPECT_EQ(prompt->yesText->Text(), "Yes");
    EXPECT_EQ(prompt->noText->Text(), "No");
    EXPECT_EQ(game.Scene().GetTime().timeScale, 0);
    BigIntegerVariable stored;
    // Read from the store, because the live variable would show 4321 even if nothing had been
    // saved.
    ASSERT_TRUE(SaveManager::instance->store->LoadInto("pixel", stored));
    EXPECT_EQ(stored.Value(), BigInteger(4321));

    // A second back key while it is shown changes nothing.
    game.Back();
    game.Frames(1);
    EXPECT_TRUE(prompt->GetObject().ActiveSelf());
    // The stops are counted. A second push would make this 2, and the single No below would then
    // leave the game standing still.
    EXPECT_EQ(TimeManager::instance->TimeStopStack(), 1);

    game.Tap(kNo);
    EXPECT_FALSE(prompt->GetObject().ActiveSelf());
    EXPECT_EQ(TimeManager::instance->TimeStopStack(), 0);
    EXPECT_GT(game.Scene().GetTime().timeScale, 0);
    EXPECT_FALSE(game.App().QuitRequested());

    // No has closed the prompt, so it is opened again for the Yes. The quit request was still
    // unset just before, so only this round can have raised it.
    game.Back();
    game.Frames(1);
    game.Tap(kYes);
    EXPECT_TRUE(game.App().QuitRequested());
}

TEST(CloudPromptTest, AsksTheQuestionOfItsDirectionAndYesRunsIt) {
    ScratchSave save("cloud");
    GameScene game(save);
    game.Frames(1);
    CloudPopup* prompt = nullptr;
    for (engine::Object* root : game.Scene().Roots()) {
        for (CloudPopup* each : root->GetComponentsInChildren<CloudPopup>(true)) {
            // A search for CloudPopup also returns the exit prompt, so the cast sorts that one
            // out.
            if (!dynamic_cast<ExitPopup*>(each)) prompt = each;
        }
    }
    ASSERT_NE(prompt, nullptr);
    int saves = 0, loads = 0;
    // Counters take the place of the real transfers, so the test sees which direction ran and how
    // often.
    prompt->cloudSave = [&saves] { ++saves; };
    prompt->cloudLoad = [&loads] { ++loads; };
    for (bool toSave : {true, false}) {
        SCOPED_TRACE(toSave ? "save" : "load");
        prompt->SetData(toSave);
        prompt->GetObject().SetActive(true);
        game.Frames(1);
        EXPECT_NE(prompt->infoText->Text().find(toSave ? "to the cloud" : "cloud save"),
                  std::string::npos)
            << prompt->infoText->Text();
        game.Tap(kYes);
        EXPECT_FALSE(prompt->GetObject().ActiveSelf());
    }
    // Checked after both rounds: a Yes that ran the save each time would give 2 and 0 here.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(loads, 1);
    // No only closes; set up twice, the buttons still answer once.
    prompt->SetData(true);
    // If a second set-up added another listener to the button, the one tap below would bring the
    // count to 3 instead of 2.
    prompt->SetData(true);
    prompt->GetObject().SetActive(true);
    game.Frames(1);
    game.Tap(kYes);
    EXPECT_EQ(saves, 2);
    prompt->GetObject().SetActive(true);
    game.Frames(1);
    game.Tap(kNo);
    EXPECT_FALSE(prompt->GetObject().ActiveSelf());
    EXPECT_EQ(saves, 2);
}

TEST(GreetingSceneTest, TheLoadingTextClimbsToAHundredThenTheGameIsLoaded) {
    ScratchSave save("greeting");
    GameScene game(save, BuildGreetingScene);
    auto* controller = game.Find<GreetingSceneController>();
    ASSERT_NE(controller, nullptr);
    engine::Label* text = controller->loadingText;
    std::vector<int> shown;
    int frames = 0;
    // The limit of 600 frames ends the loop if the game is never requested; the check of the
    // pending scene after it then fails.
    while (game.App().PendingScene().empty() && frames < 60 * 10) {
        game.Frames(1);
        ++frames;
        const std::string& t = text->Text();
        ASSERT_EQ(t.rfind("Loading... ", 0), 0u) << t;
        // The prefix is 11 characters long, and stoi stops at the first character that is no
        // digit, so whatever follows the number does not matter.
        const int value = std::stoi(t.substr(11));
        // Only changes are recorded, so a number that stands for many frames counts once.
        if (shown.empty() || shown.back() != value) shown.push_back(value);
    }
    EXPECT_EQ(game.App().PendingScene(), "game");
    // A scene that is ready at once: a first second, then at least five steps of 5 to 20.
    EXPECT_GE(frames, 60 + 5);
    // From 10 to 100 is 90, and steps of at most 20 need five to cover it: the 10 and five more
    // values make six.
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown.front(), 10);
    EXPECT_EQ(shown.back(), 100);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(shown[i], shown[i - 1]);
        EXPECT_LE(shown[i], 100);
    }
    EXPECT_GE(controller->Counter(), 90);
}

// The start-up screen speaks the language the player chose, before the game has opened the save.
TEST(GreetingSceneTest, TheLoadingTextIsInTheStoredLanguage) {
    struct Case {
        int32_t language;
        const char* starts;
    };
    for (const Case& c : {Case{kJapanese, "<font=NotoSansCJKjp-Regular>読み込み中... "},
                          Case{kKorean, "<font=NotoSansCJKkr-Regular SDF>불러오는 중... "}}) {
        ScratchSave save("greeting-language");
        // This store is a temporary and is gone at the end of the statement, so the scene finds
        // the key already written when it opens the same file.
        engine::SaveStore(save.Path()).Save(TextManager::kLanguageKey, c.language);
        GameScene game(save, BuildGreetingScene);
        auto* controller = game.Find<GreetingSceneController>();
        game.Frames(90);
        const std::string& t = controller->loadingText->Text();
        EXPECT_EQ(t.rfind(c.starts, 0), 0u) << t;
        EXPECT_NE(t.find('%'), std::string::npos) << t;
    }
}

}  // namespace
}  // namespace pixling
