/*
 * Puts enemies of several kinds through hits, deaths and shape changes, and reads the outcome from
 * the effects, sounds and counters the fixture records. Inputs such as currentWave, visualId or
 * the character's damage are plain values that a test sets first; the ones that enemies take up as
 * they spawn go before Build or Spawn. Spawn and SpawnFrom then yield an enemy, Hit, Die or a
 * report to the blast handler acts on it, and Frames or Seconds moves time on where something has
 * to fade, flash or recover. The pure rules, coins per wave and fruit per wave, are checked as
 * tables through static functions.
 */
#include "battle/bomb_particle.h"
#include "battle/enemy_fruit_controller.h"
#include "battle/sized_bar.h"
#include "battle_fixture.h"
#include "platform/particles/particle_reports.h"
#include "platform/video/animator.h"
#include "platform/video/material.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_gap.h"

namespace pixling::testing {
namespace {

TEST_F(BattleTest, HpBarShowsWholePercentsAndNeverLessThanOne) {
    Build();
    struct Case {
        const char* damage;
        float ratio;
    };
    // The ratio is cut down to whole percents: 1 damage of 1000 leaves 0.999, shown as 0.99. At
    // 995 damage the remaining 0.005 would be cut to nothing, so the floor of 0.01 applies, and it
    // still applies at 1000, where no health is left.
    for (Case c : {Case{"0", 1.0f}, Case{"1", 0.99f}, Case{"995", 0.01f}, Case{"999", 0.01f},
                   Case{"1000", 0.01f}}) {
        EnemyController* enemy = Spawn("1000");
        enemy->SetGivenDamage(BigInteger(c.damage));
        EXPECT_FLOAT_EQ(enemy->HpRatio(), c.ratio) << c.damage;
        EXPECT_NEAR(enemy->hpBar->Size().x, c.ratio * EnemyController::defaultBarSize.x, 1e-5f)
            << c.damage;
        EXPECT_FLOAT_EQ(enemy->hpBar->Size().y, 0.13f);
        // Taken off the field before the next case, so one enemy of this test is active at a time.
        enemy->GetObject().SetActive(false);
    }
}

// The first hit leaves 600 of 1000, so the bar stands at 0.6. The second exceeds those 600: the
// enemy dies and is deactivated, and the bar is not resized on the way.
TEST_F(BattleTest, OverkillLeavesTheBarWhereItWasAndKills) {
    Build();
    EnemyController* enemy = Spawn("1000");
    character->damage = BigInteger(400);
    enemy->Hit(*character, {0, 0});
    EXPECT_NEAR(enemy->hpBar->Size().x, 0.6f * EnemyController::defaultBarSize.x, 1e-5f);
    character->damage = BigInteger(5000);
    enemy->Hit(*character, {0, 0});
    EXPECT_NEAR(enemy->hpBar->Size().x, 0.6f * EnemyController::defaultBarSize.x, 1e-5f);
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_FALSE(enemy->GetObject().ActiveSelf());
}

// The payout is the wave index plus 5, capped at 30: index 24 gives 29, 25 reaches the cap, and 26
// and 399 stay on it.
TEST_F(BattleTest, CoinsPerEnemyFollowTheWaveIndex) {
    struct Case {
        int wave, coins;
    };
    for (Case c : {Case{0, 5}, Case{1, 6}, Case{24, 29}, Case{25, 30}, Case{26, 30}, Case{399, 30}})
        EXPECT_EQ(EnemyController::CoinsForWave(c.wave), c.coins) << c.wave;

    // Index 24 is the last one below the cap, so the box's 29 can be told from the 30 that the
    // pixel kind carries at the same wave.
    currentWave.value = 24;
    Build();
    EnemyController* box = Spawn();
    EXPECT_EQ(box->ParticleCount, 29);
    EnemyController* pixel = SpawnFrom(EnemyPrefabs::kPixel);
    EXPECT_EQ(pixel->ParticleCount, 30);

    box->Die();
    pixel->Die();
    ASSERT_EQ(effects.Of("coin").size(), 1u);  // the pixel kind pays with a pixel burst
    EXPECT_EQ(effects.Of("coin")[0].count, 29);
    EXPECT_EQ(effects.Of("pixel").size(), 1u);
    EXPECT_EQ(effects.Of("break").size(), 2u);
    // Both deaths count here, whichever kind of payout they made.
    EXPECT_EQ(sunnyDay.value, 2);
}

// The text kind is chosen by comparing the damage with the attack: 100 against 100 stays a plain
// "text", 1500 against 100 becomes "crit" with an exclamation mark. The text appears 0.2 above the
// hit point, and softFeeling goes up for both hits.
TEST_F(BattleTest, HitShowsTheDamageAndCountsCriticalOnlyAboveTheAttack) {
    Build();
    EnemyController* enemy = Spawn("1000");
    character->atk = BigInteger(100);
    character->damage = BigInteger(100);  // a critical roll of 100 % looks ordinary
    enemy->Hit(*character, {1, 2});
    character->damage = BigInteger(1500);
    enemy->Hit(*character, {1, 2});
    ASSERT_EQ(effects.Of("text").size(), 1u);
    EXPECT_EQ(effects.Of("text")[0].text, "-100");
    EXPECT_NEAR(effects.Of("text")[0].pos.y, 2.2f, 1e-5f);
    ASSERT_EQ(effects.Of("crit").size(), 1u);
    EXPECT_EQ(effects.Of("crit")[0].text, "-" + BigInteger(1500).ToShortString() + "!");
    EXPECT_EQ(softFeeling.value, 2);
}

// With full power on, one hit kills even at a million health. The damage text has to be the first
// effect emitted, ahead of the payout of the death.
TEST_F(BattleTest, FullPowerKillsWithOneTouchAfterTheText) {
    Build();
    EnemyController* enemy = Spawn("1000000");
    character->fullPower = true;
    enemy->Hit(*character, {0, 0});
    EXPECT_FALSE(enemy->isAlive);
    ASSERT_GE(effects.emitted.size(), 2u);
    EXPECT_EQ(effects.emitted.front().kind, "text");
    EXPECT_EQ(effects.Of("coin").size(), 1u);
}

// No time passes between the first two deaths, so the second one stays silent. After 0.2 s the gap
// is over and the third death sounds again.
TEST_F(BattleTest, EnemiesDyingTogetherMakeOneSetOfDeathSounds) {
    Build();
    Frames(30);  // the clock is well past the start
    EnemyController* a = Spawn();
    EnemyController* b = Spawn();
    EnemyController* c = Spawn();
    a->Die();
    b->Die();
    EXPECT_EQ(sounds.Count("Audio/FX/bigHit"), 1);
    EXPECT_EQ(sounds.Count("2:Audio/FX/smallHit"), 1);
    Seconds(0.2f);
    c->Die();
    EXPECT_EQ(sounds.Count("Audio/FX/bigHit"), 2);
}

TEST_F(BattleTest, DeathSoundsPlayInANewRunOfTheScene) {
    // The scene before this one ran its clock far on and stamped its last death sound there.
    engine::Scene earlier{content, wallClock};
    // The stamp belongs to a scene, not to the process. Were it shared, the new scene's clock
    // would stand far before 1e6, and its first death would count as too soon after the last one
    // and stay silent.
    LastSoundAt<EnemyController>::In(earlier) = 1e6;
    Build();
    Spawn()->Die();
    EXPECT_EQ(sounds.Count("Audio/FX/bigHit"), 1);
}

TEST_F(BattleTest, BombBlastKillsOrdinaryEnemiesWithPayoutButNeverTheBoss) {
    Build();
    EnemyController* enemy = Spawn("1000000");
    // The boss comes straight from its pool, so no boss wave has to be played to get one.
    engine::Object* bossObject = holder->BossPool()->GetObject();
    auto* boss = bossObject->GetComponent<BossController>();
    engine::Object* blast = nullptr;
    scene.Build([&] { blast = scene.CreateObject("Blast"); });
    auto* handler = blast->AddComponent<BombParticle>();

    engine::ParticleHitReport report;
    report.count = 1;
    report.other = &enemy->GetObject();
    // The same report goes in twice with only the object swapped, so the different outcome comes
    // from what was hit and not from the blast.
    handler->OnParticleHit(report);
    report.other = bossObject;
    handler->OnParticleHit(report);

    EXPECT_FALSE(enemy->isAlive);
    EXPECT_EQ(effects.Of("coin").size(), 1u);
    EXPECT_TRUE(boss->isAlive);
    EXPECT_TRUE(bossObject->ActiveSelf());
}

// The blast takes the place of the break effect; it is not added to it.
TEST_F(BattleTest, BombKindBlastsInsteadOfBreaking) {
    Build();
    SpawnFrom(EnemyPrefabs::kBomb)->Die();
    EXPECT_EQ(effects.Of("bomb").size(), 1u);
    EXPECT_TRUE(effects.Of("break").empty());
    EXPECT_EQ(sounds.Count("Audio/FX/bomb"), 1);
}

// Only a drawn relic depends on the wave: up to index 39 it turns into a crystal, from 40 on it
// stays. The haste and crystal rows pass through unchanged.
TEST_F(BattleTest, RelicFruitsComeOnlyFromWaveForty) {
    struct Case {
        int wave;
        FruitType drawn, dropped;
    };
    for (Case c : {Case{0, FruitType::relic, FruitType::crystal},
                   Case{39, FruitType::relic, FruitType::crystal},
                   Case{40, FruitType::relic, FruitType::relic},
                   Case{39, FruitType::haste, FruitType::haste},
                   Case{10, FruitType::crystal, FruitType::crystal}})
        EXPECT_EQ(EnemyFruitController::DroppedAt(c.wave, c.drawn), c.dropped) << c.wave;
}

// The break effect and the sunnyDay count stay as for other kinds; only the coins are left out.
TEST_F(BattleTest, PresentPaysNoCoins) {
    Build();
    SpawnFrom(EnemyPrefabs::kPresent)->Die();
    EXPECT_TRUE(effects.Of("coin").empty());
    EXPECT_EQ(effects.Of("break").size(), 1u);
    EXPECT_EQ(sunnyDay.value, 1);
}

// The enemy stops being alive at once but its object stays active while the bar fades, so the two
// flags differ for about a second. No effect, sound or count may come out of it.
TEST_F(BattleTest, FakeDieFadesTheBarWithoutPayoutThenParks) {
    Build();
    EnemyController* enemy = Spawn();
    enemy->FakeDie();
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_TRUE(enemy->GetObject().ActiveSelf());
    Seconds(1.1f);
    EXPECT_FALSE(enemy->GetObject().ActiveSelf());
    EXPECT_TRUE(effects.emitted.empty());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(sunnyDay.value, 0);
}

}  // namespace
}  // namespace pixling::testing

namespace pixling::testing {
namespace {

TEST_F(BattleTest, ShapeChangeFlashesASilhouetteForTwoSeconds) {
    Build();
    EnemyController* a = Spawn();
    EnemyController* b = Spawn();
    visualId = 6;  // the character evolved to stage 2
    holder->ChangeChildrenShape();
    for (EnemyController* e : {a, b}) EXPECT_TRUE(e->sr->GetMaterial().GetShader()->silhouette);
    // Just past the two seconds, when the plain shader is back and the blend has moved on to the
    // new stage.
    Seconds(2.1f);
    for (EnemyController* e : {a, b}) {
        EXPECT_FALSE(e->sr->GetMaterial().GetShader()->silhouette);
        EXPECT_FLOAT_EQ(e->anim->GetFloat("Blend"), 0.4f);
    }
    // A new life after dying mid-flash starts on the plain shader.
    holder->ChangeChildrenShape();
    // Dying cuts the flash short, and the pool hands the same object out again. Spawning must
    // therefore reset the shader itself, or the next enemy would start as a silhouette.
    a->Die();
    EnemyController* again = Spawn();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->sr->GetMaterial().GetShader()->silhouette);
}

TEST_F(BattleTest, EnemiesFollowTheCharactersStageAndWearItsHurtFace) {
    visualId = 7;
    Build();
    EnemyController* enemy = Spawn();
    EXPECT_FLOAT_EQ(enemy->anim->GetFloat("Blend"), 0.6f);
    // The animator is switched off during the hurt face, as it would otherwise put its own sprite
    // back. Each key has four faces in hitFaces, and offset 3 goes with the stage whose blend is
    // 0.6.
    enemy->Hit(*character, {0, 0});
    EXPECT_FALSE(enemy->anim->Enabled());
    EXPECT_EQ(enemy->sr->GetSprite(),
              engine::FindSprite(content, enemy->hitFaces[enemy->currentKey * 4 + 3]));
    Seconds(0.3f);
    EXPECT_TRUE(enemy->anim->Enabled());
    EXPECT_NEAR(enemy->sr->GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(BattleTest, ShadowCopiesItsOwnersSpriteAndMirroring) {
    Build();
    EnemyController* enemy = Spawn();
    Frames(2);
    engine::Object* shadow = enemy->sr->GetObject().FindChild("Shadow");
    ASSERT_NE(shadow, nullptr);
    auto* sprite = shadow->GetComponent<engine::SpriteRenderer>();
    // Changed on the owner only; the frames that follow give the shadow time to copy it.
    enemy->sr->flipX = true;
    Frames(3);
    EXPECT_EQ(sprite->GetSprite(), enemy->sr->GetSprite());
    EXPECT_NE(sprite->GetSprite(), nullptr);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_TRUE(sprite->GetMaterial().GetShader()->silhouette);
    EXPECT_NEAR(shadow->GetTransform().LocalPosition().y, -0.1f, 1e-5f);
}

}  // namespace
}  // namespace pixling::testing
