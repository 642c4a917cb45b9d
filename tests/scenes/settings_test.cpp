// The settings page of the battle screen, through the program's own main scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "battle/character_controller.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/store/save_backups.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "presentation/text_manager.h"
#include "presentation/widgets.h"
#include "scenes/game_scene.h"
#include "services/save_manager.h"

namespace pixling {
namespace {

// Screen points (pixels from the bottom left) of the page's controls.
constexpr engine::Vec2 kSettingsButton{632, 1126};
constexpr engine::Vec2 kKoreanButton{360, 942};
constexpr engine::Vec2 kJapaneseButton{560, 942};
// The effect slider spans x 290..650.
constexpr engine::Vec2 kEffectQuarter{380, 732};
constexpr engine::Vec2 kPushOff{560, 622};
constexpr engine::Vec2 kSwipe{560, 502};

// Gives an empty string while no settings page is found, so a comparison with an expected title
// then fails with a readable message.
std::string TitleText(testing::GameScene& game) {
    engine::Object* page = game.Scene().Find("SettingsPage");
    return page ? page->FindChild("Title")->GetComponent<engine::Label>()->Text() : "";
}

// Two runs share one save: the first makes the choices by tapping, the second reads them back from
// managers, controller and page. The inner braces end the first game before the second is built on
// the same save.
TEST(SettingsPageTest, OneTapFromTheBattleScreenOpensItAndItsChoicesAreKept) {
    testing::ScratchSave save("settings");
    {
        testing::GameScene game(save);
        game.Frames(3);
        ASSERT_EQ(game.Scene().Find("SettingsPage"), nullptr);
        game.Tap(kSettingsButton);
        ASSERT_NE(game.Scene().Find("SettingsPage"), nullptr) << "one tap opens the settings";
        EXPECT_EQ(TitleText(game), "Settings");

        game.Tap(kKoreanButton);
        EXPECT_EQ(TextManager::instance->languageKey, kKorean);
        // The label's text carries a font tag before the word, so the expected string is built
        // from both.
        EXPECT_EQ(TitleText(game), std::string(TextManager::kKoreanFontTag) + "설정")
            << "applied at once";

        // On the slider's span of 290..650 this point gives (380 - 290) / 360 = 0.25; the
        // tolerance of 0.02 allows about 7 pixels of difference.
        game.Tap(kEffectQuarter);
        EXPECT_NEAR(SoundManager::instance->EffectVolume(), 0.25f, 0.02f);
        game.Tap(kPushOff);
        game.Tap(kSwipe);
        EXPECT_EQ(game.Find<CharacterController>()->direction, -1) << "the next drag is a swipe";
    }
    testing::GameScene again(save);
    again.Frames(3);
    EXPECT_EQ(TextManager::instance->languageKey, kKorean) << "the language is kept";
    EXPECT_NEAR(SoundManager::instance->EffectVolume(), 0.25f, 0.02f) << "the volume is kept";
    EXPECT_EQ(again.Find<CharacterController>()->direction, -1);
    again.Tap(kSettingsButton);
    // Comparing two booleans checks both directions: the button with id 0 must not show
    // sprites[1], and each other one must.
    for (PushButton* b : again.Scene().Find("Push")->GetComponentsInChildren<PushButton>()) {
        // A chosen switch shows its chosen picture.
        EXPECT_EQ(b->bg->GetSprite() == b->sprites[1], b->id != 0) << "push off is kept";
    }
    // Here the ids are matched with the controller's direction, so only the button with id -1 may
    // show sprites[1].
    for (auto* b : again.Scene().Find("Control")->GetComponentsInChildren<SwipeControlButton>()) {
        EXPECT_EQ(b->bg->GetSprite() == b->sprites[1], b->id == -1);
    }
    again.Tap(kJapaneseButton);
    EXPECT_EQ(TitleText(again), std::string(TextManager::kJapaneseFontTag) + "設定");
}

}  // namespace
}  // namespace pixling

namespace pixling {
namespace {

// The steps build on each other: the backup count, the exported file and the later progress are
// what the import is judged by at the end.
TEST(SettingsPageTest, TheSaveToolsMakeABackupExportTheSaveAndReadItBack) {
    testing::ScratchSave save("save-tools");
    const std::filesystem::path exported = save.Path().parent_path() / "pixling-save.json";
    testing::GameScene game(save);
    game.Frames(3);
    game.Tap(kSettingsButton);
    game.Tap({156, 200});
    ASSERT_NE(game.Scene().Find("BackupsPage"), nullptr) << "the backups page opens";
    game.Tap({360, 954});  // its "Back up now"
    engine::SaveBackups backups(save.Path());
    EXPECT_EQ(backups.List().size(), 1u) << "a backup now";
    ASSERT_NE(game.Scene().Find("Notice"), nullptr) << "and the player is told";
    // The notice sits on top of the backups page, so it is dismissed before the page's own close
    // button is tapped.
    game.Tap({360, 640 - 160});  // its OK
    game.Tap({660, 1124});       // the page's close button: the settings again
    ASSERT_EQ(game.Scene().Find("BackupsPage"), nullptr);
    game.Tap({360, 200});
    ASSERT_TRUE(std::filesystem::exists(exported));
    std::ifstream in(exported);
    // Malformed JSON makes parse throw, which fails the test before any key is looked up.
    const nlohmann::json document = nlohmann::json::parse(in);
    EXPECT_TRUE(document.contains("firstTutorial"));
    game.Tap({360, 640 - 160});  // the notice's OK

    // Progress made after the export, then the export read back in its place.
    auto* crystal = SaveManager::instance->crystal;
    // Makes the stored save differ from the exported one. Without it the final check for 0
    // crystals would pass even if the import did nothing.
    crystal->SetValue(BigInteger(999));
    SaveManager::instance->SaveResources();
    game.Tap({564, 200});
    ASSERT_NE(game.Scene().Find("ImportQuestion"), nullptr) << "an import asks first";
    game.Tap({500, 500});  // no
    EXPECT_EQ(game.Scene().Find("ImportQuestion"), nullptr);
    EXPECT_TRUE(game.App().PendingScene().empty()) << "no changes nothing";
    game.Tap({564, 200});
    game.Tap({220, 500});  // yes
    BigIntegerVariable stored;
    // Read from the store rather than from the crystal variable in memory, and the load has to
    // succeed before the value is compared.
    ASSERT_TRUE(SaveManager::instance->store->LoadInto("crystal", stored));
    EXPECT_EQ(stored.Value(), BigInteger(0)) << "the save is the exported one";
    EXPECT_EQ(game.App().PendingScene(), "greeting") << "and the game starts again from it";
    // One backup from the button and one from the confirmed import make 2; the refused import
    // added none.
    EXPECT_EQ(backups.List().size(), 2u) << "the progress it replaced is kept as a backup";
}

}  // namespace
}  // namespace pixling
