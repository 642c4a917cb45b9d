/*
 * Splits one save action off the command line and carries it out directly on the save file.
 * TakeSaveCommand only separates the words; RunSaveCommand then checks the argument, takes the
 * lock where the save will be replaced, and does the work. Each action finds its file through
 * SaveFile(), so listing, restoring, exporting and importing agree on which save is meant. Results
 * go to out and problems to err, and the returned number is the exit code.
 */
#include "scenes/main/save_commands.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/data_sheet.h"
#include "numbers/object_info_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_lock.h"
#include "platform/store/save_store.h"
#include "presentation/text_format.h"
#include "scenes/main/save_content_check.h"
#include "services/game_settings.h"
#include "services/save_summary.h"
#include "services/save_transfer.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

// An empty PIXLING_SAVE counts as not set and falls through to the default file.
fs::path SaveFile() {
    const char* chosen = std::getenv("PIXLING_SAVE");
    if (chosen && *chosen) return chosen;
    return engine::SaveStore::DefaultFile(GameSettings());
}

// An unreadable file becomes a text instead of an error, so one bad backup does not stop the
// listing.
std::string Summary(const fs::path& file) {
    const SaveSummary summary = ReadSaveSummary(file);
    return summary.readable ? SummaryLine(summary) : "unreadable, cannot be restored";
}

int ListBackups(std::ostream& out) {
    const fs::path file = SaveFile();
    const auto backups = engine::SaveBackups(file).List();
    if (backups.empty()) {
        out << "no backups of " << file.string() << " yet\n";
        // Having no backups yet is a normal answer, not a failure.
        return 0;
    }
    out << "backups of " << file.string() << " (newest first):\n";
    for (size_t i = 0; i < backups.size(); ++i) {
        // The number shown is the index plus one; RestoreBackup subtracts it again and relies on
        // List() giving the same order.
        out << "  " << (i + 1) << "  " << LocalDateTime(backups[i].unixSeconds, true) << "  "
            << Summary(backups[i].file) << "\n";
    }
    return 0;
}

int RestoreBackup(const std::string& number, std::ostream& out, std::ostream& err) {
    const fs::path file = SaveFile();
    engine::SaveBackups backups(file);
    const auto all = backups.List();
    size_t n = 0;
    // Zero stands for every number that cannot be used. "abc" makes stoul throw, and "2x" parses
    // as 2 but uses one character of two, so both end as 0. "-1" wraps to a huge value and is
    // refused by the upper bound below.
    try {
        size_t used = 0;
        n = std::stoul(number, &used);
        if (used != number.size()) n = 0;
    } catch (const std::exception&) {
        n = 0;
    }
    if (n < 1 || n > all.size()) {
        err << "pixling: --restore-backup needs the number of a backup from --backups (1 to "
            << all.size() << "), not '" << number << "'\n";
        return 2;
    }
    const engine::SaveBackups::Entry chosen = all[n - 1];
    std::string error;
    if (!backups.Restore(chosen, static_cast<int64_t>(std::time(nullptr)), error)) {
        err << "pixling: backup " << n << " was not restored: " << error
            << "; the save is as it was\n";
        return 1;
    }
    // The summary is read from the save file after the restore, so it describes what is now in
    // place.
    out << "restored the backup of " << LocalDateTime(chosen.unixSeconds, true) << " ("
        << Summary(file) << "); the save before it is now the newest backup\n";
    return 0;
}

}  // namespace

// Takes the first action found and returns at once; a second one stays in the words for the caller
// to deal with.
std::optional<SaveCommand> TakeSaveCommand(std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        for (const char* action :
             {"--backups", "--restore-backup", "--export-save", "--import-save"}) {
            const std::string name = action;
            const bool takesValue = name != "--backups";
            if (word == name) {
                SaveCommand command{name, ""};
                size_t erase = 1;
                // The next word is taken as the value whatever it looks like. With no next word
                // the argument stays empty, and RunSaveCommand answers that with exit code 2.
                if (takesValue && i + 1 < words.size()) {
                    command.argument = words[i + 1];
                    erase = 2;
                }
                words.erase(words.begin() + static_cast<long>(i),
                            words.begin() + static_cast<long>(i + erase));
                return command;
            }
            // The joined form: "--restore-backup=3" gives the argument "3". The rfind from
            // position 0 matches only at the start of the word.
            if (takesValue && word.rfind(name + "=", 0) == 0) {
                // The value is copied before the erase, because word refers to an element of the
                // vector.
                SaveCommand command{name, word.substr(name.size() + 1)};
                words.erase(words.begin() + static_cast<long>(i));
                return command;
            }
        }
    }
    return std::nullopt;
}

int RunSaveCommand(const SaveCommand& command, std::ostream& out, std::ostream& err) {
    // The answer is the command's own lines; the log adds only errors.
    engine::Log::SetQuiet(true);
    // Handled before the argument check, since listing takes no argument, and before the lock,
    // since it replaces nothing.
    if (command.action == "--backups") return ListBackups(out);
    if (command.argument.empty()) {
        err << "pixling: " << command.action << " needs "
            << (command.action == "--restore-backup" ? "a backup number" : "a file name") << "\n";
        return 2;
    }
    const fs::path file = SaveFile();
    std::string error;
    // What replaces the save waits for no running game: its next save would undo it.
    std::shared_ptr<engine::SaveLock> hold;
    // Export leaves the save in place and skips the lock. For restore and import, hold stays in
    // scope until this function returns, so it covers the whole replacement.
    if (command.action != "--export-save") {
        hold = engine::SaveLock::Take(file, error);
        if (!hold) {
            err << "pixling: " << error << "; nothing was changed\n";
            return 1;
        }
    }
    if (command.action == "--restore-backup") return RestoreBackup(command.argument, out, err);
    if (command.action == "--export-save") {
        // Tested before the store is opened, so a missing save gets its own message and no export
        // is attempted.
        if (!fs::exists(file)) {
            err << "pixling: there is no save at " << file.string() << " to export\n";
            return 1;
        }
        engine::SaveStore store(file);
        std::vector<std::string> leftOut;
        if (!ExportSave(store, command.argument, error, &leftOut)) {
            err << "pixling: " << error << "\n";
            return 1;
        }
        out << "wrote the save " << file.string() << " to " << command.argument << "\n";
        // Keys left out still give exit code 1 although the file was written, so a script does not
        // take a partial export for a complete one.
        if (leftOut.empty()) return 0;
        // A rescue of a damaged save: everything else is in the file.
        err << "pixling: " << leftOut.size() << (leftOut.size() == 1 ? " key" : " keys")
            << " could not be written:\n";
        for (const std::string& key : leftOut) err << "  " << key << "\n";
        return 1;
    }
    // A new Content is enough here: SaveContentCheck registers the sheets it needs and keeps only
    // a number from them.
    engine::Content content;
    engine::SaveStore store(file);
    if (!ImportSave(store, command.argument, error, SaveContentCheck(content))) {
        err << "pixling: " << error << "\n";
        return 1;
    }
    out << "replaced the save " << file.string() << " by " << command.argument << "\n";
    return 0;
}

std::string SaveCommandUsage() {
    return "  --backups      list the automatic backups of the save (time, form, wave, pixels)\n"
           "  --restore-backup N  put backup N of --backups back; the save it replaces\n"
           "                 becomes a backup first\n"
           "  --export-save FILE  write the whole save as one JSON document\n"
           "  --import-save FILE  check FILE completely, then replace the save with it;\n"
           "                 a file with any fault changes nothing\n";
}

}  // namespace pixling
