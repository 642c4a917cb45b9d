/*
 * Runs the enemy holder through whole waves: drawing rows from the box sheet, spawning them step
 * by step, and ending in a clear or a loss. StartBattle only begins a wave, so tests run a frame
 * before they look at children, the enemies in play, or at wave, the rows still to spawn. The wave
 * index is shared with the fixture's currentWave, which a clear raises and a loss may lower.
 * Several tests change the sheets or that index before Build so that the holder starts from them.
 */
#include <initializer_list>
#include <vector>

#include "battle_fixture.h"
#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"
#include "services/save_manager.h"

namespace pixling::testing {
namespace {

// Leaves the box sheet with only rows of these patterns (weight 1 each).
void OnlyBoxRows(BoxSheet& boxes, std::initializer_list<std::vector<int32_t>> patterns) {
    boxes.dataArray.clear();
    for (const auto& pattern : patterns) {
        BoxSheetData row;
        row.SetPattern(pattern);
        row.SetWeight(1);
        boxes.Add(row);
    }
}

float X(EnemyController* e) {
    return e->GetTransform().LocalPosition().x;
}

TEST_F(BattleTest, PatternSpawnsColumnByStepEveryTwoAndAHalfSeconds) {
    // The place in the pattern is the column and the number is the step, with 0 for an empty
    // column. Columns are 1.1 apart around the middle, x = (column - 2) * 1.1: step 1 fills column
    // 2 at 0, step 2 fills columns 1 and 4 at -1.1 and 2.2.
    OnlyBoxRows(boxes, {{0, 2, 1, 0, 2}});
    Build();
    holder->StartBattle();
    Frames(1);  // the wave is generated in the frame after the start
    ASSERT_EQ(holder->children.size(), 1u);
    EXPECT_NEAR(X(holder->children[0]), 0, 1e-4f);
    EXPECT_NEAR(holder->children[0]->GetTransform().LocalPosition().y, holder->yPos, 0.05f);

    // Together with the first frame this stays just under 2.5 s, so nothing new may appear. The
    // next 0.2 s cross the limit.
    Seconds(2.4f);
    EXPECT_EQ(holder->children.size(), 1u);
    Seconds(0.2f);
    ASSERT_EQ(holder->children.size(), 3u);
    EXPECT_NEAR(X(holder->children[1]), -1.1f, 1e-4f);
    EXPECT_NEAR(X(holder->children[2]), 2.2f, 1e-4f);
    EXPECT_TRUE(holder->wave.empty());  // the row is done after its last step
}

TEST_F(BattleTest, RowsAreSpawnedFromTheLastDrawnToTheFirst) {
    OnlyBoxRows(boxes, {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 0, 1, 0, 0}});
    // Rows weigh 1 here and drawing goes on until the weights reach this length, so the wave has
    // six rows.
    waves[0].SetPatternlength(6);
    Build();
    holder->StartBattle();
    Frames(1);
    // The row drawn last has spawned (and is done); the rest follow from the back.
    std::vector<const BoxSheetData*> rest = holder->wave;
    ASSERT_FALSE(rest.empty());
    ASSERT_EQ(holder->children.size(), 1u);
    // rest is a copy, because the holder takes rows off wave while the loop runs. These rows have
    // a single step, so one goes every 2.5 s: with five left, i = 0 expects rest[4] and leaves
    // four.
    for (size_t i = 0; i < rest.size(); ++i) {
        Seconds(2.5f);
        const BoxSheetData* row = rest[rest.size() - 1 - i];
        float x = row->Pattern()[0] == 1 ? -2.2f : (row->Pattern()[4] == 1 ? 2.2f : 0.0f);
        ASSERT_EQ(holder->children.size(), i + 2);
        EXPECT_NEAR(X(holder->children[i + 1]), x, 1e-4f) << i;
        EXPECT_EQ(holder->wave.size(), rest.size() - 1 - i);
    }
}

TEST_F(BattleTest, BoxRowDrawNeverTakesTheLastOfSeveralRows) {
    Build();
    holder->ResetWave();  // a single row is always drawn
    ASSERT_EQ(holder->wave.size(), 1u);
    // The wave holds pointers to the sheet's own rows, so identity can be compared instead of
    // contents.
    EXPECT_EQ(holder->wave[0], &boxes[0]);

    for (int i = 0; i < 3; ++i) {
        BoxSheetData row;
        row.SetPattern({1, 1, 1, 1, 1});
        row.SetWeight(2);
        boxes.Add(row);
    }
    // The great length forces a long run of draws, so a row that could be drawn would almost
    // surely turn up at least once.
    waves[0].SetPatternlength(400);
    holder->ResetWave();
    int32_t weight = 0;
    bool sawFirst = false;
    for (const BoxSheetData* row : holder->wave) {
        EXPECT_NE(row, &boxes[3]);
        sawFirst = sawFirst || row == &boxes[0];
        weight += row->Weight();
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_GE(weight, 400);
    // Without its last row the wave must fall short of the length. With rows of weight 2, a sum of
    // 398 takes one more row and stops at 400.
    EXPECT_LT(weight - holder->wave.back()->Weight(), 400);  // it stops once the length is met
}

TEST_F(BattleTest, KillingTheLastEnemyOfASpawnedWaveAdvancesAndSaves) {
    // Declared before the store so that it is destroyed after it; the store keeps its file inside
    // this folder.
    engine::testing::TempFolder folder;
    engine::SaveStore store(folder.Path() / "save.db");
    scene.Build(
        [&] { scene.CreateObject("SaveManager")->AddComponent<SaveManager>()->store = &store; });
    Build();
    holder->StartBattle();
    Frames(1);
    ASSERT_EQ(holder->children.size(), 1u);
    holder->children[0]->Die();
    EXPECT_EQ(currentWave.value, 1);
    // Between the clear and the next frame no wave is running, although the index has already
    // moved on.
    EXPECT_FALSE(holder->OnWave);
    EXPECT_EQ(store.Load<IntegerVariable>("currentWave", {}).value, 1);
    EXPECT_TRUE(store.HasKey("bossLevel"));
    EXPECT_EQ(sounds.Count("Audio/FX/waveClear"), 1);
    Frames(1);  // the next wave follows in the next frame
    EXPECT_TRUE(holder->OnWave);
    EXPECT_EQ(holder->children.size(), 1u);

    currentWave.value = 2;
    holder->WaveLose(true);  // a loss saves the index it fell back to
    EXPECT_EQ(store.Load<IntegerVariable>("currentWave", {}).value, 1);
}

TEST_F(BattleTest, ClearingTheLastWaveRepeatsIt) {
    // Index 5 is the last wave, so there is no sixth to move to: the clear leaves the index alone
    // and the same wave starts again.
    currentWave.value = 5;
    Build();
    holder->StartBattle();
    EXPECT_EQ(holder->waveText->Text(), EnemyHolder::kLastWaveKey);  // no text sheet here
    Frames(1);
    holder->children[0]->Die();
    EXPECT_EQ(currentWave.value, 5);
    EXPECT_EQ(holder->waveText->Text(), EnemyHolder::kLastWaveKey);  // no text sheet here
    Frames(1);
    EXPECT_TRUE(holder->OnWave);
}

TEST_F(BattleTest, LossFallsBackOneWaveButNeverBelowZeroNorOntoABossWave) {
    struct Case {
        int32_t wave;
        bool reallyLose;
        int32_t after;
    };
    // The boss fights at wave index 3.
    for (Case c : {Case{0, true, 0}, Case{2, true, 1}, Case{4, true, 4}, Case{2, false, 2},
                   Case{4, false, 4}}) {
        currentWave.value = c.wave;
        // Only the first case builds; the later ones reuse the same holder, so each also checks
        // that a battle can start after a loss.
        if (!holder) Build();
        holder->StartBattle();
        Frames(1);
        holder->WaveLose(c.reallyLose);
        EXPECT_EQ(currentWave.value, c.after) << c.wave << " " << c.reallyLose;
        EXPECT_FALSE(holder->IsAlive);
        // Lets the fades of the lost wave finish before the next case starts a battle.
        Seconds(2.1f);
        EXPECT_TRUE(holder->children.empty());
    }
}

TEST_F(BattleTest, LossRemovesEveryEnemySilentlyAndStopsSpawning) {
    OnlyBoxRows(boxes, {{1, 2, 3, 4, 5}});
    Build();
    holder->StartBattle();
    Seconds(2.6f);
    // One enemy per step: after 2.6 s steps 1 and 2 have spawned and three are still waiting, so
    // the loss comes in the middle of a row.
    ASSERT_EQ(holder->children.size(), 2u);
    // Copied because the loss empties children, while the test still has to follow the fading
    // enemies.
    std::vector<EnemyController*> fading = holder->children;
    holder->WaveLose(true);
    EXPECT_TRUE(holder->children.empty());
    EXPECT_FALSE(holder->IsSpawning());
    EXPECT_TRUE(effects.Of("coin").empty());
    // Twice the spawn interval, long enough for a step that was not cancelled to show up.
    Seconds(5);
    for (EnemyController* e : fading) EXPECT_FALSE(e->GetObject().ActiveSelf());
    EXPECT_TRUE(holder->children.empty());
    EXPECT_TRUE(effects.rain);
    // A late death after the loss changes nothing.
    holder->WaveClear();
    // The lost wave was 0 and stays 0; a clear that still counted would have raised it to 1.
    EXPECT_EQ(currentWave.value, 0);
}

TEST_F(BattleTest, EnemyReachingTheKillerLineLosesTheWave) {
    currentWave.value = 2;
    Build();
    scene.Build([&] {
        engine::Object* line = scene.CreateObject("Killer");
        line->SetTag(EnemyController::kKillerTag);
        // The line lies 1.2 below the spawn height, which is known only after Build. Its width of
        // 8 covers the columns from -2.2 to 2.2.
        line->GetTransform().SetPosition({0, holder->yPos - 1.2f});
        line->AddComponent<engine::BoxCollider>(engine::Vec2{8, 0.2f});
    });
    holder->StartBattle();
    Seconds(5);
    EXPECT_FALSE(holder->IsAlive);
    EXPECT_EQ(currentWave.value, 1);
}

TEST_F(BattleTest, DueTimersTurnOneSpawnEachIntoTheirKind) {
    clock.currentTime = 1000;
    Build();
    // bomb due, pixel due, present not unlocked yet, fast not due, and a fifth kind that is due
    holder->timers = {
        {0, 0, 0, 100}, {0, 0, 0, 100}, {50, 0, 0, 100}, {0, 0, 5000, 100}, {0, 0, 0, 100}};
    auto kindOf = [](PrefabPool* pool) {
        return pool->GetObject()->GetComponent<EnemyController>()->monsterKey;
    };
    // The search goes from the last timer down and stops at the first kind it can give. Timer 4 is
    // due but yields no kind, 3 is not due and 2 is locked, so timer 1 gives the pixel and the
    // bomb waits for the next call.
    EXPECT_EQ(kindOf(holder->ToGen()), EnemyController::kPixelKind);
    // Due at 1000 with an interval of 100, so the next time is 1100.
    EXPECT_EQ(holder->timers[4].nextGen, 1100);  // re-armed on the way
    EXPECT_EQ(holder->timers[1].nextGen, 1100);
    EXPECT_EQ(kindOf(holder->ToGen()), EnemyController::kBombKind);
    EXPECT_EQ(kindOf(holder->ToGen()), 0);
    // Just past 1100, when the pixel and the bomb are both due again; the pixel comes first as
    // before.
    clock.currentTime = 1101;
    EXPECT_EQ(kindOf(holder->ToGen()), EnemyController::kPixelKind);
}

TEST_F(BattleTest, ARowThatSpawnsNothingDoesNotKeepTheWaveFromBeingWon) {
    OnlyBoxRows(boxes, {{0, 0, 0, 0, 0}});
    Build();
    holder->StartBattle();
    Frames(1);
    EXPECT_TRUE(holder->wave.empty());
    // With no enemy there is no death to end the wave, so the spawning itself has to notice that
    // nothing is left.
    EXPECT_EQ(currentWave.value, 1);
}

TEST_F(BattleTest, CoinValueIsOneEnemysHpOverItsCoins) {
    waves[5].SetHP("3000");
    currentWave.value = 5;
    Build();
    // Wave 5 pays 5 + 5 = 10 coins, so with 3000 HP each coin is worth 300.
    EXPECT_EQ(holder->particleCount, 10);
    EXPECT_EQ(valuePerCoin.Value(), BigInteger(300));
}

}  // namespace
}  // namespace pixling::testing

namespace pixling::testing {
namespace {

// A component that is also an info panel, which lets the holder find it under the canvas. It only
// counts its refreshes.
class CountingPanel final : public engine::Component, public InfoPanel {
public:
    int refreshed = 0;
    void RefreshInfo() override { ++refreshed; }
};

TEST_F(BattleTest, WaveEndsRefreshTheActivePanels) {
    CountingPanel *shown = nullptr, *hidden = nullptr;
    engine::Object* canvas = nullptr;
    scene.Build([&] {
        canvas = scene.CreateObject("MainCanvas");
        shown = scene.CreateObject("Shown", canvas)->AddComponent<CountingPanel>();
        hidden = scene.CreateObject("Hidden", canvas)->AddComponent<CountingPanel>();
    });
    hidden->GetObject().SetActive(false);
    // Clearing wave 1 leads to wave 2, still short of the boss at index 3.
    currentWave.value = 1;
    Build();
    holder->mainCanvas = canvas;
    holder->StartBattle();
    Frames(1);
    holder->children[0]->Die();  // cleared
    Frames(1);
    holder->WaveLose(true);  // lost
    // One refresh for the clear and one for the loss; the inactive panel gets neither.
    EXPECT_EQ(shown->refreshed, 2);
    EXPECT_EQ(hidden->refreshed, 0);
}

}  // namespace
}  // namespace pixling::testing

namespace pixling::testing {
namespace {

TEST_F(BattleTest, EnemiesAreReusedAcrossManyWavesAndLosses) {
    Build();
    for (int round = 0; round < 60; ++round) {
        currentWave.value = round % 3;  // stays clear of the boss wave
        holder->StartBattle();
        Frames(1);
        if (round % 2 == 0) {
            // Loops over a copy, because Die takes the enemy out of children.
            for (EnemyController* e : std::vector<EnemyController*>(holder->children)) e->Die();
            // Called before another frame runs, so the wave that would follow the clear has not
            // been generated yet.
            holder->WaveLose(false);
        } else {
            holder->WaveLose(true);
        }
        Seconds(2.1f);  // fades end, the retry button is back
    }
    // Sixty rounds with a spawn in each must not grow the pool beyond two objects; enemies that
    // were not given back would make it grow round by round.
    EXPECT_LE(holder->BoxPool()->Pool().size(), 2u);
}

}  // namespace
}  // namespace pixling::testing
