// The backups page under Settings, through the program's own main scene: the list a player reads,
// a backup made now, one put back after the question (and a restart), the answer no, a damaged
// copy and an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/character_data.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/store/save_backups.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/text_manager.h"
#include "progression/gotcha_popup.h"
#include "scenes/game_scene.h"
#include "scenes/shop_helpers.h"
#include "services/save_manager.h"
#include "services/save_summary.h"

namespace pixling::testing {
namespace {

constexpr engine::Vec2 kSettingsButton{632, 1126};
constexpr engine::Vec2 kBackupsButton{156, 200};

// A new form greets the player with its popup, which a player reads and closes.
void Progress(GameScene& game, int32_t form, int32_t wave, int64_t pixels) {
    SaveManager& s = *SaveManager::instance;
    s.cData->SetId(form);
    s.cData->SetVisualId(form);
    s.currentWave->SetValue(wave);
    s.pixel->SetValue(BigInteger(pixels));
    game.Frames(2);
    for (int i = 0; i < 10; ++i) {
        GotchaPopup* popup = GotchaPopup::Showing(game.Scene());
        if (!popup || !popup->okButton) break;
        game.Tap(ScreenPointOf(popup->okButton->GetObject()));
    }
}

engine::Object* Page(GameScene& game) {
    engine::Object* page = FindAny(game.Scene(), "BackupsPage");
    return page && page->ActiveInHierarchy() ? page : nullptr;
}

engine::Object* OpenBackups(GameScene& game) {
    if (!FindAny(game.Scene(), "SettingsPage")->ActiveInHierarchy()) game.Tap(kSettingsButton);
    game.Tap(kBackupsButton);
    return Page(game);
}

std::string TextOf(engine::Object& parent, const std::string& child) {
    engine::Object* o = FindAny(parent, child);
    return o ? o->GetComponent<engine::Label>()->Text() : "";
}

// What each row shows, top to bottom: "<when> | <what>".
std::vector<std::string> Rows(engine::Object& page) {
    auto* list = page.GetComponentInChildren<engine::ScrollList>();
    std::vector<std::string> rows(size_t(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        list->ScrollTo(i);
        for (engine::Object* cell : list->Cells()) {
            if (list->IndexOf(cell) == i) {
                rows[size_t(i)] = TextOf(*cell, "When") + " | " + TextOf(*cell, "What");
            }
        }
    }
    list->SetScrollPosition(0);
    return rows;
}

// Taps row `index`, scrolled into view first as a player would.
void TapRow(GameScene& game, engine::Object& page, int index) {
    auto* list = page.GetComponentInChildren<engine::ScrollList>();
    list->ScrollTo(index);
    game.Frames(1);
    for (engine::Object* cell : list->Cells()) {
        if (list->IndexOf(cell) == index) {
            game.Tap(ScreenPointOf(*cell));
            return;
        }
    }
    ADD_FAILURE() << "row " << index << " is not shown";
}

void TapInBox(GameScene& game, const char* box, const char* button) {
    engine::Object* o = FindAny(game.Scene(), box);
    ASSERT_NE(o, nullptr) << box;
    game.Tap(ScreenPointOf(*FindAny(*o, button)));
}

// The text of the notice or question box shown now ("" when none is).
std::string Shown(GameScene& game, const char* box) {
    engine::Object* o = game.Scene().Find(box);
    return o ? TextOf(*o, "Text") : "";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(BackupsScreen, ListsBackupsNewestFirstAndPutsOneBackAfterYes) {
    ScratchSave save("backups");
    const engine::SaveBackups copies(save.Path());
    {
        GameScene game(save);
        game.Frames(3);
        engine::Object* page = OpenBackups(game);
        ASSERT_NE(page, nullptr) << "the Backups button opens the list";
        EXPECT_TRUE(FindAny(*page, "Empty")->ActiveInHierarchy());
        EXPECT_EQ(TextOf(*page, "Empty"), TextManager::instance->GetText("NoBackups"));

        // Two backups made from the page, a minute apart, with the progress between.
        Progress(game, 2, 4, 1234);
        TapInBox(game, "BackupsPage", "BackupNow");
        ASSERT_TRUE(Contains(Shown(game, "Notice"), "newest 8")) << Shown(game, "Notice");
        TapInBox(game, "Notice", "OK");
        game.Clock().Advance(60);
        Progress(game, 3, 6, 5678);
        TapInBox(game, "BackupsPage", "BackupNow");
        TapInBox(game, "Notice", "OK");
        EXPECT_FALSE(FindAny(*page, "Empty")->ActiveInHierarchy());
        std::vector<std::string> rows = Rows(*page);
        ASSERT_EQ(rows.size(), 2u);
        // Counted from 1 as the game screen shows them, pixels in the short format.
        EXPECT_TRUE(Contains(rows[0], "| form 4, wave 7, 5.67K pixels")) << rows[0];
        EXPECT_TRUE(Contains(rows[1], "| form 3, wave 5, 1.23K pixels")) << rows[1];

        // The question names both the backup and the progress it replaces; no changes nothing.
        Progress(game, 3, 8, 99);
        TapRow(game, *page, 1);
        const std::string question = Shown(game, "Question");
        EXPECT_TRUE(Contains(question, "form 3, wave 5, 1.23K pixels")) << question;
        EXPECT_TRUE(Contains(question, "form 4, wave 9, 99 pixels")) << question;
        TapInBox(game, "Question", "No");
        EXPECT_EQ(game.Scene().Find("Question"), nullptr);
        EXPECT_TRUE(game.App().PendingScene().empty());
        EXPECT_EQ(SaveManager::instance->currentWave->Value(), 8);
        EXPECT_EQ(copies.List().size(), 2u);

        TapRow(game, *page, 1);
        TapInBox(game, "Question", "Yes");
        EXPECT_EQ(game.App().PendingScene(), "greeting") << "the game starts again";
    }
    // The next start plays the backup's progress and says so; the replaced one is a backup.
    GameScene again(save);
    again.Frames(3);
    EXPECT_EQ(SaveManager::instance->currentWave->Value(), 4);
    EXPECT_EQ(SaveManager::instance->cData->Id(), 2);
    EXPECT_EQ(SaveManager::instance->pixel->Value(), BigInteger(1234));
    const std::string told = Shown(again, "Notice");
    EXPECT_TRUE(Contains(told, "was put back")) << told;
    EXPECT_TRUE(Contains(told, "form 3, wave 5, 1.23K pixels")) << told;
    std::vector<std::string> backups;
    for (const auto& entry : copies.List()) {
        backups.push_back(SummaryLine(ReadSaveSummary(entry.file)));
    }
    // (This run's clock starts anew, so the order of the times says nothing here.)
    EXPECT_EQ(backups.size(), 3u);
    EXPECT_NE(std::find(backups.begin(), backups.end(), "form 4, wave 9, 99 pixels"), backups.end())
        << "the progress it replaced is kept as a backup";
}

TEST(BackupsScreen, ADamagedBackupIsListedAsUnreadableAndCannotBePutBack) {
    ScratchSave save("backups-damaged");
    const engine::SaveBackups copies(save.Path());
    GameScene game(save);
    game.Frames(3);
    Progress(game, 1, 4, 10);
    engine::Object* page = OpenBackups(game);
    TapInBox(game, "BackupsPage", "BackupNow");
    TapInBox(game, "Notice", "OK");
    // An older copy overwritten with noise, and one cut short.
    const auto good = copies.List().front().file;
    const std::string stem = save.Path().stem().string();
    std::ofstream(copies.Folder() / (stem + "-1000.db")) << std::string(3000, '\x5a');
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(copies.Folder() / (stem + "-900.db"), std::ios::binary)
            << bytes.substr(0, bytes.size() / 3);
    }
    game.Tap(ScreenPointOf(*FindAny(*page, "Close")));
    page = OpenBackups(game);
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> rows = Rows(*page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(Contains(rows[0], "form 2, wave 5, 10 pixels")) << rows[0];
    for (size_t i : {1u, 2u}) {
        EXPECT_TRUE(Contains(rows[i], TextManager::instance->GetText("BackupUnreadable")))
            << rows[i];
    }
    TapRow(game, *page, 1);
    EXPECT_EQ(game.Scene().Find("Question"), nullptr) << "nothing to put back";
    EXPECT_TRUE(game.App().PendingScene().empty());
}

// More backups than the page shows at once: a drag brings the oldest into view.
TEST(BackupsScreen, ALongListScrollsToItsOldestBackup) {
    ScratchSave save("backups-long");
    GameScene game(save);
    game.Frames(3);
    engine::Object* page = OpenBackups(game);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < int(engine::SaveBackups::kKeep); ++i) {
        Progress(game, 1, i, 1);
        TapInBox(game, "BackupsPage", "BackupNow");
        TapInBox(game, "Notice", "OK");
        game.Clock().Advance(60);
    }
    auto* list = page->GetComponentInChildren<engine::ScrollList>();
    ASSERT_EQ(list->Count(), int(engine::SaveBackups::kKeep));
    // The oldest row's text when the whole row is inside the list's rectangle.
    const float listBottom = ScreenPointOf(list->GetObject()).y -
                             engine::RectTransform::LocalRectOf(list->GetObject()).h / 2;
    auto oldestShown = [&] {
        for (engine::Object* cell : list->Cells()) {
            const float cellBottom =
                ScreenPointOf(*cell).y - engine::RectTransform::LocalRectOf(*cell).h / 2;
            if (list->IndexOf(cell) == list->Count() - 1 && cellBottom >= listBottom - 0.5f) {
                return TextOf(*cell, "What");
            }
        }
        return std::string();
    };
    EXPECT_EQ(oldestShown(), "") << "the oldest is below the page's end at first";
    game.Drag({360, 300}, {360, 900}, 20);
    game.Seconds(1);
    EXPECT_EQ(oldestShown(), "form 2, wave 1, 1 pixels");
}

// The page reads in the player's language, the rows too.
TEST(BackupsScreen, RowsAndTheEmptyTextAreInThePlayersLanguage) {
    struct Case {
        int32_t language;
        const char* row;
    };
    for (const Case& c :
         {Case{kEnglish, "form 2, wave 8, 3 pixels"}, Case{kKorean, "2단계, 웨이브 8, 픽셀 3"},
          Case{kJapanese, "フォーム2、ウェーブ8、ピクセル3"}}) {
        ScratchSave save("backups-language");
        GameScene game(save);
        game.Frames(3);
        TextManager::instance->LanguageChange(c.language);
        engine::Object* page = OpenBackups(game);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(*page, "Empty"), TextManager::instance->GetText("NoBackups"));
        Progress(game, 1, 7, 3);
        TapInBox(game, "BackupsPage", "BackupNow");
        TapInBox(game, "Notice", "OK");
        const std::vector<std::string> rows = Rows(*page);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(Contains(rows[0], c.row)) << rows[0];
    }
}

}  // namespace
}  // namespace pixling::testing
