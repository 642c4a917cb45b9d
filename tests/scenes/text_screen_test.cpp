/*
 * Builds the text screen in a bare scene and checks that its labels follow the language. The faked
 * environment picks Korean at the start, and a click on a language button then changes the same
 * title label in place. The frame has to run before any label is read.
 */
#include "scenes/dev/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

engine::Label* LabelUnder(engine::Scene& scene, const char* name) {
    engine::Object* o = scene.Find(name);
    return o ? o->GetComponentInChildren<engine::Label>() : nullptr;
}

TEST(TextScreenTest, StartsInTheSystemLanguageAndSwitchesOnAButtonClick) {
    engine::Content content;
    engine::FixedClock clock;
    engine::Scene scene(content, clock);
    // Answers only for LANG and gives null for other names, so the machine's own locale can't
    // decide the result.
    engine::Application app([](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "ko_KR.UTF-8" : nullptr;
    });
    BuildTextScreen(scene, app);
    scene.Frame(1.0f / 60);

    engine::Label* title = LabelUnder(scene, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), std::string(TextManager::kKoreanFontTag) + "설정");

    scene.Find("LanguageJap")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(TextManager::instance->languageKey, kJapanese);
    // Each language puts its own font tag before the text, so the tag has to change along with the
    // words.
    EXPECT_EQ(title->Text(), std::string(TextManager::kJapaneseFontTag) + "設定");
    // The English preview keeps its language whatever the current one is.
    EXPECT_EQ(LabelUnder(scene, "Preview0")->Text().rfind("<color=#f8c53a>Language", 0), 0u);
    EXPECT_NE(LabelUnder(scene, "Footer")->Text().find("right-top (5.62, 10.00)"),
              std::string::npos);
}

}  // namespace
}  // namespace pixling
