// A hold on a buy button that slides off before the finger lifts: the levels bought during the
// hold are kept exactly as after a release in place, so a restart finds the levels with the
// money they cost, and a claimed achievement cannot be claimed again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/ability_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/core/math.h"
#include "platform/ui/scroll_list.h"
#include "progression/achieve_sheet.h"
#include "progression/collection_panels.h"
#include "scenes/shop_helpers.h"
#include "services/achievement_manager.h"

namespace pixling {
namespace {

using engine::Vec2;
using testing::GameScene;
using testing::ScratchSave;

// The achievement tab in the column down the left edge, in screen pixels.
constexpr Vec2 kAchievementTab{58, 810};

struct SlideCase {
    const char* what;
    // Opens the list, gives the money and returns the first cell.
    std::function<UpgradablePanel*(GameScene&)> open;
    std::function<BigIntegerVariable&()> money;
    std::function<int32_t(UpgradablePanel&)> level;
};

template <class Panel>
Panel* FirstCell(GameScene& game, const char* page) {
    engine::Object* o = game.Scene().Find(page);
    auto* list = o ? o->GetComponentInChildren<engine::ScrollList>() : nullptr;
    if (!list) return nullptr;
    for (engine::Object* cell : list->Cells()) {
        if (list->IndexOf(cell) == 0) return cell->GetComponent<Panel>();
    }
    return nullptr;
}

const SlideCase kCases[] = {
    {"power",
     [](GameScene& game) -> UpgradablePanel* {
         testing::Pixels().SetValue(BigInteger(200000));
         engine::Object* page = testing::OpenList(game, "Power");
         return page ? testing::CellOf<UpgradableAbilityPanel>(*page, 0) : nullptr;
     },
     testing::Pixels,
     [](UpgradablePanel& p) { return static_cast<UpgradableAbilityPanel&>(p).ab->Level(); }},
    {"skill",
     [](GameScene& game) -> UpgradablePanel* {
         testing::Coins().SetValue(BigInteger("100000000"));
         engine::Object* page = testing::OpenList(game, "Skill");
         return page ? testing::CellOf<UpgradableSkillPanel>(*page, 0) : nullptr;
     },
     testing::Coins,
     [](UpgradablePanel& p) { return static_cast<UpgradableSkillPanel&>(p).skill->Level(); }},
    {"pet",
     [](GameScene& game) -> UpgradablePanel* {
         testing::Coins().SetValue(BigInteger("100000000000"));
         engine::Object* page = testing::OpenList(game, "Pet");
         return page ? testing::CellOf<UpgradableObjectPanel>(*page, 0) : nullptr;
     },
     testing::Coins,
     [](UpgradablePanel& p) {
         return static_cast<UpgradableObjectPanel&>(p).target->Currentlevel();
     }},
    {"achievement claims",
     [](GameScene& game) -> UpgradablePanel* {
         auto* manager = game.Find<AchievementManager>();
         // Enough for several claims in one hold.
         for (int i = 0; i < 5000; ++i) manager->UpdateParam(*manager->parameters[0]);
         game.Tap(kAchievementTab);
         game.Frames(2);
         return FirstCell<AchivementPanel>(game, "AchievementPage");
     },
     testing::Crystals,
     [](UpgradablePanel& p) { return static_cast<AchivementPanel&>(p).Data().Level(); }},
};

TEST(SlideReleaseTest, AHoldThatEndsInASlideKeepsItsLevelsWithTheirPrice) {
    for (const SlideCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchSave save(std::string("slide-") + c.what);
        int32_t held = 0;
        BigInteger left;
        {
            GameScene game(save);
            game.Frames(2);
            UpgradablePanel* panel = c.open(game);
            ASSERT_NE(panel, nullptr);
            game.Frames(2);
            ASSERT_TRUE(panel->ButtonOn());
            const int32_t before = c.level(*panel);
            const Vec2 at = testing::ScreenPointOf(panel->UpgradeButton->GetObject());
            game.Press(at);
            game.Frames(90);
            held = c.level(*panel);
            ASSERT_GT(held, before + 1) << "the hold bought several levels";
            // The finger slides along the cell before it lifts.
            for (int step = 1; step <= 6; ++step) {
                game.Move(at + Vec2{15.0f * step, 0});
                game.Frames(1);
            }
            game.Release(at + Vec2{90, 0});
            game.Frames(2);
            EXPECT_EQ(c.level(*panel), held) << "the slide bought nothing more";
            left = c.money().Value();
            // What the automatic save writes: the money as it is now.
            game.Focus(false);
        }
        GameScene again(save);
        again.Frames(2);
        EXPECT_EQ(c.money().Value(), left);
        UpgradablePanel* panel = c.open(again);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(c.level(*panel), held) << "the levels bought in the hold are kept";
    }
}

}  // namespace
}  // namespace pixling
