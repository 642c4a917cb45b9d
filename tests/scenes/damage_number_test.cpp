// Damage numbers over the enemies stay readable: a critical hit is told apart by its colour and
// a little size, not by a text that covers the field, and hits in quick succession do not print
// their numbers on top of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/character_controller.h"
#include "battle/character_striker.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_holder.h"
#include "economy/gain_text.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "platform/core/object.h"
#include "platform/ui/label.h"
#include "platform/video/camera.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

// The tallest line box (the glyphs with their ascent and descent) a critical number may take on
// the 1280-pixel-high screen; a plain number's is about 88.
constexpr float kMostCritPixels = 112;

class DamageNumberTest : public ::testing::Test {
protected:
    testing::ScratchSave save{"damage-numbers"};
    testing::GameScene game{save};

    // A wave under way, with one enemy that no hit of the test kills.
    EnemyController* Enemy() {
        game.Seconds(1);
        EXPECT_TRUE(game.TapOn("StartBattle"));
        auto* holder = game.Find<EnemyHolder>();
        for (int i = 0; i < 60 * 10 && holder->children.empty(); ++i) game.Frames(1);
        if (holder->children.empty()) return nullptr;
        EnemyController* enemy = holder->children.front();
        enemy->ResetInfo(BigInteger("1000000000000"));
        return enemy;
    }
    void AlwaysCritical(bool on) {
        AbilitySheetData* rate = game.Find<CharacterController>()->CriticalRate();
        ASSERT_NE(rate, nullptr);
        rate->SetBasevalue(on ? "100" : "0");
        rate->SetInterval(0);
    }
    // The texts shown by `pool` that are still fading, in the order they were shown.
    static std::vector<GainText*> Shown(PrefabPool& pool) {
        std::vector<GainText*> shown;
        for (engine::Object* o : pool.Pool()) {
            auto* text = o->GetComponent<GainText>();
            if (o->ActiveInHierarchy() && text && text->IsFading()) shown.push_back(text);
        }
        return shown;
    }
    float ScreenHeight(const engine::Rect& world) {
        const engine::Camera* camera = engine::Camera::Main(game.Scene());
        return camera->WorldToScreen({world.x, world.YMax()}).y -
               camera->WorldToScreen({world.x, world.y}).y;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    }
};

TEST_F(DamageNumberTest, ACriticalHitShowsABoundedGoldNumber) {
    EnemyController* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    auto* striker = game.Find<CharacterStriker>();
    auto* pc = game.Find<ParticleController>();
    const engine::Vec2 at = enemy->GetTransform().Position();

    AlwaysCritical(false);
    enemy->Hit(*striker, at);
    game.Frames(1);
    ASSERT_EQ(Shown(*pc->DmgPool).size(), 1u);
    GainText* plain = Shown(*pc->DmgPool).front();

    AlwaysCritical(true);
    enemy->Hit(*striker, at + engine::Vec2{3, 0});
    game.Frames(1);
    ASSERT_EQ(Shown(*pc->CritDmgPool).size(), 1u);
    GainText* crit = Shown(*pc->CritDmgPool).front();

    const float plainHeight = ScreenHeight(plain->TextBox());
    const float critHeight = ScreenHeight(crit->TextBox());
    EXPECT_GT(critHeight, plainHeight) << "a critical hit stands out";
    EXPECT_LE(critHeight, kMostCritPixels);
    EXPECT_LE(critHeight, plainHeight * 1.3f);
    EXPECT_NE(crit->tmp->color, plain->tmp->color) << "told apart by its colour";
    EXPECT_EQ(crit->tmp->Text().back(), '!');
}

TEST_F(DamageNumberTest, QuickHitsOnOneSpotDoNotStack) {
    EnemyController* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    auto* striker = game.Find<CharacterStriker>();
    auto* pc = game.Find<ParticleController>();
    const engine::Vec2 at = enemy->GetTransform().Position();
    for (bool critical : {false, true}) {
        SCOPED_TRACE(critical ? "critical" : "plain");
        AlwaysCritical(critical);
        for (int hit = 0; hit < 3; ++hit) {
            enemy->Hit(*striker, at);
            game.Frames(2);
        }
    }
    std::vector<GainText*> shown = Shown(*pc->DmgPool);
    for (GainText* t : Shown(*pc->CritDmgPool)) shown.push_back(t);
    ASSERT_EQ(shown.size(), 6u);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(Overlap(shown[i]->TextBox(), shown[j]->TextBox()))
                << "numbers " << i << " and " << j << " cover each other";
        }
    }
}

}  // namespace
}  // namespace pixling
