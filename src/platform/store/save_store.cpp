/*
 * Keeps one SQLite connection with a set of prepared statements, and turns the store's calls into
 * runs of them. The constructor calls Open, which judges an existing file first, then uses it,
 * moves it aside or leaves it alone, and prepares the statements last, once the table is there.
 * Writes and deletes meet in Apply, loads in Read. BeginBatch and EndBatch share a depth counter
 * and failure flags with Apply and FailSave, so one failed write turns the outermost commit into a
 * rollback. A null db in Impl marks a closed store, and the methods test it before they touch a
 * statement.
 */
#include "platform/store/save_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/settings.h"
#include "platform/store/sqlite_copy.h"
#include "platform/store/user_paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the SQLite header ("PXLG"), so a foreign
// database is told apart from a fresh one.
constexpr int kApplicationId = 0x50584c47;
// Judge sets aside a laid-out file with any other user_version, and nothing here converts one
// layout to another. Raising this number alone would make the game start empty beside every save
// of version 1.
constexpr int kSchemaVersion = 1;
// Long enough for another copy of the game to finish a save, short enough
// not to freeze the frame for long.
constexpr int kBusyMilliseconds = 1000;
// The write-ahead log is folded into the file after every save group and then kept at most this
// size, so the save needs little more room than its own bytes: on a small quota an unbounded
// log fills the disk and no save succeeds again.
constexpr int kJournalLimitBytes = 64 * 1024;

// Table and both header numbers land in one transaction. If the process ends halfway, the file
// still has no table and both numbers at 0, which Judge takes for Fresh, so the next start lays it
// out again instead of meeting a half-made store.
std::string CreateSchemaSql() {
    return "BEGIN;"
           "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) +
           ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The low byte of an extended SQLite code is its primary code, so this works whether or not
// extended codes are switched on. For example 779 (a corrupt index) & 0xff gives 11,
// SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a kept statement when its use ends, so it can run again.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    // The reset also ends the read that a stepped SELECT holds open. Clearing the bindings drops
    // the pointers to the caller's text, which may be gone by the next use.
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    // Parameters count from 1. SQLITE_STATIC makes SQLite keep the pointer instead of copying, so
    // the text must outlive this Use.
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

// Runs a query whose first column of the first row is wanted (the pragmas).
int QueryFirst(sqlite3* db, const char* sql, std::string& first) {
    // Stays null when the prepare fails, and sqlite3_finalize takes null, so there is a single way
    // out.
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            // The text belongs to the statement and goes with it, so it is copied into `first`
            // before the finalize. A NULL column becomes an empty string.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            first = text ? reinterpret_cast<const char*>(text) : "";
            // A row and an empty result both count as success, so callers compare with SQLITE_OK
            // alone.
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            first.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// What Open does with the file hangs on this. Sound is used as it is, Fresh still needs its table,
// Damaged is renamed and replaced by a new store, and Unusable (locked or unreadable, say) stays
// where it is while the store remains closed.
enum class Verdict { Sound, Fresh, Damaged, Unusable };

struct Judgement {
    Verdict verdict;
    // Ends up in the error log; empty for Sound and Fresh.
    std::string reason;
};

// Decides whether an existing file can be used, reading it and nothing more.
Judgement Judge(sqlite3* db) {
    auto failed = [db](int code) {
        return Judgement{IsDamage(code) ? Verdict::Damaged : Verdict::Unusable, sqlite3_errmsg(db)};
    };
    std::string value;
    // A healthy database answers with the single row "ok"; otherwise the first row describes a
    // problem and serves as the reason. A query that fails outright is sorted by its code instead,
    // so a file that is merely busy is not taken for a damaged one.
    if (int code = QueryFirst(db, "PRAGMA integrity_check", value); code != SQLITE_OK) {
        return failed(code);
    }
    if (value != "ok") return {Verdict::Damaged, "integrity check: " + value};

    std::string applicationId, version, tables;
    for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId},
                            std::pair{"PRAGMA user_version", &version},
                            std::pair{"SELECT count(*) FROM sqlite_schema", &tables}}) {
        if (int code = QueryFirst(db, sql, *out); code != SQLITE_OK) return failed(code);
    }
    // All three must be zero. A file without our id that already holds tables belongs to some
    // other program and falls through to the next check, so no table of ours is added to it.
    if (applicationId == "0" && version == "0" && tables == "0") return {Verdict::Fresh, ""};
    if (applicationId != std::to_string(kApplicationId)) {
        return {Verdict::Damaged,
                "it is not a pixling save store (application id " + applicationId + ")"};
    }
    if (version != std::to_string(kSchemaVersion)) {
        return {Verdict::Damaged, "its layout version is " + version + ", this game reads " +
                                      std::to_string(kSchemaVersion)};
    }
    // Preparing is enough to make SQLite resolve the table and both columns; the statement is
    // never stepped.
    sqlite3_stmt* probe = nullptr;
    int code =
        sqlite3_prepare_v2(db, "SELECT key, value FROM entries LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (code != SQLITE_OK) {
        // SQLITE_ERROR is what a missing table or column gives, so it means a wrong layout. Other
        // codes that are not damage, such as a lock held too long, leave the file in place.
        if (!IsDamage(code) && (code & 0xff) != SQLITE_ERROR) return failed(code);
        return {Verdict::Damaged, std::string("its key-value table is not laid out as expected: ") +
                                      sqlite3_errmsg(db)};
    }
    return {Verdict::Sound, ""};
}

// A name next to the file that no earlier set-aside file has taken.
fs::path SetAsideName(const fs::path& file) {
    // A first damaged save.db might become "save.db.corrupt-1700000000". A second one within the
    // same second finds that name taken and gets "save.db.corrupt-1700000000-2". If the existence
    // check itself fails it reports false, which ends the search.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
    fs::path name = base;
    std::error_code error;
    for (int n = 2; fs::exists(name, error); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

// The connection, its kept statements and the state of the running batch. The statements belong to
// the connection, so they are made after it and released before it.
struct SaveStore::Impl {
    // Null while the store is closed, either before Open or after GiveUp.
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // How many batches are open inside each other. Only the steps 0 to 1 and 1 to 0 touch the
    // database.
    int batchDepth = 0;
    bool batchFailed = false;     // a write failed: the batch is lost
    bool batchAbandoned = false;  // a batch ended without Commit
    // Counts write statements that succeeded, not rows: deleting an absent key counts too.
    int batchChanges = 0;

    ~Impl() { Close(); }

    // The statements go first, because sqlite3_close_v2 puts off the real close while any is left,
    // and SetAside renames the file right after this. Both SQLite calls accept null and every
    // pointer is cleared, so the destructor may run this again after GiveUp.
    void Close() {
        for (sqlite3_stmt* statement : {put, get, has, erase, eraseAll, begin, commit, rollback}) {
            sqlite3_finalize(statement);
        }
        put = get = has = erase = eraseAll = begin = commit = rollback = nullptr;
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Needs the entries table, since SQLite checks names while preparing. On a failure the
    // statements already made stay in their slots, and the Close in GiveUp releases them.
    bool Prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&put, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)"},
            {&get, "SELECT value FROM entries WHERE key = ?1"},
            {&has, "SELECT 1 FROM entries WHERE key = ?1"},
            {&erase, "DELETE FROM entries WHERE key = ?1"},
            {&eraseAll, "DELETE FROM entries"},
            {&begin, "BEGIN"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (auto [slot, sql] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) !=
                SQLITE_OK) {
                return false;
            }
        }
        return true;
    }

    // Opens a file that exists and judges it, reading it and nothing more.
    Judgement OpenExisting(const fs::path& file) {
        // Without the CREATE flag, a file that vanished since the existence check is an error and
        // not a new empty database. A failed open normally still leaves a handle in db, which
        // carries the message and has to be closed.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            return {Verdict::Unusable, sqlite3_errmsg(db)};
        }
        // Until the file is judged sound, closing must not fold its journal
        // into it: a damaged file stays exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Set before judging, because reading may also have to wait for another process.
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        Judgement judgement = Judge(db);
        // From here on the file is kept, so closing may fold its journal in again.
        if (judgement.verdict == Verdict::Sound || judgement.verdict == Verdict::Fresh) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            // SQLite quietly opens a write-protected file for reading even when asked for both, so
            // this has to be asked separately.
            if (sqlite3_db_readonly(db, "main") == 1) {
                Log::Error("save store: " + file.string() +
                           " is read-only; progress is loaded but will not be saved");
            }
        }
        return judgement;
    }
};

SaveStore::SaveStore(fs::path file) : file_(std::move(file)), impl_(std::make_unique<Impl>()) {
    Open();
}

void SaveStore::Open() {
    // A bare file name has no parent path and needs no folder.
    if (file_.has_parent_path() && !UserPaths::CreateFolder(file_.parent_path())) {
        return GiveUp("its folder cannot be created");
    }
    // Stays true when there is no file, and also after a damaged one was moved aside: in both
    // cases a new database is created below and needs its table.
    bool fresh = true;
    std::error_code error;
    if (fs::exists(file_, error)) {
        const Judgement judgement = impl_->OpenExisting(file_);
        switch (judgement.verdict) {
            case Verdict::Unusable:
                return GiveUp(judgement.reason);
            case Verdict::Damaged:
                // SetAside has already given up when it returns false. When it succeeds it leaves
                // db null, which leads into the creation below.
                if (!SetAside(judgement.reason)) return;
                break;
            case Verdict::Sound:
            case Verdict::Fresh:
                fresh = judgement.verdict == Verdict::Fresh;
                break;
        }
    }
    // A sound or fresh file is already open at this point and keeps the connection it was judged
    // on.
    if (!impl_->db) {
        if (sqlite3_open_v2(file_.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            return GiveUp(sqlite3_errmsg(impl_->db));
        }
        sqlite3_busy_timeout(impl_->db, kBusyMilliseconds);
    }
    sqlite3_extended_result_codes(impl_->db, 1);

    std::string mode;
    if (QueryFirst(impl_->db, "PRAGMA journal_mode = WAL", mode) != SQLITE_OK || mode != "wal") {
        Log::Debug("save store: " + file_.string() + " keeps journal mode '" + mode + "'");
    }
    // Commits survive a crash of the game; only a power cut can lose the
    // last ones, and it never damages the file. Saves stay cheap enough for
    // every purchase.
    sqlite3_exec(impl_->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(impl_->db,
                 ("PRAGMA journal_size_limit = " + std::to_string(kJournalLimitBytes)).c_str(),
                 nullptr, nullptr, nullptr);
    if (fresh && sqlite3_exec(impl_->db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) !=
                     SQLITE_OK) {
        // The message is copied into the string before GiveUp closes the connection that owns it.
        return GiveUp(std::string("cannot lay out a new store: ") + sqlite3_errmsg(impl_->db));
    }
    if (!impl_->Prepare()) return GiveUp(sqlite3_errmsg(impl_->db));
}

bool SaveStore::SetAside(const std::string& reason) {
    // The connection must be gone before the files move. Checkpointing on close is still off for a
    // damaged file, so the write-ahead log keeps its content.
    impl_->Close();
    const fs::path aside = SetAsideName(file_);
    std::error_code error;
    fs::rename(file_, aside, error);
    // The journals go with it: left behind, they would be read into the
    // new store.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file_.string() + journal;
        // Kept apart from `error`, which the existence check would otherwise overwrite. After a
        // first failed rename the remaining journals are not moved.
        std::error_code missing;
        if (!error && fs::exists(from, missing)) fs::rename(from, aside.string() + journal, error);
    }
    if (error) {
        GiveUp("it cannot be used (" + reason + ") and cannot be moved aside: " + error.message());
        return false;
    }
    setAside_ = aside;
    Log::Error("save store: " + file_.string() + " cannot be used (" + reason +
               "); it was moved aside unchanged to " + aside.string() +
               " and the game starts from an empty store");
    return true;
}

// Closing leaves db null, and that alone makes later writes fail and loads find nothing.
void SaveStore::GiveUp(const std::string& reason) {
    Log::Error("save store: cannot open " + file_.string() + ": " + reason +
               "; progress will not be saved in this run");
    impl_->Close();
}

// Defined here because Impl is complete only in this file, and the unique_ptr needs it complete to
// destroy it.
SaveStore::~SaveStore() = default;

fs::path SaveStore::DefaultFile(const Settings& settings) {
    return UserPaths::DataDir(settings) / "save.db";
}

bool SaveStore::IsOpen() const {
    return impl_->db != nullptr;
}

// Returns false in every case, so callers can log and leave in one statement. Save and SaveJson
// also come here before Apply when a value cannot be stored, and so such a value spoils its batch
// just like a failed write.
bool SaveStore::FailSave(std::string_view key, std::string_view reason) {
    const bool inBatch = impl_->batchDepth > 0;
    Log::Error("save store: " + Quoted(key) + " was not saved: " + std::string(reason) +
               (inBatch ? "; its whole batch is rolled back" : ""));
    if (inBatch) impl_->batchFailed = true;
    return false;
}

namespace {
void (*writeWatcher)(std::string_view key) = nullptr;
}  // namespace

void SaveStore::WatchWrites(void (*watcher)(std::string_view key)) {
    writeWatcher = watcher;
}

bool SaveStore::Apply(Change change, std::string_view key, std::string_view json) {
    // After a failure the rest of the batch is skipped without more log lines. This matters most
    // when BEGIN itself failed: with no transaction open, each write would otherwise be stored by
    // itself.
    if (impl_->batchDepth > 0 && impl_->batchFailed) return false;
    if (writeWatcher) writeWatcher(key);
    if (!impl_->db) return FailSave(key, "the store is not open");
    sqlite3_stmt* statement = change == Change::Put     ? impl_->put
                              : change == Change::Erase ? impl_->erase
                                                        : impl_->eraseAll;
    // The key and JSON text are bound without a copy. They outlive `use`, since both belong to the
    // caller.
    Use use(statement);
    // The delete-all statement has no parameter; its key is just a label for the log and the
    // watcher.
    if (change != Change::EraseAll) use.Bind(1, key);
    if (change == Change::Put) use.Bind(2, json);
    if (use.Step() != SQLITE_DONE) return FailSave(key, sqlite3_errmsg(impl_->db));
    ++impl_->batchChanges;
    // Inside a batch the transaction is still open and cannot be folded in, so EndBatch does this
    // after its commit.
    if (impl_->batchDepth == 0) Checkpoint();
    return true;
}

void SaveStore::Checkpoint() {
    // Passive: it never waits for a reader (an export beside the game); what it cannot fold in
    // now is folded in after the next save.
    sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::optional<nlohmann::json> SaveStore::Read(std::string_view key) const {
    if (!impl_->db) return std::nullopt;
    Use use(impl_->get);
    use.Bind(1, key);
    const int code = use.Step();
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Log::Error("save store: cannot read " + Quoted(key) + ": " + sqlite3_errmsg(impl_->db));
        return std::nullopt;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 0));
    const int size = sqlite3_column_bytes(impl_->get, 0);
    // Checked on the raw text, before the parser builds anything from it.
    if (detail::NestsTooDeep(std::string_view(text, static_cast<size_t>(size)))) {
        Log::Error("save store: the value stored under " + Quoted(key) +
                   " nests deeper than a saved value can; it is ignored");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value. Parsing
    // copies what it needs before `use` resets the statement that owns the text.
    nlohmann::json json = nlohmann::json::parse(text, text + size, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("save store: the value stored under " + Quoted(key) +
                   " is not valid JSON; it is ignored");
        return std::nullopt;
    }
    return json;
}

void SaveStore::ReportMismatch(std::string_view key, const nlohmann::json& stored,
                               std::string_view reason) const {
    constexpr size_t kShown = 80;
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw in the middle of reporting. A dump of 100 bytes is shown as its first 80 and "...".
    std::string shown = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > kShown) shown.replace(kShown, std::string::npos, "...");
    Log::Error("save store: the value stored under " + Quoted(key) + " (" + shown +
               ") was not restored: " + std::string(reason));
}

bool SaveStore::HasKey(std::string_view key) const {
    if (!impl_->db) return false;
    Use use(impl_->has);
    use.Bind(1, key);
    const int code = use.Step();
    // A failed lookup is logged and then answers false, just as an absent key does.
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("save store: cannot look up " + Quoted(key) + ": " + sqlite3_errmsg(impl_->db));
    }
    return code == SQLITE_ROW;
}

bool SaveStore::CopyTo(const fs::path& file, std::string& reason) const {
    if (!impl_->db) {
        reason = "the store is not open";
        return false;
    }
    return detail::CopyDatabase(impl_->db, file, reason);
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    if (!impl_->db) return keys;
    sqlite3_stmt* statement = nullptr;
    // Keys are ordered by their bytes, SQLite's default, so "Zoo" comes before "apple".
    if (sqlite3_prepare_v2(impl_->db, "SELECT key FROM entries ORDER BY key", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    return keys;
}

bool SaveStore::SaveJson(std::string_view key, const nlohmann::json& value) {
    // The JSON library writes NaN and infinity as null, which would silently lose the number, so
    // such a value is refused.
    if (!detail::AllFinite(value)) return FailSave(key, "it holds a number that is not finite");
    return Apply(Change::Put, key, value.dump());
}

bool SaveStore::Delete(std::string_view key) {
    return Apply(Change::Erase, key);
}

bool SaveStore::DeleteAll() {
    return Apply(Change::EraseAll, "(every key)");
}

void SaveStore::BeginBatch() {
    // An inner batch joins the transaction already running and leaves the flags alone, so an
    // earlier failure is not forgotten.
    if (impl_->batchDepth++ > 0) return;
    impl_->batchFailed = false;
    impl_->batchAbandoned = false;
    impl_->batchChanges = 0;
    if (!impl_->db) {
        // Makes every write of the batch return false and EndBatch report failure. The reason was
        // logged when the store gave up.
        impl_->batchFailed = true;
        return;
    }
    Use use(impl_->begin);
    // A plain BEGIN takes no lock yet; the first read or write in the batch does.
    if (use.Step() != SQLITE_DONE) {
        Log::Error(std::string("save store: cannot start a batch: ") + sqlite3_errmsg(impl_->db));
        impl_->batchFailed = true;
    }
}

bool SaveStore::EndBatch(bool commit) {
    // Recorded before the depth is looked at, so an inner batch dropped without Commit condemns
    // the outer one too.
    if (!commit) impl_->batchAbandoned = true;
    // An inner Commit writes nothing. Its true means only that the batch has not failed so far.
    if (--impl_->batchDepth > 0) return !impl_->batchFailed && !impl_->batchAbandoned;

    bool saved = !impl_->batchFailed && !impl_->batchAbandoned;
    // A batch that only read (LoadAll) has nothing to lose when dropped.
    const bool lost = impl_->batchFailed || impl_->batchChanges > 0;
    // Cleared only now, after `saved` and `lost` were worked out from them.
    impl_->batchFailed = impl_->batchAbandoned = false;
    if (saved) {
        Use use(impl_->commit);
        if (use.Step() != SQLITE_DONE) {
            Log::Error(std::string("save store: a batch could not be committed: ") +
                       sqlite3_errmsg(impl_->db));
            saved = false;
        }
    }
    if (saved && impl_->batchChanges > 0) Checkpoint();
    // Also reached when COMMIT failed, which can leave the transaction open; the next BEGIN would
    // then fail. Example: of two saves the second fails, so `saved` is false and `lost` true, and
    // the rollback takes the first one back as well.
    if (!saved) {
        // Some failures end the transaction by themselves.
        if (impl_->db && !sqlite3_get_autocommit(impl_->db)) {
            Use use(impl_->rollback);
            use.Step();
        }
        if (lost) {
            Log::Error("save store: a batch was rolled back; nothing of it was written to " +
                       file_.string());
        }
    }
    return saved;
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store) {
    store_.BeginBatch();
}

// Runs on an early return or an exception too, and so keeps the depth balanced with BeginBatch.
SaveStore::Batch::~Batch() {
    if (!ended_) store_.EndBatch(false);
}

bool SaveStore::Batch::Commit() {
    // A second Commit must not lower the depth again, or it would end an enclosing batch.
    if (ended_) return false;
    ended_ = true;
    return store_.EndBatch(true);
}

}  // namespace engine
