/*
 * Checks what a fruit gives when the character touches it, and where such fruits come from. Most
 * tests place a fruit on the character's hit box, play a few frames so that physics reports the
 * touch, then read the reward from the shared singletons: crystals, occupied relic slots, and the
 * time scale with the moment it ends. The rising text is found by its exact wording and checked
 * for colour. Dropped fruits and pot fruits are separate prefabs with separate controllers, and
 * the last test covers the present that leaves a fruit behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/character_controller.h"
#include "battle/enemy_fruit_controller.h"
#include "battle/enemy_holder.h"
#include "battle/enemy_templates.h"
#include "battle/object_controller.h"
#include "battle/pot_object_controller.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "economy/time_manager.h"
#include "numbers/object_info_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "progression/fruit_controller.h"
#include "progression/fruit_fake_controller.h"
#include "progression/lock_holder_keeper.h"
#include "progression/relic_identifier.h"
#include "scenes/game_scene.h"
#include "scenes/main/fruit_drop.h"

namespace pixling {
namespace {

using testing::GameScene;
using testing::ScratchSave;

// Goes through the keeper's singleton, so call it only while a game is running. It returns the
// live variable, not a copy, so a value to compare with later must be read out first.
BigIntegerVariable& Crystal() {
    return *LockHolderKeeper::instance->identifier->crystal;
}

// The rising text that reads `text`, or null.
engine::Label* GainTextReading(const std::string& text) {
    // Searches the world canvas for the whole string. Callers look right after the pick-up, while
    // the text is still there.
    for (GainText* gain :
         ParticleController::instance->worldCanvas->GetComponentsInChildren<GainText>()) {
        if (gain->tmp && gain->tmp->Text() == text) return gain->tmp;
    }
    return nullptr;
}

void ExpectColour(const engine::Label* label, engine::Color c) {
    // A fatal assertion in a helper leaves only the helper: the calling test is marked failed but
    // carries on. Alpha is not compared.
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->color.r, c.r);
    EXPECT_FLOAT_EQ(label->color.g, c.g);
    EXPECT_FLOAT_EQ(label->color.b, c.b);
}

// A fruit where the character rests, so its body touches it in the next physics steps. The body
// is the hit box, which the art's body box places off the character's origin.
engine::Object* DropOnCharacter(GameScene& game, const char* path, FruitType type) {
    auto* character = game.Find<CharacterController>();
    engine::Object* fruit = game.Scene().Instantiate(path);
    fruit->GetTransform().SetPosition(character->col->WorldShape().center);
    // The prefab at `path` decides which of the two controllers is present, so one of these blocks
    // applies. A dropped fruit also needs the canvas for its text.
    if (auto* drop = fruit->GetComponent<FruitFakeController>()) {
        drop->type = type;
        drop->worldCanvas = ParticleController::instance->worldCanvas;
    }
    if (auto* grown = fruit->GetComponent<FruitController>()) {
        grown->type = type;
        // Called after the type is set, so that it runs for the right kind.
        grown->SetAnim();
    }
    // Keep this pointer only for a pot fruit, which is merely deactivated when collected. A
    // dropped fruit no longer exists after its pick-up.
    return fruit;
}

// One row of the reward table. `crystals` is the total expected in a new save, while `relics` is
// the number of slots gained by the pick-up.
struct DropCase {
    FruitType type;
    bool fullSlots;
    const char* text;
    engine::Color colour;
    int crystals;
    int relics;
};

class DroppedFruitTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedFruitTest, TouchingItGivesItsReward) {
    const DropCase& c = GetParam();
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    LockHolderKeeper* keeper = LockHolderKeeper::instance;
    if (c.fullSlots) {
        // InstantiateUR fills one slot per call and returns false when none is left, so the empty
        // loop stops with every slot taken.
        while (keeper->InstantiateUR()) {
        }
    }
    // Counted after the filling, so the full-slots row expects a gain of 0.
    const size_t relicsBefore = keeper->OccupiedHolders().size();
    const int scaleBefore = TimeManager::instance->timeScale->Value();
    DropOnCharacter(game, kDroppedFruitTemplate, c.type);
    game.Frames(6);
    EXPECT_EQ(game.Find<FruitFakeController>(), nullptr) << "collected once, then gone";
    EXPECT_EQ(Crystal().Value(), BigInteger(c.crystals));
    EXPECT_EQ(keeper->OccupiedHolders().size(), relicsBefore + static_cast<size_t>(c.relics));
    ExpectColour(GainTextReading(c.text), c.colour);
    if (c.type == FruitType::haste) {
        EXPECT_EQ(TimeManager::instance->timeScale->Value(), 2 * scaleBefore);
        // lastBacked holds the moment the boost ends, so the difference is the seconds left. The
        // tolerance of 1 covers a clock tick during the six frames.
        const int left =
            TimeManager::instance->lastBacked->Value() - TimeManager::instance->t->CurrentTime();
        EXPECT_NEAR(left, FruitFakeController::kHasteSeconds, 1);
    } else {
        EXPECT_EQ(TimeManager::instance->timeScale->Value(), scaleBefore);
    }
}

// Relic appears twice because its reward depends on room: with a free slot it gives a box and no
// crystals, with none it gives 10 crystals and a red text. Colours run from 0 to 1, and the f
// suffix keeps 235.0f / 255 at about 0.92 where integer division would give 0.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, DroppedFruitTest,
    ::testing::Values(
        DropCase{FruitType::haste, false, "Speed x2!", {0, 1, 0, 1}, 0, 0},
        DropCase{FruitType::relic, false, "Treasure box!", {1, 235.0f / 255, 4.0f / 255, 1}, 0, 1},
        DropCase{FruitType::relic, true, "No room! +10 crystals", {1, 0, 0, 1}, 10, 0},
        DropCase{FruitType::crystal, false, "+100 crystals", {0, 1, 1, 1}, 100, 0}));

// A fruit that appears on a character at rest is picked up as well.
TEST(FruitTest, ACharacterAtRestPicksUpAFruitDroppedOnIt) {
    ScratchSave save;
    GameScene game(save);
    // Four seconds let the character come to rest first, so the touch must be noticed without any
    // movement of its own.
    game.Seconds(4);
    DropOnCharacter(game, kDroppedFruitTemplate, FruitType::crystal);
    game.Frames(6);
    EXPECT_EQ(game.Find<FruitFakeController>(), nullptr);
    EXPECT_EQ(Crystal().Value(), BigInteger(FruitFakeController::kCrystals));
}

// A second haste fruit while the first boost runs adds its 20 s to the time left.
TEST(FruitTest, HasteWhileBoostedExtendsTheBoost) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    DropOnCharacter(game, kDroppedFruitTemplate, FruitType::haste);
    game.Frames(6);
    DropOnCharacter(game, kDroppedFruitTemplate, FruitType::haste);
    game.Frames(6);
    TimeManager& time = *TimeManager::instance;
    // The second fruit lengthens the boost but does not double again: the scale stays 2, not 4,
    // and 20 + 20 gives 40 s.
    EXPECT_EQ(time.timeScale->Value(), 2);
    EXPECT_NEAR(time.lastBacked->Value() - time.t->CurrentTime(), 40, 1);
}

// The pot's relic fruit fills a slot too, with the same text.
TEST(FruitTest, PotRelicFruitGivesATreasureBox) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    engine::Object* fruit = DropOnCharacter(game, "Prefabs/Fruit", FruitType::relic);
    game.Frames(6);
    EXPECT_FALSE(fruit->ActiveSelf()) << "back to its pool";
    EXPECT_EQ(LockHolderKeeper::instance->OccupiedHolders().size(), 1u);
    ExpectColour(GainTextReading("Treasure box!"), {1, 235.0f / 255, 4.0f / 255, 1});
}

// A pot's fruit gives what the pot's level table says: seconds of double speed, or that many
// crystals (the whole part) with the value itself in the text.
TEST(FruitTest, PotFruitsPayThePotsValue) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    auto* manager = game.Find<ObjectManager>(true);
    ASSERT_NE(manager, nullptr);
    auto* infoDB = game.Scene().GetContent().Get<ObjectInfoSheet>(ObjectInfoSheetData::kSheetPath);
    for (engine::Object* o : manager->objects) {
        auto* pot = o->GetComponent<PotObjectController>();
        if (!pot) continue;
        (*infoDB)[static_cast<size_t>(pot->id)].SetCurrentlevel(1);
        // Read after the level is set to 1, as the value comes from the pot's level table.
        const float value = pot->FruitValue();
        ASSERT_GT(value, 0);
        // Read anew for each pot, since crystals from earlier rounds of the loop stay in the same
        // game.
        const int crystalsBefore = BigInteger::ToInt32(Crystal().Value());
        engine::Object* fruit = DropOnCharacter(game, "Prefabs/Fruit", pot->ftype);
        // The amount comes from the parent pot, so it must be linked before the next frames bring
        // the touch.
        fruit->GetComponent<FruitController>()->parent = pot;
        game.Frames(6);
        EXPECT_FALSE(fruit->ActiveSelf());
        TimeManager& time = *TimeManager::instance;
        if (pot->ftype == FruitType::haste) {
            EXPECT_EQ(time.timeScale->Value(), 2);
            // The time left matches this pot's value alone only if no earlier boost is running,
            // because a further haste fruit would add to it.
            EXPECT_NEAR(time.lastBacked->Value() - time.t->CurrentTime(), static_cast<int>(value),
                        1);
            ExpectColour(GainTextReading("Speed x2!"), {0, 1, 0, 1});
        } else {
            // A value of 2.5 would add 2 crystals, while the text is built from the uncut 2.5.
            EXPECT_EQ(BigInteger::ToInt32(Crystal().Value()),
                      crystalsBefore + static_cast<int>(value));
            ExpectColour(GainTextReading(FruitController::PlusValue(value) + " crystals"),
                         {0, 1, 1, 1});
        }
    }
}

// A broken present drops its fruit where it was; relic fruits only from wave index 40 on.
TEST(FruitTest, APresentDropsItsFruit) {
    ScratchSave save;
    GameScene game(save);
    game.Frames(2);
    EnemyHolder* holder = game.Find<EnemyHolder>();
    // The two sides of the limit: the present is told to hold a relic both times, but at index 39
    // it must leave a crystal fruit instead.
    for (int wave : {39, 40}) {
        holder->currentWave->SetValue(wave);
        engine::Object* o = game.Scene().Instantiate(EnemyPrefabs::kPresent);
        o->GetTransform().SetPosition({1.5f, 2});
        auto* present = o->GetComponent<EnemyFruitController>();
        ASSERT_NE(present, nullptr);
        present->ResetInfo(BigInteger(10));
        // Set after ResetInfo, so that nothing in the reset can replace the test's choice before
        // Die uses it.
        present->fruitKey = FruitType::relic;
        present->Die();
        auto* fruit = game.Find<FruitFakeController>();
        ASSERT_NE(fruit, nullptr) << wave;
        EXPECT_EQ(fruit->type, wave < 40 ? FruitType::crystal : FruitType::relic);
        EXPECT_EQ(fruit->worldCanvas, ParticleController::instance->worldCanvas);
        // Exact comparison works because no frame has run since the drop, and 1.5 and 2 have exact
        // float values.
        EXPECT_EQ(fruit->GetTransform().Position().x, 1.5f);
        EXPECT_EQ(fruit->GetTransform().Position().y, 2.0f);
        // The fruit is removed and a frame played, so that Find in the next round cannot return
        // the old one.
        game.Scene().Destroy(&fruit->GetObject());
        game.Frames(1);
    }
}

}  // namespace
}  // namespace pixling
