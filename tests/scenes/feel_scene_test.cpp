// The moments a player should notice, as the main scene shows them: the name of a new form after
// an evolution, the warning, clock and end banner of a boss fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/boss_controller.h"
#include "battle/boss_sheet.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "numbers/ability_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/label.h"
#include "platform/video/camera.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "scenes/game_scene.h"
#include "scenes/main/feel_effects.h"

namespace pixling {
namespace {

// The label of the named object, or null while it is hidden.
engine::Label* Shown(testing::GameScene& game, const char* name) {
    engine::Object* o = game.Scene().Find(name);
    if (!o || !o->ActiveInHierarchy()) return nullptr;
    if (auto* banner = o->GetComponent<ScreenBanner>()) return banner->label;
    return o->GetComponent<engine::Label>();
}

// The clip sounds on the effect channel, through the sound manager.
bool Sounding(testing::GameScene& game, const char* clip) {
    return SoundManager::instance->effect->IsPlaying(
        engine::FindClip(game.Scene().GetContent(), clip));
}

// A player playing in Korean evolves: the new form's Korean name is shown over the field with a
// burst of particles, and is gone a few seconds later.
TEST(FeelSceneTest, AnEvolutionRevealsTheNewFormsName) {
    testing::ScratchSave save("reveal");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    TextManager::instance->LanguageChange(kKorean);
    game.Frames(2);
    EXPECT_EQ(Shown(game, "EvolutionReveal"), nullptr) << "a reveal before any evolution";

    const int32_t before = pc->CData->Id();
    const size_t burstBefore = pc->bossPS->AliveCount();
    pc->Pixel->SetValue(pc->Needed());
    game.Frames(ParticleController::kCadenceFrames + 1);
    ASSERT_EQ(pc->CData->Id(), before + 1) << "no evolution";

    engine::Label* reveal = Shown(game, "EvolutionReveal");
    ASSERT_NE(reveal, nullptr) << "the evolution showed no reveal";
    const std::string key = "MonTitle" + std::to_string(pc->CData->Id());
    EXPECT_EQ(reveal->Text(), TextManager::instance->GetText(key));
    EXPECT_NE(reveal->Text(), TextManager::instance->GetTextIn(kEnglish, key));
    EXPECT_GT(pc->bossPS->AliveCount(), burstBefore) << "no particle burst";
    auto* ring = game.Scene().Find("EvolutionBurst")->GetComponent<engine::ParticleEmitter>();
    EXPECT_GT(ring->AliveCount(), 20u) << "no ring of pixels";
    EXPECT_TRUE(Sounding(game, "Audio/FX/evolve")) << "the reveal is silent";
    game.Seconds(0.5f);
    EXPECT_GT(reveal->color.a, 0.9f) << "the name is not readable after half a second";

    game.Seconds(2);
    EXPECT_EQ(Shown(game, "EvolutionReveal"), nullptr) << "the reveal stayed";
}

// A boss wave: a warning when the boss comes, its seconds over the time bar counting down, and
// at its end a banner that says how it went; each banner goes away again.
TEST(FeelSceneTest, ABossFightIsAnnouncedTimedAndConcluded) {
    struct Case {
        const char* name;
        bool beaten;  // else its time runs out
        const char* endKey;
        const char* endSound;
    };
    for (const Case& c : {Case{"won", true, "BossDefeated", "Audio/FX/bossWin"},
                          Case{"timed out", false, "BossTimeOut", "Audio/FX/bossFail"}}) {
        SCOPED_TRACE(c.name);
        testing::ScratchSave save("bossfeel");
        testing::GameScene game(save);
        game.Seconds(1);
        auto* holder = game.Find<EnemyHolder>();
        ASSERT_NE(holder, nullptr);
        holder->bossLevel->value = 0;
        holder->currentWave->value = 9;  // the first boss
        ASSERT_TRUE(game.TapOn("StartBattle"));
        ASSERT_TRUE(holder->IsBoss());
        game.Frames(2);

        engine::Label* banner = Shown(game, "BossBanner");
        ASSERT_NE(banner, nullptr) << "no warning";
        EXPECT_EQ(banner->Text(), TextManager::instance->GetText("BossWarning"));
        EXPECT_TRUE(Sounding(game, "Audio/FX/bossEnter")) << "the warning is silent";
        auto* boss = game.Find<BossController>();
        ASSERT_NE(boss, nullptr);
        engine::Label* clock = Shown(game, "BossSeconds");
        ASSERT_NE(clock, nullptr) << "the time bar has no seconds";
        const int limit = static_cast<int>(boss->Row().Time());
        EXPECT_EQ(clock->Text(), std::to_string(limit) + "s");
        game.Seconds(3);
        EXPECT_EQ(Shown(game, "BossBanner"), nullptr) << "the warning stayed";
        EXPECT_EQ(clock->Text(), std::to_string(limit - 3) + "s");

        if (c.beaten) {
            // A player with enough attack for the first boss, shooting at it.
            auto* abilities =
                game.Scene().GetContent().Get<AbilitySheet>(AbilitySheetData::kSheetPath);
            AbilitySheetData* atk = abilities->FindWithType(AbilityType::ATK);
            atk->SetLevel(atk->Maxlevel() / 2);
            atk->SetToDirty();
            auto* skills = game.Scene().GetContent().Get<SkillSheet>(SkillSheetData::kSheetPath);
            for (int shot = 0; shot < 15 && boss->isAlive; ++shot) {
                skills->FindWithType(AbilityType::FullPower)->Start(holder->t->CurrentTime());
                game.Drag({360, 500}, {360, 300});
                for (int frame = 0; frame < 120 && boss->isAlive; ++frame) game.Frames(1);
            }
            ASSERT_FALSE(boss->isAlive) << "the boss was not beaten";
        } else {
            boss->timer = 0.5f;
            game.Seconds(1);
            ASSERT_FALSE(boss->isAlive) << "the boss did not time out";
        }
        game.Frames(1);
        banner = Shown(game, "BossBanner");
        ASSERT_NE(banner, nullptr) << "no end banner";
        EXPECT_EQ(banner->Text(), TextManager::instance->GetText(c.endKey));
        EXPECT_TRUE(Sounding(game, c.endSound)) << "the end banner is silent";
        EXPECT_EQ(Shown(game, "BossSeconds"), nullptr) << "the clock outlived its boss";
        game.Seconds(3);
        EXPECT_EQ(Shown(game, "BossBanner"), nullptr) << "the end banner stayed";
    }
}

// The boss comes in from the top, past the wave's caption: its seconds never cover the caption.
TEST(FeelSceneTest, TheBossSecondsNeverCoverTheWaveCaption) {
    testing::ScratchSave save("bossclock");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* holder = game.Find<EnemyHolder>();
    holder->bossLevel->value = 0;
    holder->currentWave->value = 9;
    ASSERT_TRUE(game.TapOn("StartBattle"));
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    int seen = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.Frames(1);
        engine::Label* clock = Shown(game, "BossSeconds");
        if (!clock || holder->waveText->Text().empty()) continue;
        ++seen;
        const engine::Rect caption = DrawnTextRect(*holder->waveText);
        const engine::Rect seconds = DrawnTextRect(*clock);
        const float secondsTop = camera->WorldToScreen({0, seconds.YMax()}).y;
        ASSERT_LT(secondsTop, caption.y) << "frame " << frame << ": the seconds cover the caption";
        ASSERT_LT(camera->WorldToScreen({0, seconds.y}).y, 1280 - 96) << "under the top bar";
    }
    EXPECT_GT(seen, 60 * 7) << "the seconds and the caption were not both shown";
}

}  // namespace
}  // namespace pixling

namespace pixling {
namespace {

// Pixels gained swell the counter's icon for a moment; it settles back to its size.
TEST(FeelSceneTest, TheCounterIconBumpsAtAGain) {
    testing::ScratchSave save("bump");
    testing::GameScene game(save);
    game.Seconds(1);
    ParticleController* pc = ParticleController::instance;
    ASSERT_NE(pc, nullptr);
    engine::Transform& icon = pc->pixelIcon->GetTransform();
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1);

    pc->Pixel->SetValue(pc->Pixel->Value() + BigInteger(3));
    float largest = 1;
    for (int frame = 0; frame < 10; ++frame) {
        game.Frames(1);
        largest = std::max(largest, icon.LocalScale().x);
    }
    EXPECT_GT(largest, 1.2f) << "no bump";
    game.Seconds(1);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1) << "the icon did not settle";
}

}  // namespace
}  // namespace pixling
