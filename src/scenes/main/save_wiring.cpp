#include "scenes/main/save_wiring.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "economy/character_data.h"
#include "economy/evol_sheet.h"
#include "numbers/ability_sheet.h"
#include "numbers/relic_sheet.h"
#include "numbers/skill_sheet.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "progression/achieve_sheet.h"
#include "progression/gotcha_popup.h"
#include "progression/progression_sheets.h"
#include "progression/tutorial_sheet.h"
#include "scenes/main/backup_restore.h"
#include "scenes/screens/prompt_screens.h"
#include "services/game_settings.h"
#include "services/save_manager.h"
#include "services/save_summary.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;
using engine::SaveBackups;
using engine::SaveStore;

constexpr float kBackupSeconds = 3600;

int64_t UnixNow(const engine::Scene& scene) {
    return scene.GetClock().UnixSeconds();
}

// The store of the scene and the assets only the save keeps; a run's own temporary file goes
// with the scene, journals included.
class SaveHolder : public engine::Component {
public:
    std::unique_ptr<SaveStore> store;
    fs::path scratchFile;
    fs::path setAside;                            // a damaged save moved aside at this start
    int64_t restoredAt = -1;                      // the time of the backup that replaced it
    std::optional<RestoreOutcome> chosenRestore;  // a backup the player chose, put back at start
    std::array<IntegerVariable, kAchieveCounters> achieveParams;
    IntegerVariable lastCooked;
    IntegerList lastADShownTimes;
    float sinceBackup = 0;
    engine::Object* canvas = nullptr;  // where the notices show

    // Only a player's save gets rolling copies; headless runs (tests, bots, benchmarks) do not
    // litter the folder of the file they were given.
    bool KeepsBackups() const {
        return store && store->IsOpen() && scratchFile.empty() &&
               engine::Display::Current().Windowed();
    }

protected:
    // Once the texts are there: what the player must know about the save.
    void OnStart() override;
    // A backup per hour of play, beside the one made at each start.
    void OnFrame() override {
        sinceBackup += GetTime().unscaledDeltaTime;
        if (sinceBackup < kBackupSeconds) return;
        sinceBackup = 0;
        if (KeepsBackups()) SaveBackups(store->File()).Make(*store, UnixNow(GetScene()));
    }
    void OnDestroy() override {
        store.reset();
        if (scratchFile.empty()) return;
        std::error_code ignored;
        // The save and the analytics outbox kept beside it.
        const fs::path outbox = engine::Analytics::OutboxFileFor(scratchFile);
        for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
            fs::remove(scratchFile.string() + extra, ignored);
            fs::remove(outbox.string() + extra, ignored);
        }
    }
};

fs::path ChooseFile(SaveHolder& holder, bool bot) {
    const char* chosen = std::getenv("PIXLING_SAVE");
    if (chosen && *chosen) return chosen;
    if (bot || !engine::Display::Current().Windowed()) {
        // Tests, bots and benchmarks never touch the player's save.
        holder.scratchFile =
            fs::temp_directory_path() /
            ((bot ? "pixling-bot-" : "pixling-headless-") + std::to_string(getpid()) + ".db");
        std::error_code ignored;
        const fs::path outbox = engine::Analytics::OutboxFileFor(holder.scratchFile);
        for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
            fs::remove(holder.scratchFile.string() + extra, ignored);
            fs::remove(outbox.string() + extra, ignored);
        }
        return holder.scratchFile;
    }
    return SaveStore::DefaultFile(GameSettings());
}

// A damaged save was moved aside and the store starts empty: the newest backup, when there is
// one, takes its place, so the player loses at most an hour instead of everything.
void RestoreAfterDamage(SaveHolder& holder) {
    holder.setAside = holder.store->SetAsideFile();
    if (holder.setAside.empty() || !holder.scratchFile.empty()) return;
    const fs::path file = holder.store->File();
    for (const SaveBackups::Entry& backup : SaveBackups(file).List()) {
        holder.store.reset();
        const bool copied = SaveBackups::CopyInto(backup.file, file);
        holder.store = std::make_unique<SaveStore>(file);
        if (copied && holder.store->IsOpen() && holder.store->SetAsideFile().empty()) {
            engine::Log::Error("save: the backup of " + backup.file.string() +
                               " was restored in place of the damaged save");
            holder.restoredAt = backup.unixSeconds;
            return;
        }
    }
}

void SaveHolder::OnStart() {
    if (!canvas) return;
    if (!store->IsOpen()) ShowNotice(*canvas, TextManager::Translate("SaveNotWritable"));
    if (chosenRestore) {
        ShowNotice(*canvas,
                   chosenRestore->restored
                       ? FormatText(TextManager::Translate("BackupRestored"),
                                    {PlayerDateTime(chosenRestore->backupTime,
                                                    GetScene().GetClock().LocalOffsetSeconds()),
                                     SummaryText(ReadSaveSummary(store->File()))})
                       : TextManager::Translate("BackupNotRestored"));
    }
    if (setAside.empty()) return;
    const std::string kept = setAside.filename().string();
    const std::string text = restoredAt >= 0
                                 ? FormatText(TextManager::Translate("SaveSetAsideRestored"),
                                              {kept, LocalDateTime(restoredAt)})
                                 : FormatText(TextManager::Translate("SaveSetAsideFresh"), {kept});
    ShowNotice(*canvas, text);
}

}  // namespace

SaveParts AddSaveManager(engine::Scene& scene, engine::Object& root, bool bot) {
    engine::Content& content = scene.GetContent();
    if (!content.HasLoader<AchieveSheet>()) RegisterProgressionSheets(content);

    auto* holder = root.AddComponent<SaveHolder>();
    const fs::path file = ChooseFile(*holder, bot);
    ApplyRequestedRestore(file, UnixNow(scene));
    holder->chosenRestore = TakeRestoreOutcome(file);
    holder->store = std::make_unique<SaveStore>(file);
    RestoreAfterDamage(*holder);
    if (holder->KeepsBackups()) {
        SaveBackups(holder->store->File()).Make(*holder->store, UnixNow(scene));
    }

    auto* save = root.AddComponent<SaveManager>();
    save->store = holder->store.get();
    save->clock = &scene.GetClock();
    save->achieveSheet = content.Get<AchieveSheet>(AchieveSheetData::kSheetPath);
    for (IntegerVariable& counter : holder->achieveParams) save->achieveParams.push_back(&counter);
    save->tutorialSheet = content.Get<TutorialSheet>(TutorialSheetData::kSheetPath);
    save->abilitySheet = content.Get<AbilitySheet>(AbilitySheetData::kSheetPath);
    save->skillSheet = content.Get<SkillSheet>(SkillSheetData::kSheetPath);
    save->relicSheet = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    save->evol = content.Get<Evol>(EvolData::kSheetPath);
    save->lastCooked = &holder->lastCooked;
    save->lastADShownTimes = &holder->lastADShownTimes;

    SaveParts parts;
    parts.store = holder->store.get();
    parts.manager = save;
    parts.achieveParams = &holder->achieveParams;
    parts.lastCooked = &holder->lastCooked;
    parts.lastADShownTimes = &holder->lastADShownTimes;
    return parts;
}

void AddSaveNotices(engine::Scene& scene, SaveParts& parts, engine::Object& mainCanvas) {
    SaveManager* save = parts.manager;
    save->mainCanvas = &mainCanvas;
    engine::Object* canvas = &mainCanvas;
    save->showGrant = [&scene, canvas] {
        GotchaPopup* popup = GotchaPopup::Open(*canvas);
        popup->SetTextSize();
        popup->SetInfo(TextManager::Translate("CrystalPopupTitle"), GotchaPopup::kPlainRank,
                       engine::FindSprite(scene.GetContent(), "Icon/diamond"), "+5K",
                       FormatText(TextManager::Translate("ErrorRewardExpl"), {"5K"}));
    };
    save->saveFailed = [canvas] { ShowNotice(*canvas, TextManager::Translate("SaveNotWritable")); };

    auto* holder = save->GetObject().GetComponent<SaveHolder>();
    if (!holder) return;
    holder->canvas = canvas;
    // An unopened store is told at start; a store that fails later is told at its first failure.
    if (!holder->store->IsOpen()) save->saveFailed = nullptr;
}

}  // namespace pixling
