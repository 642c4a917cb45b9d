#include "battle/sized_bar.h"
#include "battle_fixture.h"
#include "platform/services/analytics.h"
#include "platform/video/sprite_renderer.h"

#include <utility>

namespace pixling::testing {
namespace {

class BossTest : public BattleTest {
protected:
    // Starts a battle at the boss wave (index 3) and returns the boss it brings.
    BossController* Fight() {
        currentWave.value = 3;
        Build();
        holder->StartBattle();
        Frames(1);
        EXPECT_EQ(holder->children.size(), 1u);
        return dynamic_cast<BossController*>(holder->children.at(0));
    }
};

TEST_F(BossTest, HpIsTheWaveHpTimesTheRowMultiplier) {
    BossController* boss = Fight();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->MaxHp(), BigInteger(3000));
    EXPECT_EQ(boss->ParticleCount, 50);
    EXPECT_TRUE(character->changing);
}

TEST_F(BossTest, TimeBarStartsJustUnderFullAndTheFightTimesOut) {
    BossController* boss = Fight();
    Frames(1);  // the boss's own first frame
    float width = boss->fillBar->Size().x;
    EXPECT_LT(width, 2.58f);
    EXPECT_GT(width, 2.5f);
    Seconds(9.7f);
    EXPECT_TRUE(holder->IsAlive);
    Seconds(0.4f);
    EXPECT_FALSE(holder->IsAlive);
    EXPECT_FALSE(boss->isAlive);
    EXPECT_EQ(sounds.Count("Audio/FX/bossFail"), 1);
    EXPECT_EQ(sounds.Count("Audio/FX/waveLose"), 0);  // a lost boss wave has its own sound
    EXPECT_EQ(currentWave.value, 2);
    Seconds(1.2f);
    EXPECT_FALSE(boss->GetObject().ActiveSelf());
    EXPECT_FALSE(character->changing);
    EXPECT_EQ(bossLevel.value, 0);
}

// The time bar sits centred over the boss, so at the boss's fighting size (twice normal, top
// centre) the full bar stays inside the 6.75 units wide field.
// Left and right world edges of what a bar draws, whatever its picture's pivot.
std::pair<float, float> DrawnEdges(SizedBar& bar) {
    auto* sr = bar.GetObject().GetComponent<engine::SpriteRenderer>();
    const engine::Rect local = sr ? sr->LocalBounds() : engine::Rect{-0.5f, -0.5f, 1, 1};
    const engine::Affine world = bar.GetTransform().WorldMatrix();
    return {world.Apply({local.x, 0}).x, world.Apply({local.x + local.w, 0}).x};
}

TEST_F(BossTest, FullTimeBarIsCentredOverTheBossAndInsideTheField) {
    BossController* boss = Fight();
    Seconds(1.1f);  // past the grow-in
    const float scale = boss->GetTransform().LocalScale().x;
    ASSERT_FLOAT_EQ(scale, 2.0f);
    boss->fillBar->SetSize({BossController::kBarWidth, BossController::kBarHeight});
    auto [left, right] = DrawnEdges(*boss->fillBar);
    EXPECT_NEAR((left + right) / 2, boss->GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(right - left, BossController::kBarWidth * scale, 1e-4f);
    EXPECT_LE(right, 6.75f / 2);
    EXPECT_GE(left, -6.75f / 2);

    // Emptying keeps the left end in place.
    boss->fillBar->SetSize({BossController::kBarWidth / 2, BossController::kBarHeight});
    auto [halfLeft, halfRight] = DrawnEdges(*boss->fillBar);
    EXPECT_NEAR(halfLeft, left, 1e-4f);
    EXPECT_NEAR(halfRight - halfLeft, BossController::kBarWidth * scale / 2, 1e-4f);
}

TEST_F(BossTest, FullPowerDealsDoubleDamageShownAsCritical) {
    BossController* boss = Fight();
    character->damage = BigInteger(10);
    boss->Hit(*character, {0, 0});
    EXPECT_EQ(boss->GivenDamage(), BigInteger(10));
    character->fullPower = true;
    boss->Hit(*character, {0, 0});
    EXPECT_EQ(boss->GivenDamage(), BigInteger(30));
    ASSERT_EQ(effects.Of("crit").size(), 1u);
    EXPECT_EQ(effects.Of("crit")[0].text, "-20!");
    EXPECT_EQ(softFeeling.value, 0);  // the boss counts no hits
}

TEST_F(BossTest, BeatingTheBossPaysAndMovesToTheNextBossRow) {
    BossController* boss = Fight();
    character->damage = BigInteger(3000);
    boss->Hit(*character, {0, 0});
    boss->Hit(*character, {0, 0});  // a second touch in the same step pays nothing more
    EXPECT_EQ(bossLevel.value, 1);
    EXPECT_EQ(currentWave.value, 4);
    EXPECT_EQ(crystal.Value(), BigInteger(250));
    ASSERT_EQ(effects.Of("coin").size(), 1u);
    EXPECT_EQ(effects.Of("coin")[0].count, 50);
    EXPECT_EQ(effects.Of("boss").size(), 1u);
    EXPECT_FALSE(boss->GetObject().ActiveSelf());
    Seconds(1.1f);
    EXPECT_FALSE(character->changing);
    EXPECT_NEAR(character->GetTransform().LocalScale().x, 1 + effects.progress, 1e-4f);
}

TEST_F(BossTest, AnimationFollowsTheBossLevelAndStopsAtTheLastLine) {
    Build();
    engine::Object* made = holder->BossPool()->GetObject();
    auto* boss = made->GetComponent<BossController>();
    struct Case {
        int32_t level;
        const char* path;
        float blend;
    };
    for (Case c : {Case{0, "AnimatorController/Character0", 0.2f},
                   Case{4, "AnimatorController/Character1", 0.2f},
                   Case{6, "AnimatorController/Character1", 0.6f},
                   Case{40, "AnimatorController/Character8", 0.2f}}) {
        bossLevel.value = c.level;
        EXPECT_EQ(boss->AnimationPath(), c.path) << c.level;
        EXPECT_FLOAT_EQ(boss->AnimationBlend(), c.blend) << c.level;
    }
    // Beyond the boss list the last row is fought rather than reading past the sheet.
    EXPECT_EQ(&boss->Row(), &bosses[0]);
}

TEST_F(BossTest, RewardsByType) {
    Build();
    auto* boss = holder->BossPool()->GetObject()->GetComponent<BossController>();
    engine::Analytics::Shared().Clear();
    currentWave.value = 7;

    boss->GiveReward(BossReward::crystal, 250);
    EXPECT_EQ(crystal.Value(), BigInteger(250));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].title, "CrystalPopupTitle");
    EXPECT_EQ(rewards[0].image, "Icon/diamond");
    EXPECT_EQ(rewards[0].level, "+250");
    EXPECT_EQ(rewards[0].rank, 3);

    boss->GiveReward(BossReward::pet, 0);
    EXPECT_EQ(objects[0].Currentlevel(), 1);
    EXPECT_EQ(fullHouse.value, 1);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].title, "PetTitle0");
    EXPECT_EQ(rewards[1].image, "FieldObject/object1");
    EXPECT_EQ(rewards[1].level, "+1");
    EXPECT_EQ(rewards[1].info, "PetExpl0");

    objects[0].SetCurrentlevel(20);  // a pet at its highest level pays crystals instead
    boss->GiveReward(BossReward::pet, 0);
    EXPECT_EQ(objects[0].Currentlevel(), 20);
    EXPECT_EQ(crystal.Value(), BigInteger(4250));
    EXPECT_EQ(fullHouse.value, 1);

    boss->GiveReward(BossReward::relic, 3);  // grants nothing
    boss->GiveReward(BossReward::pet, 99);   // no such object: nothing, and no failure
    EXPECT_EQ(rewards.size(), 3u);
    EXPECT_EQ(crystal.Value(), BigInteger(4250));
    EXPECT_EQ(sounds.Count("Audio/FX/gainRelic"), 5);
    const auto& events = engine::Analytics::Shared().Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].name, engine::Analytics::kPostScore);
    EXPECT_EQ(events[0].Parameter(engine::Analytics::kParameterScore), "7");
}

TEST_F(BossTest, RetreatRemovesTheBossWithoutPayoutOrBossLevel) {
    BossController* boss = Fight();
    holder->WaveLose(false);
    EXPECT_FALSE(boss->isAlive);
    Seconds(1.1f);
    EXPECT_FALSE(boss->GetObject().ActiveSelf());
    EXPECT_EQ(currentWave.value, 3);
    EXPECT_EQ(bossLevel.value, 0);
    EXPECT_TRUE(effects.Of("coin").empty());
    EXPECT_FALSE(character->changing);
}

}  // namespace
}  // namespace pixling::testing
