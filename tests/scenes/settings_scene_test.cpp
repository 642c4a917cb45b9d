// The player's settings survive a restart of the game: language and volumes.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

std::string FightButtonText(testing::GameScene& game) {
    engine::Object* button = game.Scene().Find("StartBattle");
    return button ? button->GetComponentInChildren<engine::Label>()->Text() : "";
}

// Korean chosen and both volumes lowered in one run; the next run on the same save starts in
// Korean at those volumes.
TEST(SettingsSceneTest, LanguageAndVolumesAreRestoredAfterARestart) {
    testing::ScratchSave save("settings");
    std::string english;
    {
        testing::GameScene game(save);
        game.Seconds(1);
        english = FightButtonText(game);
        ASSERT_NE(TextManager::instance, nullptr);
        EXPECT_EQ(TextManager::instance->languageKey, kEnglish);
        // What the language button and the two sliders of the settings screen do.
        TextManager::instance->LanguageChange(kKorean);
        SoundManager::instance->OnBGMVolumeChanged(0.5f);
        SoundManager::instance->OnEffectVolumeChanged(0.25f);
        game.Frames(2);
        EXPECT_NE(FightButtonText(game), english);
    }
    {
        testing::GameScene game(save);
        game.Seconds(1);
        EXPECT_EQ(TextManager::instance->languageKey, kKorean);
        EXPECT_NE(FightButtonText(game), english);
        EXPECT_NE(FightButtonText(game).find("전투"), std::string::npos) << FightButtonText(game);
        EXPECT_FLOAT_EQ(SoundManager::instance->BgmVolume(), 0.5f * SoundManager::kMusicShare);
        EXPECT_FLOAT_EQ(SoundManager::instance->EffectVolume(), 0.25f);
    }
}

// The wave caption is read from the text sheet in the player's language, and follows a change
// of language while it is shown.
TEST(SettingsSceneTest, WaveCaptionsAreInThePlayersLanguage) {
    testing::ScratchSave save("captions");
    testing::GameScene game(save);
    game.Seconds(1);
    engine::Object* caption = game.Scene().Find("WaveText");
    ASSERT_NE(caption, nullptr);
    auto* label = caption->GetComponent<engine::Label>();
    TextManager::instance->LanguageChange(kKorean);
    ASSERT_TRUE(game.TapOn("StartBattle"));
    EXPECT_NE(label->Text().find("웨이브 1"), std::string::npos) << label->Text();
    TextManager::instance->LanguageChange(kJapanese);
    EXPECT_NE(label->Text().find("ウェーブ 1"), std::string::npos) << label->Text();
    TextManager::instance->LanguageChange(kEnglish);
    EXPECT_EQ(label->Text(), "Wave 1");
}

}  // namespace
}  // namespace pixling
