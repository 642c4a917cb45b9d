// The collection, exchange, achievement and character lists, through the program's own main
// scene: opened from their tabs, used with taps, kept across a restart.
#include <gtest/gtest.h>

#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "presentation/widgets.h"
#include "progression/achieve_sheet.h"
#include "progression/collection_panels.h"
#include "progression/tutorial_manager.h"
#include "scenes/game_scene.h"
#include "services/achievement_manager.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using engine::Object;
using engine::Vec2;

// The menu tabs down the left edge, in screen pixels.
constexpr Vec2 kCollectionTab{58, 1056};
// The four tabs stand 82 pixels apart in y (1056, 974, 892, 810). Taps go to these fixed points,
// so a menu layout change has to be repeated here.
constexpr Vec2 kCharacterTab{58, 974};
constexpr Vec2 kExchangeTab{58, 892};
constexpr Vec2 kAchievementTab{58, 810};

// Where a screen element sits on the 720 x 1280 screen (overlay canvases are unscaled).
Vec2 ScreenPoint(const Object& o) {
    // Starts from the screen's centre, half of 720 and half of 1280, and adds each local position
    // on the way up. An element at (100, 50) on a page at (0, -40) directly under the root gives
    // (460, 650).
    Vec2 at{360, 640};
    // Stops at the object without a parent, so the root's own position is not added. Scale and
    // rotation are ignored as well.
    for (const Object* p = &o; p && p->Parent(); p = p->Parent()) {
        at = at + p->GetTransform().LocalPosition();
    }
    return at;
}

// Finds the cell that now shows row `index` of the page's list. Gives null when the page or its
// list is not found or no cell holds that row, so callers check the result before using a row they
// depend on.
template <class Panel>
Panel* Cell(testing::GameScene& game, const char* page, int index) {
    Object* o = game.Scene().Find(page);
    auto* list = o ? o->GetComponentInChildren<engine::ScrollList>() : nullptr;
    if (!list) return nullptr;
    for (Object* cell : list->Cells()) {
        // The row is matched through IndexOf, not by the cell's place in Cells(), so the order of
        // the cells does not matter.
        if (list->IndexOf(cell) == index) return cell->GetComponent<Panel>();
    }
    return nullptr;
}

// Returns the game's own variable, not a copy: SetValue through it changes the player's balance.
// The reference must not outlive the game.
BigIntegerVariable& Crystal(testing::GameScene& game) {
    return *game.Find<TutorialManager>()->crystal;
}

TEST(ListScreensTest, ACollectionRewardIsClaimedOnce) {
    testing::ScratchSave save("collection");
    {
        // The inner block ends this game before the second one opens the same save. Pointers into
        // its scene end with it.
        testing::GameScene game(save);
        game.Frames(3);
        EXPECT_NE(game.Scene().Find("TabButtonCollection")->FindChild("Badge"), nullptr);
        game.Frames(20);
        EXPECT_TRUE(game.Scene().Find("TabButtonCollection")->FindChild("Badge")->ActiveSelf())
            << "the tab says a reward waits";
        game.Tap(kCollectionTab);
        auto* first = Cell<CollectedPanel>(game, "CollectionPage", 0);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->RewardBG->ActiveSelf()) << "the look worn from the start is collected";
        EXPECT_FALSE(Cell<CollectedPanel>(game, "CollectionPage", 1)->RewardBG->ActiveSelf())
            << "a look not collected has nothing to claim";
        // The point is taken while the reward still shows and kept as a plain position, so the
        // second tap below hits the same spot after the reward has gone.
        const Vec2 claim = ScreenPoint(*first->RewardBG);
        game.Tap(claim);
        EXPECT_EQ(Crystal(game).Value(), BigInteger(100));
        EXPECT_EQ(game.Scene()
                      .Find("Crystals")
                      ->FindChild("Amount")
                      ->GetComponent<engine::Label>()
                      ->Text(),
                  "100")
            << "the crystal counter shows it";
        EXPECT_FALSE(first->RewardBG->ActiveSelf());
        game.Tap(claim);
        EXPECT_EQ(Crystal(game).Value(), BigInteger(100)) << "claimed once";
        game.Frames(20);
        EXPECT_FALSE(game.Scene().Find("TabButtonCollection")->FindChild("Badge")->ActiveSelf());
    }
    testing::GameScene again(save);
    again.Frames(3);
    again.Tap(kCollectionTab);
    EXPECT_FALSE(Cell<CollectedPanel>(again, "CollectionPage", 0)->RewardBG->ActiveSelf())
        << "still claimed after a restart";
    EXPECT_EQ(Crystal(again).Value(), BigInteger(100));
}

// A drag that starts on a row's text (not on its picture or its button) scrolls each list to
// its last rows: every look of the collection and the character list can be reached.
TEST(ListScreensTest, ADragOnARowsTextScrollsTheList) {
    const struct {
        Vec2 tab;
        const char* page;
    } lists[] = {{kCollectionTab, "CollectionPage"},
                 {kCharacterTab, "CharacterPage"},
                 {kAchievementTab, "AchievementPage"}};  // the exchange's four rows fit
    testing::ScratchSave save("list-drag");
    testing::GameScene game(save);
    game.Frames(3);
    for (const auto& each : lists) {
        SCOPED_TRACE(each.page);
        game.Tap(each.tab);
        Object* page = game.Scene().Find(each.page);
        ASSERT_NE(page, nullptr);
        auto* list = page->GetComponentInChildren<engine::ScrollList>();
        // Without this check a list that cannot scroll would skip the loop below and pass, since
        // both sides of the last comparison would be 0.
        ASSERT_GT(list->MaxScroll(), 0);
        // The middle of the list, a little right of the rows' pictures: their texts.
        const Vec2 from = ScreenPoint(list->GetObject()) + Vec2{-120, -150};
        // Twenty drags of 300 pixels are the limit, so a list that does not move fails at the
        // check after the loop instead of hanging the test.
        for (int drag = 0; drag < 20 && list->ScrollPosition() < list->MaxScroll(); ++drag) {
            game.Drag(from, from + Vec2{0, 300}, 10);
            game.Seconds(0.5f);
        }
        EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll());
        // A second tap on the same tab closes its page, so the next list starts from the bare
        // field.
        game.Tap(each.tab);
    }
}

TEST(ListScreensTest, ExchangeOffersFollowTheProgress) {
    testing::ScratchSave save("exchange");
    testing::GameScene game(save);
    game.Frames(3);
    auto* pc = game.Find<ParticleController>();
    game.Tap(kExchangeTab);
    auto* pixels = Cell<ExchangePanel>(game, "ExchangePage", 0);
    ASSERT_NE(pixels, nullptr);
    // Row 0: 10 % of the pixels needed for the next form, priced by the form.
    const BigInteger neededAtFirst = pc->Needed();
    // Dividing first drops the remainder: a need of 250 gives 2 * 10 = 20, not 25. The expected
    // value keeps this order to agree with the offer to the last digit.
    EXPECT_EQ(pixels->amount, neededAtFirst / BigInteger(100) * BigInteger(10));
    EXPECT_EQ(pixels->Price->Text(), "30");
    EXPECT_FALSE(pixels->But->Interactable()) << "no crystals yet";

    Crystal(game).SetValue(BigInteger(100));
    // The button follows the balance as frames run, so it is read only after a few.
    game.Frames(2);
    ASSERT_TRUE(pixels->But->Interactable());
    const BigInteger before = pc->Pixel->Value();
    game.Tap(ScreenPoint(pixels->But->GetObject()));
    // The offer costs 30, so 100 crystals leave 70.
    EXPECT_EQ(Crystal(game).Value(), BigInteger(70));
    // At least, not exactly: pixels gathered from the field may arrive while the tap's frames run.
    EXPECT_GE(pc->Pixel->Value(), before + pixels->amount);

    // One form later the offer is larger and dearer.
    pc->Pixel->SetValue(pc->Needed());
    // Filling the need does not change the form at once; the evolution takes its course over game
    // time.
    game.Seconds(3);
    ASSERT_EQ(pc->CData->Id(), 1);
    game.Tap(kExchangeTab);  // closes
    game.Tap(kExchangeTab);  // opens again: the offers are computed when shown
    // Looked up afresh, since the cell found before belonged to the page as it was before closing.
    pixels = Cell<ExchangePanel>(game, "ExchangePage", 0);
    EXPECT_GT(pc->Needed(), neededAtFirst);
    EXPECT_EQ(pixels->amount, pc->Needed() / BigInteger(100) * BigInteger(10));
    EXPECT_EQ(pixels->Price->Text(), "35");
    auto* coins = Cell<ExchangePanel>(game, "ExchangePage", 2);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->amount, BigInteger(12) * BigInteger(20)) << "coin rows follow the wave's HP";
}

TEST(ListScreensTest, AnAchievementIsClaimedWhenItsCounterReachesTheGoal) {
    testing::ScratchSave save("achievement");
    {
        testing::GameScene game(save);
        game.Frames(3);
        auto* manager = game.Find<AchievementManager>();
        Object* badge =
            game.Scene().Find("TabButtonAchievement")->FindChild("Marks")->FindChild("Badge");
        EXPECT_FALSE(badge->ActiveSelf());
        // Each call raises the counter by one, so it stands at 50, enough for the first goal.
        for (int i = 0; i < 50; ++i) manager->UpdateParam(*manager->parameters[0]);
        EXPECT_TRUE(badge->ActiveSelf()) << "the mark shows once a goal is reached";
        game.Tap(kAchievementTab);
        auto* first = Cell<AchivementPanel>(game, "AchievementPage", 0);
        ASSERT_NE(first, nullptr);
        game.Frames(2);
        EXPECT_TRUE(first->ButtonOn());
        EXPECT_FLOAT_EQ(first->FillImage->FillAmount(), 1.0f);
        game.Tap(ScreenPoint(first->UpgradeButton->GetObject()));
        EXPECT_EQ(Crystal(game).Value(), BigInteger(50));
        EXPECT_EQ(first->Data().Level(), 2);
        EXPECT_EQ(first->goal, 200) << "the goal rises by its gap";
        EXPECT_NE(first->TextInfo->Text().find("Lv.2"), std::string::npos);
        EXPECT_FALSE(badge->ActiveSelf()) << "nothing left to claim";
        game.Frames(2);
        EXPECT_FALSE(first->ButtonOn());
        // Claiming does not reset the counter: 50 of the new goal of 200 fills a quarter of the
        // bar.
        EXPECT_FLOAT_EQ(first->FillImage->FillAmount(), 50.0f / 200);
    }
    testing::GameScene again(save);
    again.Frames(3);
    again.Tap(kAchievementTab);
    auto* first = Cell<AchivementPanel>(again, "AchievementPage", 0);
    EXPECT_EQ(first->Data().Level(), 2) << "the claim is kept";
    EXPECT_EQ(first->param(), 50) << "and the counter";
}

TEST(ListScreensTest, ACollectedLookCanBeWornAndAnUncollectedOneCannot) {
    testing::ScratchSave save("character");
    testing::GameScene game(save);
    game.Frames(3);
    auto* pc = game.Find<ParticleController>();
    // One evolution brings the player to look 1, so looks 0 and 1 are collected and row 2 is still
    // locked.
    pc->Pixel->SetValue(pc->Needed());
    game.Seconds(3);
    ASSERT_EQ(pc->CData->VisualId(), 1);
    game.Tap(kCharacterTab);
    auto* first = Cell<CharacterSelectPanel>(game, "CharacterPage", 0);
    auto* locked = Cell<CharacterSelectPanel>(game, "CharacterPage", 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->UpgradeButton->raycastTarget) << "a look not collected ignores presses";
    // The picture of an uncollected look is darkened; red below one half stands for that.
    EXPECT_LT(locked->Icon->color.r, 0.5f);
    game.Tap(ScreenPoint(first->UpgradeButton->GetObject()));
    EXPECT_EQ(pc->CData->VisualId(), 0) << "back in the first look";
    // Form and look are separate: choosing a look changes VisualId and leaves Id, and with it the
    // progress, alone.
    EXPECT_EQ(pc->CData->Id(), 1) << "the form stays";
    EXPECT_FALSE(first->UpgradeButton->raycastTarget) << "the current look cannot be chosen again";
}

TEST(ListScreensTest, TheCrystalGemTurnsOnlyWhileTheGameRuns) {
    testing::ScratchSave save("gem");
    testing::GameScene game(save);
    game.Frames(3);
    auto* gem = game.Scene().Find("Crystals")->FindChild("Icon")->GetComponent<Rotate>();
    ASSERT_NE(gem, nullptr);
    const float before = gem->Angle();
    game.Seconds(0.5f);
    // Half a second at 100 degrees a second is 50; the margin of 3 allows for a frame more or
    // less.
    EXPECT_NEAR(gem->Angle() - before, 50, 3) << "100 degrees per game second";
    game.Back();  // the exit prompt pauses the game
    // The pause gets two frames to take hold before the angle to compare with is read.
    game.Frames(2);
    const float paused = gem->Angle();
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(gem->Angle(), paused);
}

}  // namespace
}  // namespace pixling
