/*
 * Exercises the path from a text sheet to the string shown: key lookup, choice of language, font
 * tag and placeholder filling, plus local date formatting. Most tests build a scene with a
 * TextManager, optionally over a save store and an application with a made-up locale, and inspect
 * it straight after the build. A valid stored language wins over the system language, and only
 * LanguageChange writes one. The last test works on the sheet class alone and checks that lookups
 * keep up with edits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "presentation/presentation_fixture.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

using testing::StoreFolder;
using testing::TestScene;

// These tags are put in front of Korean and Japanese texts, while English has none. They must
// match character for character, and only the Korean name ends in " SDF".
constexpr const char* kKr = "<font=NotoSansCJKkr-Regular SDF>";
constexpr const char* kJp = "<font=NotoSansCJKjp-Regular>";

engine::Application AppWithLocale(std::string locale) {
    return engine::Application([locale](const char* name) -> const char* {
        // The returned pointer refers to the lambda's own copy of the locale, so it stays valid as
        // long as the application holds the lambda. Variables other than LANG read as unset.
        return std::string(name) == "LANG" ? locale.c_str() : nullptr;
    });
}

// With the default null store and application, the manager still works and starts in English,
// which the plain lookup tests rely on.
TextManager* AddTextManager(engine::Scene& scene, engine::SaveStore* store = nullptr,
                            const engine::Application* app = nullptr) {
    TextManager* texts = nullptr;
    scene.Build([&] {
        texts = scene.CreateObject("TextManager")->AddComponent<TextManager>();
        // Set inside the Build callback because callers read languageKey as soon as Build returns,
        // so the manager must already have found its store and application.
        texts->store = store;
        texts->application = app;
    });
    return texts;
}

TEST(TextManager, GetTextGivesEachLanguageWithItsFontTag) {
    TestScene t;
    TextManager* texts = AddTextManager(t.scene);
    ASSERT_EQ(TextManager::instance, texts);

    struct Case {
        int32_t language;
        const char* key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {kEnglish, "Title", "Pixels!"},
        {kKorean, "Title", std::string(kKr) + "픽셀!"},
        {kJapanese, "Title", std::string(kJp) + "ピクセル！"},
        // The first row of a repeated key wins.
        {kEnglish, "Twice", "first"},
        {kJapanese, "Twice", std::string(kJp) + "一番目"},
        // Keys match exactly: a missing key is empty text, the tag alone in CJK.
        {kEnglish, "title", ""},
        {kEnglish, "Missing", ""},
        {kKorean, "Missing", kKr},
        {kJapanese, "Missing", kJp},
        {kKorean, "NoKorean", kKr},
        // Rich-text tags and placeholders come through as the sheet has them.
        {kEnglish, "Gain", "<color=#f8c53a>{0}</color> crystals"},
        // A language number outside 0..2 gives empty texts.
        {3, "Title", ""},
        {-1, "Title", ""},
    };
    for (const Case& c : cases) {
        // Assigned directly instead of through LanguageChange, which would refuse 3 and -1.
        // GetText looks at the field on each call, so one manager serves all cases.
        texts->languageKey = c.language;
        EXPECT_EQ(texts->GetText(c.key), c.expected) << c.key << " in language " << c.language;
    }
}

TEST(TextManager, GameContentLoadsThroughTheSheetLoader) {
    TestScene t(testing::GameContent());
    TextManager* texts = AddTextManager(t.scene);
    ASSERT_NE(texts->textDB, nullptr);
    ASSERT_GT(texts->textDB->size(), 0u);
    // Uses whichever row comes first, so the test does not depend on the wording of the game's
    // texts.
    const GeneralData& first = (*texts->textDB)[0];
    EXPECT_EQ(texts->GetText(first.Key()), first.Eng());
    texts->languageKey = kKorean;
    EXPECT_EQ(texts->GetText(first.Key()), kKr + first.Kor());
}

TEST(TextManager, BrokenSheetIsReportedAndGivesEmptyTexts) {
    TestScene t(testing::FixtureContent().parent_path() / "broken_content");
    // Capture has to begin before the manager is added, because the sheet is loaded and reported
    // during the build.
    engine::Log::Capture(true);
    TextManager* texts = AddTextManager(t.scene);
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    EXPECT_NE(log.find("rows[0].jap: is missing"), std::string::npos) << log;
    EXPECT_EQ(texts->textDB, nullptr);
    // Without a sheet the manager behaves as if each key were missing: empty in English, the font
    // tag alone in Japanese.
    EXPECT_EQ(texts->GetText("Title"), "");
    texts->languageKey = kJapanese;
    EXPECT_EQ(texts->GetText("Title"), kJp);
}

TEST(TextManager, FirstStartFollowsTheSystemLanguage) {
    struct Case {
        const char* locale;
        int32_t expected;
    };
    // Only the Korean and Japanese locales select their language; another language, the C locale
    // or an empty value ends up as English.
    for (const Case& c : std::vector<Case>{{"ko_KR.UTF-8", kKorean},
                                           {"ja_JP.UTF-8", kJapanese},
                                           {"en_US.UTF-8", kEnglish},
                                           {"fr_FR.UTF-8", kEnglish},
                                           {"C", kEnglish},
                                           {"", kEnglish}}) {
        StoreFolder folder;
        engine::Application app = AppWithLocale(c.locale);
        TestScene t;
        TextManager* texts = AddTextManager(t.scene, &folder.Store(), &app);
        EXPECT_EQ(texts->languageKey, c.expected) << c.locale;
        // Nothing is stored until the player chooses.
        EXPECT_FALSE(folder.Store().HasKey("language")) << c.locale;
    }
}

TEST(TextManager, ChosenLanguageOutlivesARestartWhateverTheSystemLanguage) {
    StoreFolder folder;
    // The system stays Korean for both starts, so English after the restart can only have come
    // from the store.
    engine::Application korean = AppWithLocale("ko_KR.UTF-8");
    {
        TestScene t;
        TextManager* texts = AddTextManager(t.scene, &folder.Store(), &korean);
        EXPECT_EQ(texts->GetText("Title"), std::string(kKr) + "픽셀!");
        texts->LanguageChange(kEnglish);
        EXPECT_EQ(texts->GetText("Title"), "Pixels!");
    }
    // The default of -1 is no language number, so a missing entry cannot pass for a stored choice.
    EXPECT_EQ(folder.Store().Load<int32_t>("language", -1), kEnglish);
    TestScene restarted;
    TextManager* texts = AddTextManager(restarted.scene, &folder.Store(), &korean);
    EXPECT_EQ(texts->languageKey, kEnglish);
}

TEST(TextManager, DamagedStoredLanguageFallsBackToTheSystemLanguage) {
    StoreFolder folder;
    engine::Application japanese = AppWithLocale("ja_JP.UTF-8");
    // Two numbers outside 0..2 and one value of the wrong type. The quoted entry is saved as a
    // string; the others are converted to integers first.
    for (const char* stored : {"7", "-1", "\"kor\""}) {
        if (std::string(stored) == "\"kor\"") {
            folder.Store().Save("language", std::string("kor"));
        } else {
            folder.Store().Save("language", std::stoi(stored));
        }
        engine::Log::Capture(true);
        TestScene t;
        TextManager* texts = AddTextManager(t.scene, &folder.Store(), &japanese);
        engine::Log::Capture(false);
        EXPECT_EQ(texts->languageKey, kJapanese) << stored;
    }
}

TEST(TextManager, UnknownLanguageChangeIsRefusedAndNothingIsStored) {
    StoreFolder folder;
    TestScene t;
    TextManager* texts = AddTextManager(t.scene, &folder.Store());
    // Moves away from the starting language first, so a refused change can be told apart from a
    // reset to English.
    texts->LanguageChange(kKorean);
    engine::Log::Capture(true);
    texts->LanguageChange(3);
    const std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    EXPECT_NE(log.find("language 3"), std::string::npos) << log;
    EXPECT_EQ(texts->languageKey, kKorean);
    EXPECT_EQ(folder.Store().Load<int32_t>("language", -1), kKorean);
}

TEST(FormatText, FillsNumberedPlaceholders) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // With the arguments "12" and "x", {0} becomes 12 and {1} becomes x, in any order and
    // repeatedly. An index without an argument, a name in braces and an unclosed brace stay as
    // written.
    for (const Case& c : std::vector<Case>{
             {"{0} crystals", "12 crystals"},
             {"{1} of {0}", "x of 12"},
             {"{0}{0}", "1212"},
             {"{2} stays", "{2} stays"},
             {"{a} {0", "{a} {0"},
             {"", ""},
             {"<size=60%>{0}</size>", "<size=60%>12</size>"},
         }) {
        EXPECT_EQ(FormatText(c.text, {"12", "x"}), c.expected) << c.text;
    }
}

TEST(LocalDateTime, ShowsTheMachinesClockToTheMinuteOrSecond) {
    const char* before = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer from getenv. After that,
    // before is only tested for null, to tell an unset variable from an empty one.
    const std::string kept = before ? before : "";
    ::setenv("TZ", "KST-9", 1);  // nine hours ahead of UTC, no zone files needed
    ::tzset();
    // This moment is 00:12:42 UTC, so nine hours ahead reads 09:12:42. The short form drops the
    // seconds without rounding up.
    EXPECT_EQ(LocalDateTime(1798157562), "2026-12-25 09:12");
    EXPECT_EQ(LocalDateTime(1798157562, true), "2026-12-25 09:12:42");
    if (before) {
        ::setenv("TZ", kept.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace pixling

namespace pixling {
namespace {

TEST(GeneralSheet, FindsByKeyAfterRowsAreAddedOrReKeyed) {
    General sheet;
    auto row = [](std::string key, std::string eng) {
        GeneralData r;
        r.SetKey(std::move(key));
        r.SetEng(std::move(eng));
        return r;
    };
    sheet.Add(row("A", "first"));
    sheet.Add(row("B", "second"));
    sheet.Add(row("A", "later A"));  // the first row of a key wins
    ASSERT_NE(sheet.Find("A"), nullptr);
    EXPECT_EQ(sheet.Find("A")->Eng(), "first");
    EXPECT_EQ(sheet.Find("C"), nullptr);
    // The lookup above has already missed "C", so the sheet must not go on answering from what it
    // knew then.
    sheet.Add(row("C", "third"));
    ASSERT_NE(sheet.Find("C"), nullptr);
    EXPECT_EQ(sheet.Find("C")->Eng(), "third");
    // Changes the key on the row itself, without going through the sheet. The old key must stop
    // matching and the new one must find the same row.
    sheet.dataArray[1]->SetKey("D");
    EXPECT_EQ(sheet.Find("B"), nullptr);
    ASSERT_NE(sheet.Find("D"), nullptr);
    EXPECT_EQ(sheet.Find("D")->Eng(), "second");
}

}  // namespace
}  // namespace pixling
