// The tutorial as a new player meets it, through the program's own main scene.
#include <gtest/gtest.h>

#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "numbers/value_assets.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "progression/tutorial_manager.h"
#include "progression/tutorial_sheet.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

// The tutorial popup's OK button, at the centre of the screen's lower part.
constexpr engine::Vec2 kPopupOK{360, 210};

// The reference points into the scene's own data, so it must not be kept after the scene ends.
BigIntegerVariable& Crystal(testing::GameScene& game) {
    return *game.Find<TutorialManager>()->crystal;
}

// Pixels enough to bring the character to `level` (10 per form, one per tenth of progress).
void GrowTo(testing::GameScene& game, int level) {
    // Adds a tenth of the needed pixels per round until the level is reached, so a creature
    // already at the level gets nothing. The 40 rounds are a limit against a creature that stops
    // growing. The assertion at the end leaves only this helper; the calling test goes on after
    // the failure.
    auto* pc = game.Find<ParticleController>();
    for (int guard = 0; pc->CData->ExpLevel() < level && guard < 40; ++guard) {
        pc->Pixel->SetValue(pc->Pixel->Value() + pc->Needed() / BigInteger(10));
        game.Frames(12);
        pc->Progress();  // as the collection of a particle does
        game.Frames(1);
    }
    ASSERT_GE(pc->CData->ExpLevel(), level);
}

// A popup counts as open while it is found under the manager's main canvas. The names come in the
// order of the canvas's children, and the list is empty when no popup is up.
std::vector<std::string> OpenTutorials(testing::GameScene& game) {
    std::vector<std::string> names;
    engine::Object* canvas = game.Find<TutorialManager>()->mainCanvas;
    for (TutorialPopup* popup : canvas->GetComponentsInChildren<TutorialPopup>()) {
        names.push_back(popup->tutorialName);
    }
    return names;
}

// Find gives nullptr for the hidden menus, so the same lookups prove them hidden before the first
// drag and shown after it. The second scene on the same save then proves that the lesson's end was
// stored.
TEST(TutorialTest, TheFirstDragIsTaughtOnceAndEverythingElseWaitsForIt) {
    testing::ScratchSave save("first-drag");
    save.NewToTheTutorial();
    {
        testing::GameScene game(save);
        game.Frames(3);
        ASSERT_NE(game.Scene().Find("FirstTutorial"), nullptr) << "the lesson shows on a new save";
        ASSERT_NE(game.Scene().Find("Hand"), nullptr);
        EXPECT_EQ(game.Scene().Find("TopBar"), nullptr) << "the counters wait for the first shot";
        const char* menus[] = {"Menu", "TabBar", "RelicButton", "SkillRow"};
        for (const char* menu : menus) EXPECT_EQ(game.Scene().Find(menu), nullptr) << menu;
        game.Drag({360, 420}, {380, 160});
        game.Frames(2);
        EXPECT_EQ(game.Scene().Find("FirstTutorial"), nullptr);
        EXPECT_NE(game.Scene().Find("TopBar"), nullptr);
        for (const char* menu : menus) EXPECT_NE(game.Scene().Find(menu), nullptr) << menu;
        game.Seconds(1);
        // Finding the menus is not enough: a tap has to open the settings page, which shows that
        // nothing left from the lesson catches the touch.
        game.Tap({632, 1126});
        EXPECT_NE(game.Scene().Find("SettingsPage"), nullptr)
            << "the menus answer after the lesson";
    }
    testing::GameScene again(save);
    again.Frames(3);
    EXPECT_EQ(again.Scene().Find("FirstTutorial"), nullptr) << "taught once, kept across a restart";
    EXPECT_NE(again.Scene().Find("TopBar"), nullptr);
}

TEST(TutorialTest, PopupsComeAtTheirStepsPayOnceAndUnlockTheirButtons) {
    testing::ScratchSave save("tutorial-steps");
    save.NewToTheTutorial();
    engine::Analytics::Shared().Clear();
    {
        testing::GameScene game(save);
        game.Frames(3);
        game.Drag({360, 420}, {380, 160});
        game.Seconds(1);
        EnemyHolder* holder = game.Find<EnemyHolder>();
        auto* battleLock = holder->retryButton->GetObject().GetComponent<ButtonLocker>();
        ASSERT_NE(battleLock, nullptr);
        EXPECT_TRUE(battleLock->Locked());
        EXPECT_FALSE(holder->retryButton->Interactable());
        const BigInteger before = Crystal(game).Value();

        // The first evolution brings the collection and the battle together.
        GrowTo(game, 10);
        EXPECT_EQ(OpenTutorials(game),
                  (std::vector<std::string>{"TutorialEvolution", "TutorialNormalMonster"}));
        EXPECT_EQ(game.Scene().GetTime().timeScale, 0) << "the popups pause the game";
        EXPECT_FALSE(battleLock->Locked()) << "the battle button unlocks with its tutorial";
        EXPECT_TRUE(holder->retryButton->Interactable());
        game.Tap(kPopupOK);
        EXPECT_EQ(OpenTutorials(game).size(), 1u);
        EXPECT_EQ(Crystal(game).Value(), before + BigInteger(200));
        EXPECT_EQ(game.Scene().GetTime().timeScale, 0) << "still paused for the second popup";
        game.Tap(kPopupOK);
        EXPECT_TRUE(OpenTutorials(game).empty());
        EXPECT_EQ(Crystal(game).Value(), before + BigInteger(400));
        EXPECT_GT(game.Scene().GetTime().timeScale, 0);
        EXPECT_TRUE(holder->IsAlive) << "closing the battle tutorial starts the battle";
        game.Seconds(1);
        // The same levels again find nothing new.
        game.Find<TutorialManager>()->CheckTutorial(TutorialParamEnum::level);
        EXPECT_TRUE(OpenTutorials(game).empty());
    }
    testing::GameScene again(save);
    again.Frames(3);
    EXPECT_EQ(Crystal(again).Value(), BigInteger(400)) << "the rewards are kept, and paid once";
    EnemyHolder* holder = again.Find<EnemyHolder>();
    EXPECT_TRUE(holder->retryButton->Interactable()) << "an unlocked button stays unlocked";
    // Past the battle's level, the field's start is a battle-field event: the power tutorial.
    EXPECT_EQ(OpenTutorials(again), std::vector<std::string>{"TutorialPower"});
    again.Tap(kPopupOK);
    EXPECT_EQ(Crystal(again).Value(), BigInteger(600));
    again.Find<TutorialManager>()->CheckTutorial(TutorialParamEnum::level);
    again.Find<TutorialManager>()->CheckTutorial(TutorialParamEnum::battleEnd);
    EXPECT_TRUE(OpenTutorials(again).empty()) << "a shown tutorial never shows again";
}

TEST(TutorialTest, APopupLeftOpenAtQuitShowsAgainAndPaysThen) {
    testing::ScratchSave save("tutorial-quit");
    save.NewToTheTutorial();
    {
        testing::GameScene game(save);
        game.Frames(3);
        game.Drag({360, 420}, {380, 160});
        GrowTo(game, 10);
        ASSERT_EQ(OpenTutorials(game).size(), 2u);
        if (SaveManager::instance) SaveManager::instance->SaveOnExit();
    }
    testing::GameScene again(save);
    again.Frames(3);
    GrowTo(again, 10);
    again.Find<TutorialManager>()->CheckTutorial(TutorialParamEnum::level);
    ASSERT_EQ(OpenTutorials(again),
              (std::vector<std::string>{"TutorialEvolution", "TutorialNormalMonster"}));
    again.Tap(kPopupOK);
    EXPECT_EQ(Crystal(again).Value(), BigInteger(200)) << "paid once, at the OK";
}

TEST(TutorialTest, TwoTutorialsDueTogetherBothShowAndTheGameWaitsForBoth) {
    testing::ScratchSave save("tutorial-two");
    testing::GameScene game(save);
    game.Frames(3);
    auto* tutorials = game.Find<TutorialManager>();
    // This save was not made new to the tutorial, so the completed flag is cleared by hand before
    // the check.
    tutorials->tutorialCompleted = false;  // back before the end of the tutorial
    // The wave counter after clearing wave 4: the rows of waves 3 and 5 are due, 7 is not.
    tutorials->currentWave->SetValue(4);
    tutorials->CheckTutorial(TutorialParamEnum::wave);
    // One check opens both due rows, in this order.
    EXPECT_EQ(OpenTutorials(game), (std::vector<std::string>{"TutorialGrowth", "TutorialSkill"}));
    EXPECT_EQ(game.Scene().GetTime().timeScale, 0);
    // Both popups have their OK at the same point, so one tap must close just one of them. The
    // pause has to outlast the first closing, and only the second OK lets time run again.
    game.Tap(kPopupOK);
    EXPECT_EQ(OpenTutorials(game).size(), 1u);
    EXPECT_EQ(game.Scene().GetTime().timeScale, 0) << "still paused for the second popup";
    game.Tap(kPopupOK);
    EXPECT_TRUE(OpenTutorials(game).empty());
    EXPECT_GT(game.Scene().GetTime().timeScale, 0);
    EXPECT_EQ(Crystal(game).Value(), BigInteger(400)) << "each OK pays 200 crystals";
}

TEST(TutorialTest, TheTutorialCompletesAtTheFirstCheckAfterTheLastRowAndTellsAnalytics) {
    testing::ScratchSave save("tutorial-complete");
    save.NewToTheTutorial();
    {
        testing::GameScene game(save);
        game.Frames(3);
        game.Drag({360, 420}, {380, 160});
        auto* tutorials = game.Find<TutorialManager>();
        // Marks the rows as shown directly, which leaves the next check nothing to show without
        // playing through the lessons.
        for (auto& row : tutorials->tutorialDB->dataArray) row->SetIsshown(true);
        // The analytics log is shared by the whole program. Clearing it right before the check
        // leaves the completion as the only event to count.
        engine::Analytics::Shared().Clear();
        // The kind of event does not matter here: with no row left to show, the check itself
        // completes the tutorial.
        tutorials->CheckTutorial(TutorialParamEnum::treasureBox);
        EXPECT_TRUE(tutorials->tutorialCompleted);
        ASSERT_EQ(engine::Analytics::Shared().Events().size(), 1u);
        EXPECT_EQ(engine::Analytics::Shared().Events()[0].name,
                  engine::Analytics::kTutorialComplete);
        EXPECT_TRUE(OpenTutorials(game).empty());
    }
    testing::GameScene again(save);
    again.Frames(3);
    EXPECT_TRUE(again.Find<TutorialManager>()->tutorialCompleted) << "kept as complete";
    EXPECT_TRUE(again.Find<EnemyHolder>()->retryButton->Interactable()) << "nothing locked";
}

// Needs no scene, as the text comes from the row alone. The same phase of 12 is kept throughout:
// level and wave print it, while battleEnd leaves the number out.
TEST(TutorialTest, LockLabelsTellWhatUnlocksAButton) {
    TutorialSheetData row;
    row.SetUnlockphase(12);
    row.SetTUTORIALPARAMENUM(TutorialParamEnum::level);
    EXPECT_EQ(ButtonLocker::LockText(row), "Lv.12");
    row.SetTUTORIALPARAMENUM(TutorialParamEnum::wave);
    EXPECT_EQ(ButtonLocker::LockText(row), "Wave 12");
    row.SetTUTORIALPARAMENUM(TutorialParamEnum::battleEnd);
    EXPECT_EQ(ButtonLocker::LockText(row), "Battle");
}

// A Korean player reads the locks in Korean, also after switching languages while they show.
TEST(TutorialTest, LockLabelsFollowThePlayersLanguage) {
    testing::ScratchSave save("locks");
    // The key is removed before the scene is built, because the scene reads the save as it starts.
    engine::SaveStore(save.Path()).Delete("tutorialComplete");  // past the first drag only
    testing::GameScene game(save);
    game.Frames(3);
    TextManager::instance->LanguageChange(1);
    // Gives the labels already on the screen time to take the new language.
    game.Frames(2);
    // Collects the text of labels whose direct parent has "Locker" in its name, over all root
    // objects, so a locker is found wherever it sits in the scene.
    auto lockLabels = [&] {
        std::vector<std::string> texts;
        for (engine::Object* root : game.Scene().Roots()) {
            for (auto* label : root->GetComponentsInChildren<engine::Label>(false)) {
                if (label->GetObject().Parent() &&
                    label->GetObject().Parent()->Name().find("Locker") != std::string::npos) {
                    texts.push_back(label->Text());
                }
            }
        }
        return texts;
    };
    const std::vector<std::string> korean = lockLabels();
    // With no lock labels the loop below would pass without checking anything.
    ASSERT_FALSE(korean.empty()) << "a new player sees locked buttons";
    bool wave = false;
    // The English words must be absent from all the labels, but the Korean word for wave is needed
    // only once, as locks opened by a level do not name a wave.
    for (const std::string& t : korean) {
        EXPECT_EQ(t.find("Wave"), std::string::npos) << t;
        EXPECT_EQ(t.find("Battle"), std::string::npos) << t;
        wave = wave || t.find("웨이브") != std::string::npos;
    }
    EXPECT_TRUE(wave) << "a lock opened by a wave names it in Korean";
}

// A save played far by someone who never met the tutorial: its popups and the first-drag lesson
// come together (a creature grown to level 12 before the first shot stands for it). The battle
// lesson's OK starts a wave while the lesson still hides the menus; the first shot then brings the
// menus back, but not the Battle button beside Retreat.
TEST(TutorialTest, TheFirstShotDuringAWaveLeavesTheBattleButtonHidden) {
    testing::ScratchSave save("battle-button");
    save.NewToTheTutorial();
    testing::GameScene game(save);
    game.Frames(3);
    ASSERT_NE(game.Scene().Find("FirstTutorial"), nullptr);
    GrowTo(game, 12);  // the level lessons, the battle among them
    auto* holder = game.Find<EnemyHolder>();
    // Closes the popups one at a time, since several lessons may be due together. Ten rounds are
    // the limit, so a popup that will not close fails the next assertion instead of hanging the
    // test.
    for (int guard = 0; guard < 10 && !OpenTutorials(game).empty(); ++guard) {
        game.Tap(kPopupOK);
        game.Frames(2);
    }
    ASSERT_TRUE(OpenTutorials(game).empty());
    ASSERT_TRUE(holder->IsAlive) << "the battle lesson's OK starts a wave";
    // The first shot comes while the wave is already running, the case in which bringing back the
    // menus could also bring back Battle.
    game.Drag({360, 420}, {380, 160});
    game.Frames(2);
    ASSERT_EQ(game.Scene().Find("FirstTutorial"), nullptr);
    EXPECT_TRUE(holder->backButton->GetObject().ActiveInHierarchy());
    // ActiveSelf asks for the button's own state. ActiveInHierarchy would also be false under a
    // hidden parent and could not tell that Battle itself was switched off.
    EXPECT_FALSE(holder->retryButton->GetObject().ActiveSelf()) << "Battle beside Retreat";
    // Once the wave is given up, Battle is back.
    game.Tap(game.ScreenPointOf(holder->backButton->GetObject()));
    // Leaves time for the screen to darken and the retreat to finish before the buttons are read.
    game.Seconds(3);
    EXPECT_FALSE(holder->IsAlive);
    EXPECT_TRUE(holder->retryButton->GetObject().ActiveInHierarchy());
    // A battle started while the screen darkens after a retreat (as the battle lesson's OK
    // does) keeps Battle hidden once the screen is dark.
    ASSERT_TRUE(game.TapOn("StartBattle"));
    game.Seconds(1);
    game.Tap(game.ScreenPointOf(holder->backButton->GetObject()));
    // Ten frames after the tap the retreat is still under way, so the new battle starts before the
    // darkening is over.
    game.Frames(10);
    holder->StartBattle();
    // By now the end of the retreat has passed; it must not bring Battle back, as a wave is alive
    // again.
    game.Seconds(3);
    EXPECT_TRUE(holder->IsAlive);
    EXPECT_FALSE(holder->retryButton->GetObject().ActiveSelf()) << "Battle beside Retreat";
    EXPECT_TRUE(holder->backButton->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace pixling
