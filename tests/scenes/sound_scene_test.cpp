// What a player hears in the main scene: the theme music of the character's line, the hit
// sounds on both effect channels, the aura loop. The null audio backend keeps the voices.

#include <gtest/gtest.h>

#include "battle/character_controller.h"
#include "battle/enemy_holder.h"
#include "economy/character_data.h"
#include "economy/particle_controller.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/video/animator.h"
#include "platform/video/sprite_renderer.h"
#include "presentation/sound_manager.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

const engine::AudioClip* Clip(testing::GameScene& game, const std::string& path) {
    return engine::FindClip(game.Scene().GetContent(), path);
}

// The music of the first line plays from the start; once the creature reaches the next line
// (its fifth form) and has changed shape, the next line's music plays instead.
TEST(SoundSceneTest, TheMusicFollowsTheCharactersLine) {
    testing::ScratchSave save("music");
    testing::GameScene game(save);
    game.Seconds(1);
    SoundManager* sound = SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->bgm, nullptr);
    EXPECT_TRUE(sound->bgm->IsPlaying(Clip(game, "Audio/BGM/1")));
    EXPECT_GT(sound->BgmVolume(), 0);

    ParticleController* pc = ParticleController::instance;
    for (int frame = 0; frame < 60 * 30 && pc->CData->VisualId() < 4; ++frame) {
        if (pc->Pixel->Value() < pc->Needed()) pc->Pixel->SetValue(pc->Needed());
        game.Frames(1);
    }
    ASSERT_EQ(pc->CData->VisualId(), 4);
    // The new line brings a relic; its popup holds the game until the player closes it.
    game.Seconds(1);
    while (game.TapOn("OK")) game.Seconds(0.5f);
    game.Seconds(3);  // the shape change ends
    EXPECT_TRUE(sound->bgm->IsPlaying(Clip(game, "Audio/BGM/2")));
    EXPECT_FALSE(sound->bgm->IsPlaying(Clip(game, "Audio/BGM/1")));
}

// Shots into the enemies: a hit sounds on the second channel, a break on the first.
TEST(SoundSceneTest, HitsSoundOnBothEffectChannels) {
    testing::ScratchSave save("hits");
    testing::GameScene game(save);
    game.Seconds(1);
    SoundManager* sound = SoundManager::instance;
    ASSERT_TRUE(game.TapOn("StartBattle"));
    EXPECT_TRUE(sound->effect->IsPlaying(Clip(game, "Audio/FX/fightEnter")));
    bool smallHit = false, bigHit = false;
    for (int frame = 0; frame < 60 * 60 && !(smallHit && bigHit); ++frame) {
        // A shot upward now and then, into the enemies.
        if (frame % 120 == 60) game.Drag({360, 500}, {360, 300});
        game.Frames(1);
        smallHit = smallHit || sound->effect2->IsPlaying(Clip(game, "Audio/FX/smallHit"));
        bigHit = bigHit || sound->effect->IsPlaying(Clip(game, "Audio/FX/bigHit"));
    }
    EXPECT_TRUE(smallHit);
    EXPECT_TRUE(bigHit);
}

// Full power shows the aura with its own frames and plays its loop, and both end with it.
TEST(SoundSceneTest, TheAuraLoopsWhileFullPowerLasts) {
    testing::ScratchSave save("aura");
    testing::GameScene game(save);
    game.Seconds(1);
    SoundManager* sound = SoundManager::instance;
    auto* character = game.Find<CharacterController>();
    ASSERT_NE(character, nullptr);
    auto* skills = game.Scene().GetContent().Get<SkillSheet>(SkillSheetData::kSheetPath);
    SkillSheetData* fullPower = skills->FindWithType(AbilityType::FullPower);
    ASSERT_NE(fullPower, nullptr);
    ASSERT_FALSE(sound->aura->IsPlaying());

    // As its skill button does.
    fullPower->Start(game.Find<EnemyHolder>()->t->CurrentTime());
    game.Frames(5);
    ASSERT_TRUE(character->IsFullPower());
    EXPECT_TRUE(sound->aura->IsPlaying(Clip(game, "Audio/FX/aura")));
    auto* auraAnimator = character->aura->GetObject().GetComponent<engine::Animator>();
    ASSERT_NE(auraAnimator, nullptr);
    EXPECT_EQ(auraAnimator->Controller(),
              engine::FindAnimationSet(game.Scene().GetContent(), "AnimatorController/Aura"));

    fullPower->SetIson(false);
    game.Frames(5);
    EXPECT_FALSE(character->IsFullPower());
    EXPECT_FALSE(sound->aura->IsPlaying());
}

}  // namespace
}  // namespace pixling
