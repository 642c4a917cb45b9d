/*
 * Copies a live save database into dated files and swaps one of them back in on request. Both
 * directions build the new file under a temporary name beside its destination and rename it into
 * place only once the copy has succeeded. The file names are the only record: List parses them
 * afresh and sorts by time, and Prune relies on that order. Restore ties the steps together: check
 * the chosen copy, back up the current save, replace it, then prune.
 */
#include "platform/store/save_backups.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/store/sqlite_copy.h"
#include "platform/store/user_paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = ".db";

// Deletes a database together with the side files SQLite may leave next to it; the empty suffix
// stands for the file itself. Errors are ignored, since a missing file is no failure here.
void RemoveWithJournals(const fs::path& file) {
    std::error_code ignored;
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(file.string() + extra, ignored);
    }
}

}  // namespace

// The backup API reads through the open connection, so content still in the write-ahead log is
// included, which a plain copy of the main file would miss. A failure can leave a partly written
// target, which the caller has to remove.
bool detail::CopyDatabase(sqlite3* from, const fs::path& to, std::string& reason) {
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        reason = sqlite3_errmsg(target);
        sqlite3_close_v2(target);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", from, "main");
    bool ok = backup != nullptr;
    if (backup) {
        // -1 asks for all pages in one step, so anything but SQLITE_DONE, a busy database
        // included, counts as failure; there is no retry.
        const int code = sqlite3_backup_step(backup, -1);
        ok = code == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    // The backup calls leave their error on the target connection, so the text is read there,
    // before the close.
    if (!ok) reason = sqlite3_errmsg(target);
    // A copy in rollback-journal mode is one self-contained file.
    if (ok) sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close_v2(target);
    return ok;
}

SaveBackups::SaveBackups(fs::path storeFile)
    : storeFile_(std::move(storeFile)),
      folder_(storeFile_.parent_path() / "backups"),
      prefix_(storeFile_.stem().string() + "-") {}

bool SaveBackups::Make(const SaveStore& store, int64_t unixSeconds, bool prune) {
    if (!store.IsOpen() || !UserPaths::CreateFolder(folder_)) return false;
    std::string name = prefix_ + std::to_string(unixSeconds);
    fs::path file = folder_ / (name + kSuffix);
    std::error_code error;
    // Two copies made for the same second get distinct names: save-1767000000.db, then
    // save-1767000000-2.db.
    for (int n = 2; fs::exists(file, error); ++n) {
        file = folder_ / (name + "-" + std::to_string(n) + kSuffix);
    }
    // List passes over this name, since its extension is .partial and not .db, so an interrupted
    // copy is never offered as a backup.
    const fs::path partial = file.string() + ".partial";
    RemoveWithJournals(partial);
    std::string reason;
    if (!store.CopyTo(partial, reason)) {
        RemoveWithJournals(partial);
        Log::Error("save backups: cannot copy " + store.File().string() + ": " + reason);
        return false;
    }
    fs::rename(partial, file, error);
    if (error) {
        RemoveWithJournals(partial);
        Log::Error("save backups: cannot keep " + file.string() + ": " + error.message());
        return false;
    }
    if (prune) Prune();
    return true;
}

void SaveBackups::Prune() const {
    std::vector<Entry> all = List();
    // List is newest first, so with ten copies indexes 8 and 9, the two oldest, go.
    for (size_t i = kKeep; i < all.size(); ++i) RemoveWithJournals(all[i].file);
}

std::string SaveBackups::ReadKey(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                if (text) value = reinterpret_cast<const char*>(text);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return value;
}

std::vector<SaveBackups::Entry> SaveBackups::List() const {
    std::vector<Entry> out;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(prefix_, 0) != 0 || item.path().extension() != kSuffix) continue;
        const std::string stem = item.path().stem().string().substr(prefix_.size());
        // Only "<stem>-<seconds>" and "<stem>-<seconds>-<n>": another save's copies differ.
        if (stem.empty() || stem.find_first_not_of("0123456789-") != std::string::npos) continue;
        Entry entry{item.path(), 0};
        try {
            // stoll stops at the dash, so "1767000000-2" gives 1767000000. A stem of only dashes
            // or a number too large throws, and the file is skipped.
            entry.unixSeconds = std::stoll(stem);
        } catch (const std::exception&) {
            continue;
        }
        out.push_back(entry);
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.unixSeconds != b.unixSeconds ? a.unixSeconds > b.unixSeconds : a.file > b.file;
    });
    return out;
}

bool SaveBackups::Readable(const fs::path& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        }
        sqlite3_finalize(statement);
        // With ok false the prepare below is skipped, and the last finalize would otherwise get
        // the statement just freed.
        statement = nullptr;
        // A sound database without the entries table, such as an empty file, fails at this
        // prepare.
        ok = ok &&
             sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &statement, nullptr) ==
                 SQLITE_OK &&
             sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return ok;
}

bool SaveBackups::Restore(const Entry& chosen, int64_t unixSeconds, std::string& error) {
    // Checked first, so an unreadable choice costs neither a new backup nor the current save.
    if (!Readable(chosen.file)) {
        error = "the backup " + chosen.file.filename().string() + " cannot be read";
        return false;
    }
    std::error_code missing;
    if (fs::exists(storeFile_, missing)) {
        SaveStore current(storeFile_);
        // Not pruned yet: the chosen copy may be the oldest.
        if (current.IsOpen() && !Make(current, unixSeconds, false)) {
            error = "the current save could not be kept as a backup";
            return false;
        }
    }
    if (!CopyInto(chosen.file, storeFile_)) {
        error = "the backup " + chosen.file.filename().string() + " could not be put back";
        return false;
    }
    // Only now is the chosen copy no longer needed: with eight copies before, Make brought nine,
    // and the oldest, perhaps the chosen one, goes here.
    Prune();
    return true;
}

bool SaveBackups::CopyInto(const fs::path& from, const fs::path& to) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Log::Error("save backups: cannot open " + from.string() + ": " + sqlite3_errmsg(source));
        sqlite3_close_v2(source);
        return false;
    }
    // Next to the target, so the rename stays within one folder; leftovers of an interrupted
    // restore are cleared first.
    const fs::path partial = to.string() + ".restoring";
    RemoveWithJournals(partial);
    std::string reason;
    const bool copied = detail::CopyDatabase(source, partial, reason);
    sqlite3_close_v2(source);
    if (!copied) {
        RemoveWithJournals(partial);
        Log::Error("save backups: cannot copy " + from.string() + ": " + reason);
        return false;
    }
    // The old journals belong to the old file; left behind they would be read into the new one.
    std::error_code error;
    for (const char* extra : {"-wal", "-shm", "-journal"}) fs::remove(to.string() + extra, error);
    fs::rename(partial, to, error);
    if (error) {
        RemoveWithJournals(partial);
        Log::Error("save backups: cannot put " + from.string() + " in place of " + to.string() +
                   ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace engine
