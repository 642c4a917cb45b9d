#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "numbers/relic_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "presentation/button_bar.h"
#include "progression/gotcha_popup.h"
#include "progression/gotcha_sheet.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "progression/tutorial_manager.h"
#include "progression/unidentified_relic.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScratchSave;

engine::Vec2 ScreenOf(const engine::Component& c) {
    return c.GetTransform().Position();
}

struct Relics {
    explicit Relics(GameScene& game) : game(game) {
        keeper = LockHolderKeeper::instance;
        identifier = keeper ? keeper->identifier : nullptr;
        open = game.Scene().Find("RelicButton");
        // The screen starts closed: slots, panel, screen.
        page = keeper ? keeper->GetObject().Parent()->Parent() : nullptr;
    }
    RelicSheet& Sheet() {
        return *game.Scene().GetContent().Get<RelicSheet>("ScriptableObject/RelicSheet");
    }
    GotchaSheet& Gotcha() {
        return *game.Scene().GetContent().Get<GotchaSheet>(GotchaSheetData::kSheetPath);
    }
    BigIntegerVariable& Crystal() { return *identifier->crystal; }
    void OpenPage() {
        if (!page->ActiveSelf()) game.Tap(ScreenOf(*open->GetComponent<engine::Button>()));
    }
    int Levels() {
        int sum = 0;
        for (const auto& row : Sheet().dataArray) sum += row->Level();
        return sum;
    }
    GameScene& game;
    LockHolderKeeper* keeper = nullptr;
    RelicIdentifier* identifier = nullptr;
    engine::Object* open = nullptr;
    engine::Object* page = nullptr;
};

GotchaPopup* Popup(GameScene& game) {
    return game.Find<GotchaPopup>();
}

void ClosePopups(GameScene& game) {
    for (int i = 0; i < 10; ++i) {
        GotchaPopup* popup = Popup(game);
        if (!popup) return;
        game.Tap(ScreenOf(*popup->okButton));
    }
}

// x falls on entry i when it lies in [weights before i, weights up to i): a weight of 0 is never
// drawn, and the first family is not favoured.
TEST(RelicDrawTest, EachEntryCoversItsOwnWeight) {
    struct Case {
        std::vector<int32_t> weights;
        int64_t x;
        size_t index;
    };
    const Case cases[] = {
        {{0, 5}, 0, 1},    {{0, 5}, 4, 1}, {{3, 5}, 2, 0}, {{3, 5}, 3, 1},
        {{3, 0, 2}, 3, 2}, {{}, 0, 0},     {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WeightedIndex(c.weights, c.x), c.index) << c.x;
}

// Many identified relics follow the gotcha sheet's weights: families by their weight, ranks by
// the family's rank weights (fixed seed, four standard deviations).
TEST(RelicDrawTest, DrawsFollowTheSheetWeights) {
    ScratchSave save;
    GameScene game(save);
    Relics r(game);
    const GotchaSheet& gotcha = r.Gotcha();
    std::vector<int32_t> families;
    int64_t total = 0;
    for (const auto& row : gotcha.dataArray) {
        families.push_back(row->Weight());
        total += row->Weight();
    }
    engine::Random random(2024);
    constexpr int kDraws = 40000;
    std::vector<int> familyCount(families.size()), rankCount(4);
    for (int i = 0; i < kDraws; ++i) {
        const size_t f = DrawWeighted(families, random);
        ++familyCount[f];
        ++rankCount[DrawWeighted(gotcha.dataArray[f]->Rankweight(), random)];
    }
    for (size_t f = 0; f < families.size(); ++f) {
        const double p = static_cast<double>(families[f]) / static_cast<double>(total);
        const double sigma = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(familyCount[f], kDraws * p, 4 * sigma) << "family " << f;
    }
    const std::vector<int32_t>& ranks = gotcha.dataArray[0]->Rankweight();
    int64_t rankTotal = 0;
    for (int32_t w : ranks) rankTotal += w;
    for (size_t k = 0; k < ranks.size(); ++k) {
        const double p = static_cast<double>(ranks[k]) / static_cast<double>(rankTotal);
        EXPECT_NEAR(rankCount[k], kDraws * p, 4 * std::sqrt(kDraws * p * (1 - p))) << "rank " << k;
    }
}

TEST(RelicScreenTest, AFullKeeperTakesNoMoreRelics) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    Relics r(game);
    ASSERT_NE(r.keeper, nullptr);
    ASSERT_EQ(r.keeper->holders.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(r.keeper->InstantiateUR()) << i;
    EXPECT_EQ(r.keeper->FreeSlots(), 0);
    EXPECT_FALSE(r.keeper->InstantiateUR());
    EXPECT_EQ(r.keeper->OccupiedHolders().size(), 8u);
    // The badge on the screen's button counts them.
    game.Frames(1);
    engine::Object* badge = r.open->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_EQ(badge->FindChild("Count")->GetComponent<engine::Label>()->Text(), "8");
}

// Slot to slot: a drop on a filled slot swaps, on an empty one moves, elsewhere returns.
TEST(RelicScreenTest, DraggingSwapsMovesAndReturns) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    Relics r(game);
    r.keeper->InstantiateUR(0);
    r.keeper->InstantiateUR(1);
    r.OpenPage();
    auto& slots = r.keeper->holders;
    UnidentifiedRelic* first = slots[0]->Connected();
    UnidentifiedRelic* second = slots[1]->Connected();
    game.Drag(ScreenOf(*slots[0]), ScreenOf(*slots[1]));
    EXPECT_EQ(slots[0]->Connected(), second);
    EXPECT_EQ(slots[1]->Connected(), first);
    EXPECT_EQ(first->GetObject().Parent(), &slots[1]->GetObject());
    game.Drag(ScreenOf(*slots[1]), ScreenOf(*slots[5]));
    EXPECT_EQ(slots[1]->Connected(), nullptr);
    EXPECT_EQ(slots[5]->Connected(), first);
    game.Drag(ScreenOf(*slots[5]), {30, 1200});
    EXPECT_EQ(slots[5]->Connected(), first);
    EXPECT_EQ(first->GetTransform().Position().x, ScreenOf(*slots[5]).x);
    EXPECT_EQ(first->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(r.keeper->OccupiedHolders(), (std::vector<int32_t>{0, 5}));
}

// Open, the screen lies in front of the menu's tabs down the left edge, which the screens built
// after it: a tap where a tab shows reaches the screen, not the tab. A tutorial popup, also one
// its pool made before, still comes up in front of the screen.
TEST(RelicScreenTest, TheOpenScreenLiesInFrontOfTheMenus) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    Relics r(game);
    auto* tutorials = game.Find<TutorialManager>();
    ASSERT_NE(tutorials, nullptr);
    tutorials->GeneratePopup(0);
    game.Frames(1);
    ASSERT_NE(game.Find<TutorialPopup>(), nullptr);
    game.Find<TutorialPopup>()->OK();
    game.Frames(1);

    r.OpenPage();
    ASSERT_TRUE(r.page->ActiveSelf());
    engine::Object* tab = game.Scene().Find("TabButtonHunt");
    ASSERT_NE(tab, nullptr);
    engine::Object* huntPage = tab->GetComponent<ConnectedButton>()->connected;
    game.Tap(ScreenOf(*tab->GetComponent<engine::Button>()));
    EXPECT_FALSE(huntPage->ActiveSelf()) << "the tab behind the screen took the tap";
    EXPECT_TRUE(r.page->ActiveSelf());

    tutorials->GeneratePopup(1);
    game.Frames(1);
    TutorialPopup* popup = game.Find<TutorialPopup>();
    ASSERT_NE(popup, nullptr);
    const auto& drawn = r.page->Parent()->Children();
    const auto at = [&](const engine::Object* o) {
        return std::find(drawn.begin(), drawn.end(), o) - drawn.begin();
    };
    EXPECT_GT(at(&popup->GetObject()), at(r.page)) << "the popup is drawn behind the screen";
}

// Dragged into the identifier and started, the relic is grey and locked; it opens by itself
// after the identification time, also across restarts, and raises one relic a level.
TEST(RelicScreenTest, IdentificationSurvivesARestart) {
    ScratchSave save;
    int64_t unix = 0;
    int32_t started = 0;
    {
        GameScene game(save);
        game.Frames(2);
        Relics r(game);
        ASSERT_TRUE(r.keeper->InstantiateUR());
        ASSERT_TRUE(r.keeper->InstantiateUR());
        r.OpenPage();
        game.Drag(ScreenOf(*r.keeper->holders[1]), ScreenOf(*r.identifier));
        ASSERT_NE(r.identifier->Connected(), nullptr);
        EXPECT_EQ(r.keeper->OccupiedHolders(), (std::vector<int32_t>{0}));
        // Dropped in while idle, it waits for the start button (also before the very first
        // identification, when nothing has ever started).
        const int before = r.Levels();
        game.Frames(3);
        ASSERT_NE(r.identifier->Connected(), nullptr);
        EXPECT_EQ(r.Levels(), before);
        EXPECT_EQ(Popup(game), nullptr);
        EXPECT_TRUE(r.identifier->StartButton->Interactable());
        game.Tap(ScreenOf(*r.identifier->StartButton));
        EXPECT_TRUE(r.identifier->Busy());
        EXPECT_TRUE(r.identifier->Connected()->Locked());
        EXPECT_EQ(r.identifier->Connected()->image->color, RelicIdentifier::kLockedTint);
        started = r.identifier->Connected()->CookStartedTime;
        EXPECT_EQ(r.identifier->TimerText->Text(), "30:00");
        EXPECT_TRUE(r.identifier->PriceText->GetObject().ActiveInHierarchy());
        EXPECT_FALSE(r.identifier->ButtonText->GetObject().ActiveInHierarchy());
        // A busy identifier refuses a drop: the relic goes back to its slot.
        game.Drag(ScreenOf(*r.keeper->holders[0]), ScreenOf(*r.identifier));
        EXPECT_NE(r.keeper->holders[0]->Connected(), nullptr);
        EXPECT_EQ(r.identifier->Connected()->CookStartedTime, started);
        unix = game.Clock().UnixSeconds();
    }
    {
        GameScene game(save);
        game.Clock().Set(unix + 100);
        Relics r(game);
        ASSERT_NE(r.identifier->Connected(), nullptr) << "the relic comes back on the identifier";
        EXPECT_EQ(r.identifier->Connected()->CookStartedTime, started);
        EXPECT_EQ(r.keeper->OccupiedHolders(), (std::vector<int32_t>{0}));
        game.Frames(2);
        r.OpenPage();
        game.Frames(1);
        EXPECT_TRUE(r.identifier->Connected()->Locked());
        EXPECT_EQ(r.identifier->TimerText->Text(), "28:20");
    }
    int levels = 0;
    {
        GameScene game(save);
        game.Clock().Set(unix + 1801);
        Relics r(game);
        const int before = r.Levels();
        const int32_t identified = r.identifier->Decipher->Value();
        game.Frames(2);
        // Closed, the screen's button tells that the identification is done.
        EXPECT_EQ(
            r.open->FindChild("Badge")->FindChild("Count")->GetComponent<engine::Label>()->Text(),
            "!");
        r.OpenPage();
        game.Frames(2);
        EXPECT_EQ(r.identifier->Connected(), nullptr);
        GotchaPopup* popup = Popup(game);
        ASSERT_NE(popup, nullptr) << "the opened relic is announced";
        EXPECT_EQ(popup->levelText->Text(), "+1");
        levels = r.Levels();
        EXPECT_EQ(levels, before + 1);
        EXPECT_EQ(r.identifier->Decipher->Value(), identified + 1);
        EXPECT_EQ(r.identifier->TimerText->Text(), "");
        EXPECT_TRUE(r.identifier->ButtonText->GetObject().ActiveInHierarchy());
        ClosePopups(game);
    }
    {
        GameScene game(save);
        game.Clock().Set(unix + 1900);
        game.Frames(2);
        Relics r(game);
        EXPECT_EQ(r.Levels(), levels);
        EXPECT_EQ(r.identifier->Connected(), nullptr);
        EXPECT_EQ(r.keeper->OccupiedHolders(), (std::vector<int32_t>{0}));
    }
}

// Finishing at once costs 200 crystals: 199 are not enough; with 200 the relic opens, the
// crystals are spent and the identifier is idle again.
TEST(RelicScreenTest, FinishingNowCosts200Crystals) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    Relics r(game);
    r.keeper->InstantiateUROnIdentifier(0);
    r.OpenPage();
    game.Tap(ScreenOf(*r.identifier->StartButton));
    ASSERT_TRUE(r.identifier->Busy());
    game.Seconds(60);
    r.Crystal().SetValue(BigInteger(199));
    game.Tap(ScreenOf(*r.identifier->StartButton));
    EXPECT_NE(r.identifier->Connected(), nullptr);
    EXPECT_EQ(r.Crystal().Value(), BigInteger(199));
    r.Crystal().SetValue(BigInteger(200));
    const int before = r.Levels();
    game.Tap(ScreenOf(*r.identifier->StartButton));
    EXPECT_EQ(r.identifier->Connected(), nullptr);
    EXPECT_EQ(r.Crystal().Value(), BigInteger(0));
    EXPECT_EQ(r.Levels(), before + 1);
    EXPECT_FALSE(r.identifier->Busy());
    ASSERT_NE(Popup(game), nullptr);
    ClosePopups(game);
    game.Frames(1);
    EXPECT_TRUE(r.identifier->ButtonText->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(r.identifier->StartButton->Interactable()) << "nothing left to identify";
}

// A relic drawn at its highest level pays (rank + 1) x 1000 crystals with the crystal popup.
// Only family 2, rank 2 can be drawn here.
TEST(RelicScreenTest, ARelicAtItsMaximumPaysCrystals) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    Relics r(game);
    for (size_t f = 0; f < r.Gotcha().dataArray.size(); ++f) {
        r.Gotcha().dataArray[f]->SetWeight(f == 2 ? 5 : 0);
        r.Gotcha().dataArray[f]->SetRankweight({0, 0, 3, 0});
    }
    RelicSheetData& target = *r.Sheet().dataArray[4 * 2 + 2];
    target.SetLevel(target.Maxlevel() - 1);
    for (int opened = 0; opened < 2; ++opened) {
        r.keeper->InstantiateUROnIdentifier(0);
        r.Crystal().SetValue(BigInteger(200));
        r.OpenPage();
        game.Tap(ScreenOf(*r.identifier->StartButton));
        game.Tap(ScreenOf(*r.identifier->StartButton));
        GotchaPopup* popup = Popup(game);
        ASSERT_NE(popup, nullptr);
        if (opened == 0) {
            EXPECT_EQ(target.Level(), target.Maxlevel());
            EXPECT_EQ(popup->levelText->Text(), "+" + std::to_string(target.Maxlevel()));
            EXPECT_EQ(popup->iconBG->GetSprite(), popup->holders[2]);
        } else {
            EXPECT_EQ(target.Level(), target.Maxlevel());
            EXPECT_EQ(r.Crystal().Value(), BigInteger(3000));
            EXPECT_EQ(popup->levelText->Text(), "+3000");
            EXPECT_EQ(popup->titleText->Text(), "Crystals!");
            EXPECT_EQ(popup->iconBG->GetSprite(), popup->holders[GotchaPopup::kPlainRank]);
        }
        ClosePopups(game);
        // The identifier may take the next relic right away.
        game.Frames(1);
    }
}

}  // namespace
}  // namespace pixling
