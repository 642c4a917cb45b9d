// The shop of the real main scene: a tap on an upgrade button buys one level, takes the price,
// saves it and changes what the cell shows; holding buys on until the money or the maximum
// stops it; bought pets come back with a restored save.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/enemy_holder.h"
#include "numbers/ability_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/object_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/audio/audio_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/recording_audio.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

using testing::CellOf;
using testing::GameScene;
using testing::OpenList;
using testing::ScratchSave;
using testing::TapButton;

// One list's first row: what it is paid with, its level and the stored level.
struct ListCase {
    const char* list;
    // A function rather than a reference, because the table is built before any scene exists.
    // Calling it inside the test gives the variable that belongs to the scene then running.
    std::function<BigIntegerVariable&()> money;
    std::function<UpgradablePanel*(engine::Object& page)> cell;
    // Casts the base panel down without a check, so it may only be given a panel that came from
    // the same row's `cell`.
    std::function<int32_t(UpgradablePanel&)> level;
    // Reads the level from the save store and not from the sheet in memory, so a purchase that was
    // applied but not stored is noticed.
    std::function<int32_t(engine::SaveStore&, UpgradablePanel&)> stored;
};

// The empty list is the fallback handed to Load. The callers index the result with .at(), so a
// list that is too short throws and fails the test instead of reading past its end.
std::vector<int32_t> StoredList(engine::SaveStore& store, const char* key) {
    return store.Load(key, std::vector<int32_t>{});
}

// Power and Growth use the same panel type and the same stored list and differ in the money they
// take. Skill and Pet read entry 0 of their stored lists because the case looks at cell 0.
const ListCase kLists[] = {
    {"Power", testing::Pixels,
     [](engine::Object& page) { return CellOf<UpgradableAbilityPanel>(page, 0); },
     [](UpgradablePanel& p) { return static_cast<UpgradableAbilityPanel&>(p).ab->Level(); },
     [](engine::SaveStore& s, UpgradablePanel& p) {
         // Both ability lists share "abilitySheet", so the entry is picked by the ability's own id
         // and not by the position of its cell.
         return StoredList(s, "abilitySheet")
             .at(static_cast<size_t>(static_cast<UpgradableAbilityPanel&>(p).ab->Id()));
     }},
    {"Growth", testing::Coins,
     [](engine::Object& page) { return CellOf<UpgradableAbilityPanel>(page, 0); },
     [](UpgradablePanel& p) { return static_cast<UpgradableAbilityPanel&>(p).ab->Level(); },
     [](engine::SaveStore& s, UpgradablePanel& p) {
         return StoredList(s, "abilitySheet")
             .at(static_cast<size_t>(static_cast<UpgradableAbilityPanel&>(p).ab->Id()));
     }},
    {"Skill", testing::Coins,
     [](engine::Object& page) { return CellOf<UpgradableSkillPanel>(page, 0); },
     [](UpgradablePanel& p) { return static_cast<UpgradableSkillPanel&>(p).skill->Level(); },
     [](engine::SaveStore& s, UpgradablePanel&) { return StoredList(s, "skillLevel").at(0); }},
    {"Pet", testing::Coins,
     [](engine::Object& page) { return CellOf<UpgradableObjectPanel>(page, 0); },
     [](UpgradablePanel& p) {
         return static_cast<UpgradableObjectPanel&>(p).target->Currentlevel();
     },
     [](engine::SaveStore& s, UpgradablePanel&) { return StoredList(s, "objectLevel").at(0); }},
};

// Returns a copy, so a price taken before a tap stays as it was when the panel moves on to the
// next level. The last cast is to a reference: a panel of any other type, such as a relic's,
// throws std::bad_cast here.
BigInteger PriceOf(UpgradablePanel& panel) {
    if (auto* a = dynamic_cast<UpgradableAbilityPanel*>(&panel)) return a->price;
    if (auto* s = dynamic_cast<UpgradableSkillPanel*>(&panel)) return s->price;
    return dynamic_cast<UpgradableObjectPanel&>(panel).price;
}

TEST(ShopTest, ATapBuysOneLevelTakesThePriceSavesItAndShowsIt) {
    // Each list gets its own scratch save and scene, so the money and levels of one case don't
    // reach the next.
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.list);
        ScratchSave save("shop-tap");
        GameScene game(save);
        auto recording = std::make_unique<testing::RecordingAudio>();
        // The raw pointer has to be taken before the move below, which leaves `recording` empty.
        // It is the test's way to ask the installed backend what was played.
        testing::RecordingAudio* audio = recording.get();
        engine::Audio::Install(std::move(recording));
        game.Frames(2);
        // Pixels stay below the first form's requirement, so no evolution takes them.
        const bool pixels = c.list == std::string("Power");
        const BigInteger start(pixels ? "100" : "100000000");
        c.money().SetValue(start);
        engine::Object* page = OpenList(game, c.list);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->ActiveInHierarchy());
        UpgradablePanel* panel = c.cell(*page);
        ASSERT_NE(panel, nullptr);
        game.Frames(1);
        // Stops the case here if the button is off, since every later check compares against a
        // purchase that could not have happened.
        ASSERT_TRUE(panel->ButtonOn()) << "an affordable upgrade looks enabled";
        // Price, level and text are copied before the tap because the purchase changes all of them
        // on the panel. Afterwards PriceOf gives the price of the following level.
        const BigInteger price = PriceOf(*panel);
        const int32_t level = c.level(*panel);
        const std::string text = panel->TextInfo->Text();
        const std::string priceText = panel->Price->Text();
        EXPECT_EQ(priceText, price.ToShortString());

        TapButton(game, *panel);

        EXPECT_EQ(c.money().Value(), start - price);
        EXPECT_EQ(c.level(*panel), level + 1);
        // Exactly one sound means exactly one purchase: a tap must not turn into a hold that buys
        // again.
        EXPECT_EQ(audio->Of("upgrade.wav").size(), 1u) << "the purchase is heard";
        EXPECT_EQ(c.stored(testing::Store(), *panel), level + 1);
        // A fresh variable is filled from the store, so the comparison below checks the saved
        // amount and not the live one. Power is stored under "pixel", the other lists under
        // "whitePixel".
        BigIntegerVariable stored;
        ASSERT_TRUE(testing::Store().LoadInto(pixels ? "pixel" : "whitePixel", stored));
        EXPECT_EQ(stored.Value(), start - price);
        EXPECT_NE(panel->TextInfo->Text(), text);
        EXPECT_NE(panel->TextInfo->Text().find("Lv." + std::to_string(level + 1)),
                  std::string::npos);
        EXPECT_EQ(panel->Price->Text(), PriceOf(*panel).ToShortString())
            << "the next level's price";
    }
}

TEST(ShopTest, AnUnaffordableUpgradeLooksDisabledAndATapBuysNothing) {
    ScratchSave save("shop-poor");
    GameScene game(save);
    game.Frames(2);
    // One coin is less than the row's price, which the disabled button below confirms. It is also
    // not zero, so a purchase that wrongly took money would show in the balance.
    testing::Coins().SetValue(BigInteger(1));
    engine::Object* page = OpenList(game, "Growth");
    auto* panel = CellOf<UpgradableAbilityPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    game.Frames(2);
    EXPECT_FALSE(panel->ButtonOn());
    const int32_t level = panel->ab->Level();
    TapButton(game, *panel);
    EXPECT_EQ(panel->ab->Level(), level);
    EXPECT_EQ(testing::Coins().Value(), BigInteger(1));
}

TEST(ShopTest, HoldingBuysUntilTheMoneyRunsOutAndThenStopsForGood) {
    ScratchSave save("shop-hold-money");
    GameScene game(save);
    game.Frames(2);
    // The amount has to pay for at least two levels, as the check on `held` asks, and still run
    // out within the 180 frames of the hold.
    const BigInteger start(20000);
    testing::Coins().SetValue(start);
    engine::Object* page = OpenList(game, "Growth");
    auto* panel = CellOf<UpgradableAbilityPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    game.Frames(1);
    const int32_t level = panel->ab->Level();
    const engine::Vec2 at = testing::ScreenPointOf(panel->UpgradeButton->GetObject());
    game.Press(at);
    game.Frames(180);
    const int32_t held = panel->ab->Level();
    EXPECT_GT(held, level + 1) << "a hold buys several levels";
    // `price` is by now the price of the next level, so a smaller balance shows that the hold went
    // on as long as it could pay.
    EXPECT_LT(testing::Coins().Value(), panel->price) << "it stopped only for want of money";
    EXPECT_FALSE(panel->ButtonOn());
    // Money arriving while the finger is still down buys nothing more: the hold has ended.
    testing::Coins().SetValue(BigInteger("1000000000"));
    game.Frames(60);
    game.Release(at);
    game.Frames(1);
    // The finger was lifted over a row that could be paid again, so this also shows that the
    // release at the end of a hold doesn't count as a tap.
    EXPECT_EQ(panel->ab->Level(), held);
    EXPECT_EQ(StoredList(testing::Store(), "abilitySheet").at(static_cast<size_t>(panel->ab->Id())),
              held);
}

TEST(ShopTest, HoldingAPetBuysUpToTheMaximumWhichShowsX) {
    ScratchSave save("shop-hold-max");
    GameScene game(save);
    game.Frames(2);
    // Given as text because 10^21 doesn't fit a 64-bit integer, whose limit is about 9.2 * 10^18.
    // The money must outlast the whole climb, so that the maximum is what stops the hold.
    testing::Coins().SetValue(BigInteger("1000000000000000000000"));
    engine::Object* page = OpenList(game, "Pet");
    auto* panel = CellOf<UpgradableObjectPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    game.Frames(1);
    const engine::Vec2 at = testing::ScreenPointOf(panel->UpgradeButton->GetObject());
    game.Press(at);
    game.Frames(120);
    game.Release(at);
    game.Frames(1);
    EXPECT_EQ(panel->target->Currentlevel(), ObjectInfoSheetData::kMaxLevel);
    EXPECT_EQ(panel->Price->Text(), "X");
    EXPECT_NE(panel->TextInfo->Text().find("Lv.Max"), std::string::npos);
    EXPECT_FALSE(panel->ButtonOn()) << "a maxed row looks disabled even with money";
    // The bought pet's object has the same index in ObjectManager as its row in the list, here 0.
    EXPECT_TRUE(ObjectManager::instance->objects[0]->ActiveInHierarchy());
}

TEST(ShopTest, APetHoldWaitsForTheMoneyAndGoesOn) {
    ScratchSave save("shop-hold-pet");
    GameScene game(save);
    game.Frames(2);
    auto* levels = game.Scene().GetContent().Get<ObjectSheet>(ObjectSheetData::kSheetPath);
    // The balance is exactly the price of the second pet's first level. The hold can therefore buy
    // once, to level 1, and then has nothing left.
    const BigInteger first((*levels)[ObjectSheetData::RowOf(1, 1)].Price());
    testing::Coins().SetValue(first);
    engine::Object* page = OpenList(game, "Pet");
    auto* panel = CellOf<UpgradableObjectPanel>(*page, 1);
    ASSERT_NE(panel, nullptr);
    game.Frames(1);
    const engine::Vec2 at = testing::ScreenPointOf(panel->UpgradeButton->GetObject());
    game.Press(at);
    game.Frames(100);
    EXPECT_EQ(panel->target->Currentlevel(), 1);
    // The finger is still down from the Press above. Unlike the hold on an ability, which ends
    // when the money does, this one is expected to take up buying again by itself.
    testing::Coins().SetValue(BigInteger("1000000000000000000000"));
    game.Frames(20);
    game.Release(at);
    game.Frames(1);
    // Above 2 means at least two more levels after the first, so the hold really repeats and
    // didn't just buy once when the money came.
    EXPECT_GT(panel->target->Currentlevel(), 2) << "the pet hold resumed once affordable";
}

TEST(ShopTest, EveryListOpensInOneTapAndATabShowsWhenSomethingIsAffordable) {
    ScratchSave save("shop-tabs");
    GameScene game(save);
    game.Frames(2);
    for (const char* list : {"Power", "Growth", "Skill", "Pet", "Relic"}) {
        // The page before is left open on purpose: opening the next one has to close it, which the
        // inner loop checks for all the other pages.
        engine::Object* page = OpenList(game, list);
        ASSERT_NE(page, nullptr) << list;
        EXPECT_TRUE(page->ActiveInHierarchy()) << list;
        for (const char* other : {"Power", "Growth", "Skill", "Pet", "Relic"}) {
            if (std::string(other) != list) {
                EXPECT_FALSE(
                    testing::FindAny(game.Scene(), std::string(other) + "Page")->ActiveSelf());
            }
        }
    }
    // A second tap on the open tab closes it, so the field is in view again.
    OpenList(game, "Relic");
    // The loop ended with Relic open, which is why the second tap goes to that tab.
    EXPECT_FALSE(testing::FindAny(game.Scene(), "RelicPage")->ActiveSelf());

    engine::Object* badge = testing::FindAny(game.Scene(), "TabButtonPet")->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    // Starts from no money so that the badge is seen off first. Its appearance below is then a
    // change caused by the coins.
    testing::Coins().SetValue(BigInteger(0));
    game.Frames(20);
    EXPECT_FALSE(badge->ActiveSelf());
    testing::Coins().SetValue(BigInteger("1000000"));
    game.Frames(20);
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST(ShopTest, ADragScrollsAListToItsLastRows) {
    ScratchSave save("shop-scroll");
    GameScene game(save);
    game.Frames(2);
    // With this much money a drag mistaken for a press would buy a level, which gives the last
    // check of the test its meaning.
    testing::Coins().SetValue(BigInteger("1000000000000"));
    engine::Object* page = OpenList(game, "Pet");
    auto* list = page->GetComponentInChildren<engine::ScrollList>();
    ASSERT_NE(list, nullptr);
    auto* first = CellOf<UpgradableObjectPanel>(*page, 0);
    ASSERT_NE(first, nullptr);
    // Screen y grows upward, so the drag starts 150 pixels left of and 250 below the first cell's
    // point and moves 500 up, which brings later rows into view.
    const engine::Vec2 from = testing::ScreenPointOf(first->GetObject()) + engine::Vec2{-150, -250};
    game.Drag(from, from + engine::Vec2{0, 500}, 10);
    game.Seconds(1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll());
    UpgradableObjectPanel* last = nullptr;
    // The row a cell shows is asked from the list rather than taken from the cell's place in
    // Cells(). Index 7 is the eighth and last pet, and `last` stays null if no cell shows it.
    for (engine::Object* cell : list->Cells()) {
        if (list->IndexOf(cell) == 7) last = cell->GetComponent<UpgradableObjectPanel>();
    }
    ASSERT_NE(last, nullptr) << "the last pet is in view";
    TapButton(game, *last);
    EXPECT_EQ(last->target->Currentlevel(), 1);
    EXPECT_EQ(first->target->Currentlevel(), 0) << "the drag bought nothing";
}

// A relic at its maximum offers a rank-up: it goes back to level 0 and the next rank gains one.
// The button shows only while the next rank can still grow.
TEST(ShopTest, ARankUpMovesAMaxedRelicToTheNextRank) {
    ScratchSave save("shop-relic");
    GameScene game(save);
    game.Frames(2);
    auto* relics = game.Scene().GetContent().Get<RelicSheet>("ScriptableObject/RelicSheet");
    // References into the sheet itself, so the levels set here reach the panel and the result of
    // the tap can be read back through them.
    RelicSheetData& first = (*relics)[0];
    RelicSheetData& second = (*relics)[1];
    first.SetLevel(first.Maxlevel());
    second.SetLevel(second.Maxlevel());
    engine::Object* page = OpenList(game, "Relic");
    auto* panel = CellOf<UpgradableRelicPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    game.Frames(2);
    engine::Object& button = panel->icons[0].upgradeButton->GetObject();
    EXPECT_FALSE(button.ActiveSelf()) << "the next rank is full";
    // Leaves the next rank room to grow, the one condition that was missing. The tap then takes it
    // from 1 to 2 and the first rank from its maximum to 0.
    second.SetLevel(1);
    game.Frames(2);
    ASSERT_TRUE(button.ActiveInHierarchy());
    game.Tap(testing::ScreenPointOf(button));
    EXPECT_EQ(first.Level(), 0);
    EXPECT_EQ(second.Level(), 2);
    EXPECT_EQ(panel->icons[1].levelText->Text(), "+2");
    const auto stored = testing::Store().Load("relicSheet", std::vector<int32_t>{});
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[1], 2) << "a rank-up is kept";
    game.Frames(2);
    // The second rank could still be at a level with room, but the first is back at 0 and no
    // longer maxed, so there is nothing to offer.
    EXPECT_FALSE(button.ActiveSelf());
}

// What changes a row behind the list (a relic, a reward) shows once a wave ends or is lost.
TEST(ShopTest, TheOpenListIsRedrawnWhenAWaveEnds) {
    ScratchSave save("shop-refresh");
    GameScene game(save);
    game.Frames(2);
    engine::Object* page = OpenList(game, "Power");
    auto* panel = CellOf<UpgradableAbilityPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    auto* holder = game.Find<EnemyHolder>();
    // The first pass ends the wave by clearing it, the second by losing it. Both ways have to
    // redraw the list.
    for (bool reallyLose : {false, true}) {
        panel->ab->SetLevel(panel->ab->Level() + 3);
        const std::string level = "Lv." + std::to_string(panel->ab->Level());
        // The level was set on the sheet behind the panel, so the row must still show the old one.
        // Without this check the later one would not prove a redraw.
        EXPECT_EQ(panel->TextInfo->Text().find(level), std::string::npos);
        holder->StartBattle();
        game.Frames(2);
        if (reallyLose) {
            holder->WaveLose(true);
        } else {
            holder->WaveClear();
        }
        // No frame runs between the end of the wave and this check, so the redraw has to happen
        // within the WaveClear or WaveLose call.
        EXPECT_NE(panel->TextInfo->Text().find(level), std::string::npos) << reallyLose;
        EXPECT_EQ(panel->Price->Text(), panel->ab->CostCalculated().ToShortString());
        // If a wave is running after the redraw, it is given up so that the next pass starts its
        // own battle from rest.
        if (holder->IsAlive) holder->WaveLose(false);
        game.Seconds(2);
    }
}

TEST(ShopTest, ARestoredSaveShowsTheOwnedPets) {
    ScratchSave save("shop-restore");
    {
        GameScene game(save);
        game.Frames(2);
        testing::Coins().SetValue(BigInteger("1000000000"));
        engine::Object* page = OpenList(game, "Pet");
        // Two ids with a gap between them: a restore that only kept the number of pets would show
        // 0 and 1 and fail below.
        for (int id : {0, 3}) {
            auto* panel = CellOf<UpgradableObjectPanel>(*page, id);
            ASSERT_NE(panel, nullptr);
            game.Frames(1);
            TapButton(game, *panel);
        }
        EXPECT_TRUE(ObjectManager::instance->objects[3]->ActiveSelf());
    }
    // The first scene is gone at the end of the block above, so this one can know the pets only
    // from the save.
    GameScene game(save);
    game.Frames(2);
    const auto& objects = ObjectManager::instance->objects;
    for (size_t id = 0; id < objects.size(); ++id) {
        EXPECT_EQ(objects[id]->ActiveSelf(), id == 0 || id == 3) << id;
    }
    engine::Object* page = OpenList(game, "Pet");
    auto* panel = CellOf<UpgradableObjectPanel>(*page, 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->target->Currentlevel(), 1);
    EXPECT_NE(panel->TextInfo->Text().find("Lv.1"), std::string::npos);
}

}  // namespace
}  // namespace pixling
