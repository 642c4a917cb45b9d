#include "scenes/screens/backups_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "presentation/ui_holder.h"
#include "scenes/main/backup_restore.h"
#include "scenes/screens/prompt_screens.h"
#include "scenes/screens/screen_parts.h"
#include "services/save_manager.h"
#include "services/save_summary.h"

namespace pixling {
namespace {

using namespace engine;
using namespace screens;

// The start-up scene, which loads the game from the save.
constexpr const char* kStartScene = "greeting";

constexpr float kRowHeight = 118;
constexpr float kRowWidth = 660;
constexpr Color kUnreadable{0.95f, 0.45f, 0.4f, 1};

struct Listed {
    SaveBackups::Entry entry;
    SaveSummary summary;
};

// What the page shows and does, for the life of the scene.
class BackupsList : public Component {
public:
    SaveStore* store = nullptr;
    Application* app = nullptr;
    Object* canvas = nullptr;
    ScrollList* list = nullptr;
    Label* info = nullptr;
    Label* empty = nullptr;
    std::vector<Listed> rows;

    void Read() {
        rows.clear();
        if (store) {
            for (const SaveBackups::Entry& entry : SaveBackups(store->File()).List()) {
                rows.push_back({entry, ReadSaveSummary(entry.file)});
            }
        }
        // The page is read at each opening, so its texts follow the language chosen under it.
        info->SetText(FormatText(TextManager::Translate("BackupsInfo"),
                                 {std::to_string(SaveBackups::kKeep)}));
        empty->SetText(TextManager::Translate("NoBackups"));
        empty->GetObject().SetActive(rows.empty());
        list->SetCount(static_cast<int>(rows.size()));
        list->SetScrollPosition(0);
    }

    std::string When(int64_t unixSeconds) const {
        return PlayerDateTime(unixSeconds, GetScene().GetClock().LocalOffsetSeconds());
    }

    void MakeOne() {
        if (!store) return;
        if (SaveManager::instance) SaveManager::instance->SaveAll();
        const bool made =
            SaveBackups(store->File()).Make(*store, GetScene().GetClock().UnixSeconds());
        Read();
        ShowNotice(*canvas, made
                                ? FormatText(TextManager::Translate("BackupDone"),
                                             {std::to_string(SaveBackups::kKeep)})
                                : FormatText(TextManager::Translate("SaveToolFailed"), {"backup"}));
    }

    // Asks, with both the backup and the progress it replaces, before putting it back.
    void Ask(size_t index) {
        if (!store || index >= rows.size() || !rows[index].summary.readable) return;
        if (SaveManager::instance) SaveManager::instance->SaveAll();
        const Listed chosen = rows[index];
        const std::string question =
            FormatText(TextManager::Translate("BackupRestoreInfo"),
                       {When(chosen.entry.unixSeconds), SummaryText(chosen.summary),
                        SummaryText(ReadSaveSummary(store->File()))});
        ShowQuestion(*canvas, question, [this, chosen] { PutBack(chosen.entry); });
    }

    void PutBack(const SaveBackups::Entry& chosen) {
        // Gone or damaged since the list was read (an hourly backup pushed it out).
        if (!SaveBackups::Readable(chosen.file)) {
            Read();
            ShowNotice(*canvas, TextManager::Translate("BackupNotRestored"));
            return;
        }
        // Everything played so far is in the save the restore keeps as a backup; from here the
        // running game writes nothing more.
        if (SaveManager::instance) {
            SaveManager::instance->SaveAll();
            SaveManager::instance->SetEnabled(false);
        }
        RequestBackupRestore(store->File(), chosen);
        app->LoadScene(kStartScene);
    }
};

// One row: when, and what the backup holds; a damaged one says so and takes no tap.
class BackupCell final : public UIHolder, public ScrollCell {
public:
    BackupsList* owner = nullptr;
    Button* button = nullptr;
    Image* back = nullptr;
    Label* when = nullptr;
    Label* what = nullptr;
    int index = -1;

    void ScrollCellIndex(int row) override {
        index = row;
        ResetText();
    }
    void ResetText() override {
        if (!owner || index < 0 || size_t(index) >= owner->rows.size()) return;
        const Listed& row = owner->rows[size_t(index)];
        when->SetText(owner->When(row.entry.unixSeconds));
        what->SetText(SummaryText(row.summary));
        what->color = row.summary.readable ? Color::White() : kUnreadable;
        back->color = row.summary.readable ? kCellColour : Color{0.16f, 0.13f, 0.16f, 1};
        button->SetInteractable(row.summary.readable);
    }
};

}  // namespace

void BackupsScreen::Open() const {
    if (!page) return;
    page->GetComponent<BackupsList>()->Read();
    page->SetActive(true);
    page->SetAsLastSibling();
}

BackupsScreen AddBackupsScreen(Object& settingsPage, Object& canvas, SaveStore* store,
                               Application& app) {
    // Over the settings page, which it covers whole; closing it shows the settings again.
    Object* page = AddPage(settingsPage, "BackupsPage", "Backups");
    page->GetTransform().SetLocalPosition({0, 0});
    auto* backups = page->AddComponent<BackupsList>();
    backups->store = store;
    backups->app = &app;
    backups->canvas = &canvas;

    const float top = kPageSize.y / 2;
    backups->info = AddLabel(*page, "Info", {640, 70}, {0, top - 140}, 26);
    Button* now = AddButton(*page, "BackupNow", {320, 84}, {0, top - 230}, "BackupNow", 28);
    now->onClick.AddListener([backups] { backups->MakeOne(); });

    // The rows fill the rest of the page and scroll when there are more than fit.
    const float listTop = top - 290, listBottom = -top + 30;
    Object* rows = MakeUIObject(*page, "Rows", {kRowWidth + 20, listTop - listBottom},
                                {0, (listTop + listBottom) / 2});
    auto* list = rows->AddComponent<ScrollList>();
    list->cellHeight = kRowHeight;
    list->spacing = 8;
    list->padding = 4;
    list->makeCell = [backups](Object& parent) {
        Object* cell = MakeUIObject(parent, "BackupRow", {kRowWidth, kRowHeight});
        auto* bound = cell->AddComponent<BackupCell>();
        bound->owner = backups;
        bound->back = cell->AddComponent<Image>();
        bound->back->SetSprite("UI/cell");
        bound->back->color = kCellColour;
        bound->button = cell->AddComponent<Button>();
        bound->when = AddLabel(*cell, "When", {kRowWidth - 70, 44}, {0, 24}, 30, false);
        bound->when->color = kGold;
        bound->what = AddLabel(*cell, "What", {kRowWidth - 70, 56}, {0, -24}, 26, false);
        bound->button->onClick.AddListener([backups, bound] {
            if (bound->index >= 0) backups->Ask(size_t(bound->index));
        });
        return cell;
    };
    backups->list = list;
    backups->empty =
        AddLabel(*page, "Empty", {600, 240}, {0, (listTop + listBottom) / 2 + 200}, 30);
    backups->empty->GetObject().SetActive(false);
    return {page};
}

}  // namespace pixling
