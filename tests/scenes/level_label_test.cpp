// The level a player reads over the creature and in the shop lists is written in the player's
// language, and follows a change of language while it is shown.

#include <gtest/gtest.h>

#include <string>

#include "battle/character_controller.h"
#include "economy/character_data.h"
#include "numbers/ability_sheet.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"
#include "progression/upgradable_panels.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

struct LanguageCase {
    int32_t language;
    const char* level;  // the level 7 as it reads in that language
};

// English stands last, so the loop ends by coming back from Japanese to the text it began with.
// Korean has a space before the number and Japanese has none, so each string is matched exactly.
constexpr LanguageCase kLanguages[] = {
    {kKorean, "레벨 7"},
    {kJapanese, "レベル7"},
    {kEnglish, "Lv.7"},
};

TEST(LevelLabelTest, TheCreaturesLevelFollowsTheLanguage) {
    testing::ScratchSave save("level-label");
    testing::GameScene game(save);
    game.Seconds(1);
    auto* character = game.Find<CharacterController>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->expLevel, nullptr);
    // The text is read with no frame in between, so setting the level has to update the label by
    // itself. The expected "Lv.7" also relies on a new scene starting in English.
    character->CData->SetExpLevel(7);
    EXPECT_EQ(character->expLevel->Text(), "Lv.7");
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.language);
        TextManager::instance->LanguageChange(c.language);
        game.Frames(1);
        EXPECT_NE(character->expLevel->Text().find(c.level), std::string::npos)
            << character->expLevel->Text();
        // Both sides are booleans: in English the text must begin with "Lv.", in the other two
        // languages it must not.
        EXPECT_EQ(c.language == kEnglish, character->expLevel->Text().find("Lv.") == 0)
            << character->expLevel->Text();
    }
}

TEST(LevelLabelTest, ShopLevelsFollowTheLanguage) {
    testing::ScratchSave save("level-shop");
    testing::GameScene game(save);
    game.Frames(2);
    engine::Object* page = testing::OpenList(game, "Power");
    ASSERT_NE(page, nullptr);
    auto* panel = testing::CellOf<UpgradableAbilityPanel>(*page, 0);
    ASSERT_NE(panel, nullptr);
    // Read once, since nothing is bought here and the level stays the same through all three
    // languages.
    const std::string level = std::to_string(panel->ab->Level());
    // No frame runs between the change and the check, so an open shop cell has to be rewritten
    // within LanguageChange itself.
    TextManager::instance->LanguageChange(kKorean);
    EXPECT_NE(panel->TextInfo->Text().find("레벨 " + level), std::string::npos)
        << panel->TextInfo->Text();
    EXPECT_EQ(panel->TextInfo->Text().find("Lv."), std::string::npos) << panel->TextInfo->Text();
    TextManager::instance->LanguageChange(kJapanese);
    EXPECT_NE(panel->TextInfo->Text().find("レベル" + level), std::string::npos)
        << panel->TextInfo->Text();
    TextManager::instance->LanguageChange(kEnglish);
    EXPECT_NE(panel->TextInfo->Text().find("Lv." + level), std::string::npos)
        << panel->TextInfo->Text();
}

}  // namespace
}  // namespace pixling
