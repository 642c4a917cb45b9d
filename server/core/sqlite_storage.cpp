/*
 * Keeps devices, players, table rows, scores, analytics, token revocations and rate-limit state in
 * one SQLite file. Lookups borrow a read-only connection through ReadLease, while changes go to
 * the single writing connection as jobs that Submit gathers and CommitBatch commits together, so
 * callers who arrive at once share a commit. Statements are prepared once for a connection and
 * reused, with Use resetting them when a scope ends. The constructor switches to WAL and migrates
 * the schema before it opens the readers, and starts the checkpoint thread last. From then on that
 * thread copies the WAL back into the database, woken by the commit hook. The writing connection
 * and its statement cache have no lock of their own: they rely on one leader at a time.
 */
#include "server/core/sqlite_storage.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/core/schema.h"
#include "server/core/token.h"

namespace backend {

// A prepared statement that binds by position and resets itself when the scope that used it
// ends, so a cached statement is always ready for the next call.
class SqliteStorage::Statement {
public:
    // The persistent flag tells SQLite that the statement will be kept for long. On failure stmt_
    // stays null and the constructor throws, so the caches hold no half-made statement.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(std::string("storage: cannot prepare a statement: ") +
                                     sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    // Parameters count from 1, while the columns read by Int, Text and IsNull count from 0.
    // Returning the statement lets binds chain into Step.
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary may be
        // passed, as AddAnalytics does with a fresh dump(). Without the copy the statement would
        // read freed memory at Step.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindReal(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    Statement& BindNull(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    // True while there is a row; throws on an error.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // The message is copied before the reset, since a later call on the connection may replace
        // it.
        const std::string reason = sqlite3_errmsg(db_);
        Reset();
        throw std::runtime_error("storage: " + reason);
    }
    // A NULL column reads as 0 here. Where NULL means something else, the caller must ask IsNull,
    // as CheckSession does.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // bytes of the converted text. Taking the length explicitly keeps embedded zero bytes;
        // NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    // Clearing the bindings matters as well as the reset: sqlite3_reset keeps the old values,
    // which would otherwise carry over into a later call that forgets to bind one.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // Counts the rows of the connection's latest finished INSERT, UPDATE or DELETE, so read it
    // right after Step, before another write runs on the same connection. An insert that ends in
    // DO NOTHING counts 0.
    int Changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace {

using Statement = SqliteStorage::Statement;

// Resets a statement at the end of the scope that used it.
class Use {
public:
    explicit Use(Statement& s) : s_(s) {}
    // Also runs when Step or a bind chain throws. A SELECT left standing on a row would keep its
    // read transaction open, and with it an old snapshot that holds back checkpoints.
    ~Use() { s_.Reset(); }
    Statement* operator->() { return &s_; }

private:
    Statement& s_;
};

}  // namespace

// A read-only connection with its own prepared statements. WAL lets any number of them read
// while the one writer writes, so lookups never wait for a write.
struct SqliteStorage::Reader {
    sqlite3* db = nullptr;
    // Keyed by the pointer, not by the characters, so pass string literals. A buffer built at run
    // time could reuse an address and get the statement of another query.
    std::map<const char*, std::unique_ptr<Statement>> statements;
    ~Reader() {
        // Statements go before the connection: sqlite3_close refuses to close a connection that
        // still has unfinalized ones.
        statements.clear();
        sqlite3_close(db);
    }
};

// Lends one reader to one caller for the length of a scope. Declare the lease before the Use of
// its statement: locals are destroyed in reverse order, so the statement is reset before another
// thread can pick up the reader.
class SqliteStorage::ReadLease {
public:
    // A caller never waits for a reader: with none idle it opens one more, so there are as
    // many as callers ever read at once (at most the server's threads).
    explicit ReadLease(SqliteStorage& owner) : owner_(owner) {
        {
            std::lock_guard lock(owner_.readerMutex_);
            if (!owner_.readers_.empty()) {
                reader_ = std::move(owner_.readers_.back());
                owner_.readers_.pop_back();
                return;
            }
        }
        // Opened outside the lock, so a slow open does not hold up callers who are taking or
        // returning readers.
        reader_ = owner_.OpenReader();
    }
    // A reader opened for a burst joins the idle ones rather than closing, so it keeps its
    // prepared statements for the next caller.
    ~ReadLease() {
        std::lock_guard lock(owner_.readerMutex_);
        owner_.readers_.push_back(std::move(reader_));
    }
    Statement& Prepare(const char* sql) {
        auto& slot = reader_->statements[sql];
        if (!slot) slot = std::make_unique<Statement>(reader_->db, sql);
        return *slot;
    }

private:
    SqliteStorage& owner_;
    std::unique_ptr<Reader> reader_;
};

// The order of the steps matters. WAL mode and the tables must exist before the readers open, as a
// read-only connection can create neither. The thread starts last because it uses checkpointDb_,
// and because a throw after its start would destroy a thread that is still joinable, which ends
// the process.
SqliteStorage::SqliteStorage(const std::filesystem::path& file) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open usually still hands back a connection, which holds the error message and
        // must be closed.
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("storage: cannot open " + file.string() + ": " + reason);
    }
    // Milliseconds: a statement that meets another connection's lock retries for up to 5 seconds
    // before it fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL syncs at checkpoints and not at each commit. A power cut may lose the
    // latest commits but does not corrupt the database.
    Exec("PRAGMA synchronous=NORMAL");
    // Foreign key enforcement is a setting of the connection, not of the file, so it must be set
    // again at each start. It is set on db_ because that is where rows are written.
    Exec("PRAGMA foreign_keys=ON");
    Migrate();
    for (int i = 0; i < kReaders; ++i) readers_.push_back(OpenReader());
    if (sqlite3_open_v2(file.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error("storage: cannot open " + file.string() + " for checkpoints");
    }
    sqlite3_busy_timeout(checkpointDb_, 5000);
    // Our hook replaces SQLite's own checkpoint after a commit, which would run in the commit.
    sqlite3_wal_hook(db_, &SqliteStorage::OnWalCommit, this);
    // The thread has its own connection, so its copying does not occupy the one that commits.
    checkpointer_ = std::thread([this] { RunCheckpoints(); });
}

std::unique_ptr<SqliteStorage::Reader> SqliteStorage::OpenReader() {
    auto reader = std::make_unique<Reader>();
    if (sqlite3_open_v2(file_.c_str(), &reader->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The throw destroys the Reader, whose destructor closes the handle a failed open may
        // leave.
        throw std::runtime_error("storage: cannot open " + file_.string() + " for reading");
    }
    sqlite3_busy_timeout(reader->db, 5000);
    return reader;
}

// Callers are done before the storage goes (the server stops first).
SqliteStorage::~SqliteStorage() {
    {
        // The flag is set under the mutex so that the thread cannot test it, miss the change and
        // then sleep through the notify.
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointDue_.notify_one();
    if (checkpointer_.joinable()) checkpointer_.join();
    // Closed after the join, since the thread may be inside a checkpoint on it until then.
    sqlite3_close(checkpointDb_);
    readers_.clear();
    statements_.clear();
    // The writing connection closes last, after its statements are finalized. If no other
    // connection to the file remains, SQLite checkpoints and removes the WAL at this close.
    sqlite3_close(db_);
}

// Called by SQLite on the committing thread just after a commit, with the number of pages now in
// the WAL. It just raises a flag, so the writers waiting on that commit are not held up by the
// copying.
int SqliteStorage::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) {
        auto* storage = static_cast<SqliteStorage*>(self);
        {
            std::lock_guard lock(storage->checkpointMutex_);
            storage->checkpointWanted_ = true;
        }
        storage->checkpointDue_.notify_one();
    }
    // Any other code would be reported as an error by the commit statement, although the data is
    // already committed.
    return SQLITE_OK;
}

// A passive checkpoint copies what no reader still needs and never blocks a writer; the WAL
// starts over from its beginning at the first commit after a checkpoint that copied it all.
void SqliteStorage::RunCheckpoints() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointDue_.wait(lock, [&] { return stopping_ || checkpointWanted_; });
        if (stopping_) return;
        // Cleared before the checkpoint runs, so a commit that asks again meanwhile gets another
        // round. Several requests made before the thread wakes merge into one.
        checkpointWanted_ = false;
        // The mutex is released while copying, because OnWalCommit takes it inside a commit and
        // would otherwise wait for the whole checkpoint.
        lock.unlock();
        // The result is not needed: if pages are left over, the next commit that finds the WAL
        // still long asks again.
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
        lock.lock();
    }
}

// Runs directly on db_, outside the queue, as the constructor and Migrate do before there are
// other callers. The message belongs to SQLite, so it is copied before sqlite3_free.
void SqliteStorage::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("storage: " + file_.string() + ": " + reason);
    }
}

// For code that holds the writing connection: the constructor's migrations, CommitBatch and the
// jobs it runs. Lookups must use ReadLease::Prepare instead, since nothing here locks the cache.
Statement& SqliteStorage::Prepare(const char* sql) {
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<Statement>(db_, sql);
    return *slot;
}

// Blocks until the job is committed or has failed. The queue holds a bare pointer, so the job must
// stay alive until then, and so must whatever its run() refers to, because another caller's thread
// may run it. A job must not call Submit from run(): leading_ is still true, so it would wait for
// the commit it is part of.
void SqliteStorage::Submit(WriteJob& job) {
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&job);
    while (!job.done) {
        if (leading_) {
            job.woken.wait(lock);
            continue;
        }
        // No commit runs: this caller commits everything queued, its own write among it.
        leading_ = true;
        // Jobs leave in the order they came. If kMaxBatch were 2 and three jobs were queued, the
        // first two would commit now and the third would stay. A leader whose own job stayed
        // behind goes round the loop again, to lead or to wait.
        const size_t take = std::min(queue_.size(), kMaxBatch);
        std::vector<WriteJob*> batch(queue_.begin(),
                                     queue_.begin() + static_cast<std::ptrdiff_t>(take));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
        // Released during the commit so that new writes can queue up; they form the next batch.
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        leading_ = false;
        // Done is set and the owner notified while the mutex is held. The owner cannot leave
        // Submit without that mutex, so its job, and the condition variable in it, still exist
        // during the notify.
        for (WriteJob* other : batch) {
            other->done = true;
            if (other != &job) other->woken.notify_one();
        }
        // The first of the writes that came meanwhile leads the next commit.
        if (!queue_.empty()) queue_.front()->woken.notify_one();
    }
    lock.unlock();
    // The error surfaces on the thread that asked for the write, whichever thread ran it. Reading
    // it without the lock is fine because nobody touches a job once it is done.
    if (job.error) std::rethrow_exception(job.error);
}

// One transaction for the whole batch, one savepoint for each write in it: a write that fails
// is undone alone and reports its own error; a failed commit fails every write of the batch.
void SqliteStorage::CommitBatch(const std::vector<WriteJob*>& batch) {
    // A job that already has an error keeps it, so its caller sees its own cause and not the
    // batch's.
    auto failAll = [&](std::exception_ptr error) {
        for (WriteJob* job : batch) {
            if (!job->error) job->error = error;
        }
    };
    try {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens here,
        // before a job has run. If it fails, no job of the batch runs and all of them report this
        // error.
        Use(Prepare("BEGIN IMMEDIATE"))->Step();
    } catch (...) {
        return failAll(std::current_exception());
    }
    for (WriteJob* job : batch) {
        try {
            Use(Prepare("SAVEPOINT write"))->Step();
            try {
                job->run();
            } catch (...) {
                job->error = std::current_exception();
                // ROLLBACK TO undoes the work but leaves the savepoint in place, so the RELEASE
                // below is needed on both paths. With three jobs of which the second throws, the
                // first and third are still committed.
                Use(Prepare("ROLLBACK TO write"))->Step();
            }
            Use(Prepare("RELEASE write"))->Step();
        } catch (...) {
            // Catches a failing SAVEPOINT, ROLLBACK TO or RELEASE. An error from the job itself
            // came first and is kept.
            if (!job->error) job->error = std::current_exception();
        }
    }
    try {
        Use(Prepare("COMMIT"))->Step();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            // Ends the transaction if the failed commit left it open, so the next batch can begin.
            // SQLite may already have rolled back by itself, in which case this throws and the
            // error is dropped.
            Use(Prepare("ROLLBACK"))->Step();
        } catch (...) {
        }
        // The jobs ran and may have set their results, but nothing was kept, so each without an
        // error gets the commit's.
        failAll(error);
    }
}

// Brings an older or new file up to the latest schema and refuses one that is newer. The table
// gains a row for each migration applied, and the highest number is the file's version; an empty
// table counts as 0.
void SqliteStorage::Migrate() {
    Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int current = 0;
    {
        Use s(Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_version"));
        if (s->Step()) current = static_cast<int>(s->Int(0));
    }
    if (current > LatestSchemaVersion()) {
        throw std::runtime_error("storage: " + file_.string() + " has schema version " +
                                 std::to_string(current) + ", newer than this server knows (" +
                                 std::to_string(LatestSchemaVersion()) + ")");
    }
    for (const Migration& m : Migrations()) {
        // A file at version 3 with migrations 1 to 5 runs 4 and 5, in the order of the list.
        if (m.version <= current) continue;
        // The migration and its version row commit together, so a failure leaves the file at the
        // last complete version and the next start resumes there. The migration's own SQL must
        // therefore not begin or commit a transaction.
        Exec("BEGIN IMMEDIATE");
        try {
            Exec(m.sqlite);
            Use s(Prepare("INSERT INTO schema_version (version) VALUES (?)"));
            s->Bind(1, m.version).Step();
            Exec("COMMIT");
        } catch (...) {
            Exec("ROLLBACK");
            throw;
        }
    }
}

int SqliteStorage::SchemaVersion() {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    return s->Step() ? static_cast<int>(s->Int(0)) : 0;
}

std::optional<DeviceAccount> SqliteStorage::FindDevice(const std::string& deviceId) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT salt, secret_hash FROM devices WHERE device_id = ?"));
    s->Bind(1, deviceId);
    if (!s->Step()) return std::nullopt;
    return DeviceAccount{deviceId, s->Text(0), s->Text(1)};
}

// Returns false when the device id is taken; the stored salt and hash then stay as they were.
bool SqliteStorage::CreateDevice(const DeviceAccount& account, int64_t now) {
    return Write([&] {
        Use s(Prepare(
            "INSERT INTO devices (device_id, salt, secret_hash, created_at) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (device_id) DO NOTHING"));
        s->Bind(1, account.deviceId).Bind(2, account.salt).Bind(3, account.secretHash).Bind(4, now);
        s->Step();
        return s->Changes() == 1;
    });
}

FederationOutcome SqliteStorage::FederationLogin(const std::string& federationId,
                                                 const std::string& provider, int64_t now) {
    // The insert and the lookup share one transaction, so two first sign-ins with the same id end
    // with one player, and one of them sees created as true. For a known player the stored
    // provider is left unchanged.
    return Write([&] {
        FederationOutcome outcome;
        {
            Use s(Prepare(
                "INSERT INTO players (federation_id, provider, created_at) VALUES (?, ?, ?) "
                "ON CONFLICT (federation_id) DO NOTHING"));
            s->Bind(1, federationId).Bind(2, provider).Bind(3, now).Step();
            outcome.created = s->Changes() == 1;
        }
        Use s(Prepare("SELECT player_id, blocked FROM players WHERE federation_id = ?"));
        s->Bind(1, federationId);
        if (!s->Step()) throw std::runtime_error("storage: a player vanished while signing in");
        outcome.player = {s->Int(0), s->Int(1) != 0};
        return outcome;
    });
}

std::optional<Player> SqliteStorage::FindPlayer(const std::string& federationId) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT player_id, blocked FROM players WHERE federation_id = ?"));
    s->Bind(1, federationId);
    if (!s->Step()) return std::nullopt;
    return Player{s->Int(0), s->Int(1) != 0};
}

std::optional<Player> SqliteStorage::PlayerById(int64_t player) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT player_id, blocked FROM players WHERE player_id = ?"));
    s->Bind(1, player);
    if (!s->Step()) return std::nullopt;
    return Player{s->Int(0), s->Int(1) != 0};
}

bool SqliteStorage::UpdateEmail(const std::string& federationId, const std::string& email) {
    return Write([&] {
        Use s(Prepare("UPDATE players SET email = ? WHERE federation_id = ?"));
        s->Bind(1, email).Bind(2, federationId).Step();
        // SQLite counts matched rows even if the value is the same, so false means that no player
        // has this federation id.
        return s->Changes() == 1;
    });
}

void SqliteStorage::SetBlocked(int64_t player, bool blocked) {
    Write([&] {
        Use s(Prepare("UPDATE players SET blocked = ? WHERE player_id = ?"));
        s->Bind(1, blocked ? 1 : 0).Bind(2, player).Step();
    });
}

std::string SqliteStorage::InsertRow(int64_t player, const std::string& table,
                                     const nlohmann::json& columns, int64_t now) {
    const std::string rowId = RandomHex(16);
    // Serialized before the write is queued, so this work stays out of the shared transaction, and
    // a dump() that throws on invalid UTF-8 does so before anything is queued.
    const std::string text = columns.dump();
    return Write([&] {
        Use s(Prepare(
            "INSERT INTO table_rows (row_id, player_id, table_name, columns, version, created_at, "
            "updated_at) VALUES (?, ?, ?, ?, 1, ?, ?)"));
        s->Bind(1, rowId).Bind(2, player).Bind(3, table).Bind(4, text);
        s->Bind(5, now).Bind(6, now).Step();
        return rowId;
    });
}

UpdateResult SqliteStorage::UpdateRow(int64_t player, const std::string& table,
                                      const std::string& rowId, const nlohmann::json& columns,
                                      std::optional<int64_t> expectedVersion, int64_t now,
                                      int64_t& newVersion) {
    // The merge is SQLite's own (json_patch replaces the named columns and keeps the others),
    // so the commit runs one statement and no JSON code of ours.
    const std::string patch = columns.dump();
    return Write([&] {
        {
            // The version test and the increment are one statement, so of two updates that both
            // expect version 3 the first makes it 4 and the second matches nothing. An unset
            // expectation is bound as NULL, which turns the test off.
            Use s(Prepare(
                "UPDATE table_rows SET columns = json_patch(columns, ?1), version = version + 1, "
                "updated_at = ?2 WHERE row_id = ?3 AND player_id = ?4 AND table_name = ?5 "
                "AND (?6 IS NULL OR version = ?6) RETURNING version"));
            s->Bind(1, patch).Bind(2, now).Bind(3, rowId).Bind(4, player).Bind(5, table);
            if (expectedVersion) {
                s->Bind(6, *expectedVersion);
            } else {
                s->BindNull(6);
            }
            // SQLite makes the whole change before it returns the first RETURNING row, so one step
            // is enough. newVersion is written on this path alone.
            if (s->Step()) {
                newVersion = s->Int(0);
                return UpdateResult::Updated;
            }
        }
        // Nothing matched, so this tells why: a row that exists must have failed the version test.
        // It runs in the same transaction, so the row cannot change in between.
        Use s(Prepare(
            "SELECT 1 FROM table_rows WHERE row_id = ? AND player_id = ? AND table_name = ?"));
        s->Bind(1, rowId).Bind(2, player).Bind(3, table);
        return s->Step() ? UpdateResult::Stale : UpdateResult::NotFound;
    });
}

std::vector<TableRow> SqliteStorage::ReadRows(int64_t player, const std::string& table) {
    ReadLease reader(*this);
    Use s(
        reader.Prepare("SELECT row_id, version, columns, updated_at FROM table_rows "
                       "WHERE player_id = ? AND table_name = ? ORDER BY seq"));
    s->Bind(1, player).Bind(2, table);
    std::vector<TableRow> rows;
    while (s->Step()) {
        // Parsing has exceptions off, so unreadable text yields a discarded JSON value in that row
        // instead of failing the whole read.
        rows.push_back(
            {s->Text(0), s->Int(1), nlohmann::json::parse(s->Text(2), nullptr, false), s->Int(3)});
    }
    return rows;
}

void SqliteStorage::PutPushToken(int64_t player, const std::string& token, int64_t now) {
    Write([&] {
        // A player has one token: a new one replaces the old together with its time.
        Use s(
            Prepare("INSERT INTO push_tokens (player_id, token, updated_at) VALUES (?, ?, ?) "
                    "ON CONFLICT (player_id) DO UPDATE SET token = excluded.token, "
                    "updated_at = excluded.updated_at"));
        s->Bind(1, player).Bind(2, token).Bind(3, now).Step();
    });
}

void SqliteStorage::DeletePushToken(int64_t player) {
    Write([&] {
        Use s(Prepare("DELETE FROM push_tokens WHERE player_id = ?"));
        s->Bind(1, player).Step();
    });
}

std::vector<PushRegistration> SqliteStorage::PushTokens() {
    ReadLease reader(*this);
    Use s(
        reader.Prepare("SELECT player_id, token, updated_at FROM push_tokens ORDER BY player_id"));
    std::vector<PushRegistration> out;
    while (s->Step()) out.push_back({s->Int(0), s->Text(1), s->Int(2)});
    return out;
}

bool SqliteStorage::UnlockAchievement(int64_t player, const std::string& id, int64_t now) {
    return Write([&] {
        Use s(Prepare(
            "INSERT INTO achievements (player_id, achievement_id, unlocked_at) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, achievement_id) DO NOTHING"));
        s->Bind(1, player).Bind(2, id).Bind(3, now).Step();
        // True just for the first unlock; a repeat keeps the original time, by which Achievements
        // sorts.
        return s->Changes() == 1;
    });
}

std::vector<std::string> SqliteStorage::Achievements(int64_t player) {
    ReadLease reader(*this);
    Use s(reader.Prepare(
        "SELECT achievement_id FROM achievements WHERE player_id = ? ORDER BY unlocked_at, "
        "achievement_id"));
    s->Bind(1, player);
    std::vector<std::string> out;
    while (s->Step()) out.push_back(s->Text(0));
    return out;
}

int64_t SqliteStorage::SubmitScore(int64_t player, const std::string& board, int64_t score,
                                   int64_t now) {
    return Write([&] {
        {
            // Keeps the better score: with 40 stored, sending 35 returns 40 and sending 50 returns
            // 50. An equal score changes nothing, not even updated_at, so a player does not lose
            // their place among ties by sending it again.
            Use s(Prepare(
                "INSERT INTO scores (board, player_id, score, updated_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, "
                "updated_at = excluded.updated_at WHERE excluded.score > scores.score"));
            s->Bind(1, board).Bind(2, player).Bind(3, score).Bind(4, now).Step();
        }
        Use s(Prepare("SELECT score FROM scores WHERE board = ? AND player_id = ?"));
        s->Bind(1, board).Bind(2, player);
        return s->Step() ? s->Int(0) : score;
    });
}

std::vector<LeaderboardEntry> SqliteStorage::TopScores(const std::string& board, int limit) {
    ReadLease reader(*this);
    Use s(
        reader.Prepare("SELECT player_id, score FROM scores WHERE board = ? "
                       "ORDER BY score DESC, updated_at, player_id LIMIT ?"));
    s->Bind(1, board).Bind(2, limit);
    std::vector<LeaderboardEntry> out;
    while (s->Step()) {
        // The rank starts as the position in the list. Scores 50, 40, 40, 30 get ranks 1, 2, 2, 4:
        // the tie shares 2 and the next score skips 3.
        LeaderboardEntry e{static_cast<int64_t>(out.size()) + 1, s->Int(0), s->Int(1)};
        // Equal scores share the rank of the first of them.
        if (!out.empty() && out.back().score == e.score) e.rank = out.back().rank;
        out.push_back(e);
    }
    return out;
}

std::optional<LeaderboardEntry> SqliteStorage::PlayerScore(const std::string& board,
                                                           int64_t player) {
    ReadLease reader(*this);
    int64_t score = 0;
    {
        Use s(reader.Prepare("SELECT score FROM scores WHERE board = ? AND player_id = ?"));
        s->Bind(1, board).Bind(2, player);
        if (!s->Step()) return std::nullopt;
        score = s->Int(0);
    }
    // Counting strictly higher scores gives ties the same rank as in TopScores. For 40 among 50,
    // 40, 40, 30 one score is higher, so the rank is 2.
    Use s(reader.Prepare("SELECT COUNT(*) FROM scores WHERE board = ? AND score > ?"));
    s->Bind(1, board).Bind(2, score);
    s->Step();
    return LeaderboardEntry{s->Int(0) + 1, player, score};
}

size_t SqliteStorage::AddAnalytics(int64_t player, const std::vector<AnalyticsRecord>& events) {
    return Write([&] {
        size_t added = 0;
        for (const AnalyticsRecord& e : events) {
            Use s(
                Prepare("INSERT INTO analytics (player_id, name, parameters, event_time, event_id) "
                        "VALUES (?, ?, ?, ?, ?) ON CONFLICT (player_id, event_id) DO NOTHING"));
            s->Bind(1, player).Bind(2, e.name).Bind(3, e.parameters.dump()).Bind(4, e.time);
            // NULLs do not conflict with each other in a unique key, so events without an id are
            // all stored. Ids a, a and two empty ones add 3 rows; two empty strings would have
            // collided.
            if (e.id.empty()) {
                s->BindNull(5);
            } else {
                s->Bind(5, e.id);
            }
            s->Step();
            added += static_cast<size_t>(s->Changes());
        }
        return added;
    });
}

int64_t SqliteStorage::AnalyticsCount(int64_t player) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT COUNT(*) FROM analytics WHERE player_id = ?"));
    s->Bind(1, player).Step();
    return s->Int(0);
}

void SqliteStorage::Revoke(const std::string& tokenId, int64_t expiresAt) {
    Write([&] {
        Use s(
            Prepare("INSERT INTO revoked_tokens (token_id, expires_at) VALUES (?, ?) "
                    "ON CONFLICT (token_id) DO NOTHING"));
        s->Bind(1, tokenId).Bind(2, expiresAt).Step();
    });
}

bool SqliteStorage::IsRevoked(const std::string& tokenId) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT 1 FROM revoked_tokens WHERE token_id = ?"));
    s->Bind(1, tokenId);
    return s->Step();
}

SessionCheck SqliteStorage::CheckSession(int64_t player, const std::string& tokenId) {
    ReadLease reader(*this);
    Use s(
        reader.Prepare("SELECT (SELECT blocked FROM players WHERE player_id = ?1), "
                       "EXISTS (SELECT 1 FROM revoked_tokens WHERE token_id = ?2)"));
    // The outer SELECT has no table, so it gives one row even for an unknown player; the first
    // column is then NULL and found is false. Asking both questions in one statement answers them
    // from the same snapshot.
    s->Bind(1, player).Bind(2, tokenId);
    SessionCheck check;
    if (!s->Step()) return check;
    check.found = !s->IsNull(0);
    check.blocked = s->Int(0) != 0;
    check.revoked = s->Int(1) != 0;
    return check;
}

void SqliteStorage::PruneRevoked(int64_t now) {
    Write([&] {
        // A revocation is kept through its expiry second and dropped after it.
        Use s(Prepare("DELETE FROM revoked_tokens WHERE expires_at < ?"));
        s->Bind(1, now).Step();
    });
    Write([&] {
        Use s(Prepare("DELETE FROM signin_failures WHERE last_failure < ?"));
        // Two days in seconds, counted from the last failure. Deleting a row resets its count and
        // its wait, so ForgetAfter() and the longest wait should stay below this.
        s->Bind(1, now - 2 * 86400).Step();
    });
}

std::optional<std::pair<int64_t, int64_t>> SqliteStorage::BestScore(const std::string& board,
                                                                    int64_t player) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT score, updated_at FROM scores WHERE board = ? AND player_id = ?"));
    s->Bind(1, board).Bind(2, player);
    if (!s->Step()) return std::nullopt;
    return std::make_pair(s->Int(0), s->Int(1));
}

std::optional<int64_t> SqliteStorage::LastSeen(int64_t player) {
    ReadLease reader(*this);
    // An unknown player and one never heard from both give nothing.
    Use s(reader.Prepare(
        "SELECT last_seen FROM players WHERE player_id = ? AND last_seen IS NOT NULL"));
    s->Bind(1, player);
    if (!s->Step()) return std::nullopt;
    return s->Int(0);
}

void SqliteStorage::Seen(int64_t player, int64_t now) {
    Write([&] {
        // The time only moves forward, so a late write with an older time changes nothing.
        Use s(
            Prepare("UPDATE players SET last_seen = ? WHERE player_id = ? AND "
                    "(last_seen IS NULL OR last_seen < ?)"));
        s->Bind(1, now).Bind(2, player).Bind(3, now).Step();
    });
}

int64_t SqliteStorage::SignInWait(const std::string& source, int64_t now) {
    ReadLease reader(*this);
    Use s(reader.Prepare("SELECT wait_until FROM signin_failures WHERE source = ?"));
    s->Bind(1, source);
    // Seconds left to wait: with wait_until 1000 the answer is 60 at 940 and 0 from 1000 on. An
    // unknown source has no wait.
    return s->Step() ? std::max<int64_t>(0, s->Int(0) - now) : 0;
}

int64_t SqliteStorage::SignInFailed(const std::string& source, int64_t now,
                                    const SignInBackoff& backoff) {
    // Reading and raising the count in one transaction means that failures arriving together are
    // all counted.
    return Write([&] {
        int64_t failures = 0;
        {
            Use s(Prepare("SELECT failures, last_failure FROM signin_failures WHERE source = ?"));
            s->Bind(1, source);
            // An old count is carried on while the last failure is recent enough; otherwise the
            // count restarts, and this failure is number 1.
            if (s->Step() && s->Int(1) + backoff.ForgetAfter() >= now) failures = s->Int(0);
        }
        ++failures;
        const int64_t wait = backoff.WaitAfter(failures);
        Use s(Prepare(
            "INSERT INTO signin_failures (source, failures, last_failure, wait_until) "
            "VALUES (?, ?, ?, ?) ON CONFLICT (source) DO UPDATE SET failures = excluded.failures, "
            "last_failure = excluded.last_failure, wait_until = excluded.wait_until"));
        s->Bind(1, source).Bind(2, failures).Bind(3, now).Bind(4, now + wait).Step();
        return wait;
    });
}

void SqliteStorage::SignInSucceeded(const std::string& source) {
    Write([&] {
        Use s(Prepare("DELETE FROM signin_failures WHERE source = ?"));
        s->Bind(1, source).Step();
    });
}

// One statement refills the bucket for the time since its last use, takes what it can of the
// wish and keeps the rest; SET reads the row as it was, so the refill is written out twice.
int64_t SqliteStorage::TakeRequests(const std::string& key, double now, const RequestRate& rate,
                                    int64_t want) {
    // Take a burst of 10, 2 per second and a new key asking for 4 at time 100: 4 are granted, 6
    // stay, and the bucket is full at 102. Asking for 10 at 101 finds 6 + 2 = 8, so 8 are granted,
    // 0 stay, and full_at becomes 101 + 10 / 2 = 106.
    return Write([&] {
        // The cast grants whole requests and leaves the fraction in the bucket. MAX(0.0, ...) and
        // MAX(updated, ?2) keep a clock that steps back from draining the bucket or from refilling
        // the same time twice.
        Use s(Prepare(
            "INSERT INTO request_buckets (bucket_key, tokens, updated, granted, full_at) "
            "VALUES (?1, ?3 - MIN(?4, ?3), ?2, MIN(?4, ?3), ?2 + MIN(?4, ?3) / ?5) "
            "ON CONFLICT (bucket_key) DO UPDATE SET "
            "granted = MAX(0, MIN(?4, CAST(MIN(?3, tokens + MAX(0.0, ?2 - updated) * ?5) "
            "AS INTEGER))), "
            "tokens = MIN(?3, tokens + MAX(0.0, ?2 - updated) * ?5) - MAX(0, MIN(?4, "
            "CAST(MIN(?3, tokens + MAX(0.0, ?2 - updated) * ?5) AS INTEGER))), "
            "updated = MAX(updated, ?2), "
            "full_at = MAX(updated, ?2) + (?3 - MIN(?3, tokens + MAX(0.0, ?2 - updated) * ?5) + "
            "MAX(0, MIN(?4, CAST(MIN(?3, tokens + MAX(0.0, ?2 - updated) * ?5) AS INTEGER)))) / ?5 "
            "RETURNING granted"));
        // Burst and rate are bound as reals so that the refill and the division keep their
        // fractions.
        s->Bind(1, key).BindReal(2, now).BindReal(3, static_cast<double>(rate.burst));
        s->Bind(4, want).BindReal(5, rate.perSecond);
        return s->Step() ? s->Int(0) : int64_t{0};
    });
}

void SqliteStorage::PruneRequestBuckets(double now) {
    Write([&] {
        // Past full_at a bucket would be full again, and a missing key also starts full, so
        // deleting it changes no answer.
        Use s(Prepare("DELETE FROM request_buckets WHERE full_at < ?"));
        s->BindReal(1, now).Step();
    });
}

bool SqliteStorage::Backup(const std::string& file, std::string& error) {
    // SQLite's online backup reads one consistent snapshot while the server goes on writing.
    // One step copies every page under one read transaction; the copy is written beside the
    // target and renamed, so a failed copy never leaves a half file under the asked name.
    const std::string partial = file + ".partial";
    std::error_code ignored;
    // A leftover from an earlier run must go, or the copy would be written into an old file.
    std::filesystem::remove(partial, ignored);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3* source = nullptr;
        rc = sqlite3_open_v2(file_.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(source, 10000);
            sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
            if (copy) {
                // A step of -1 copies all the pages in one go and reports success as SQLITE_DONE,
                // which is turned into SQLITE_OK for the checks below.
                rc = sqlite3_backup_step(copy, -1);
                sqlite3_backup_finish(copy);
                if (rc == SQLITE_DONE) rc = SQLITE_OK;
            } else {
                rc = sqlite3_errcode(target);
            }
        }
        if (rc != SQLITE_OK) error = sqlite3_errmsg(source ? source : target);
        sqlite3_close(source);
    } else {
        error = target ? sqlite3_errmsg(target) : "out of memory";
    }
    // The copied header still says WAL. Switching to DELETE makes the copy one plain file that
    // needs no WAL beside it.
    if (rc == SQLITE_OK && sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr,
                                        nullptr) != SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = sqlite3_errmsg(target);
    }
    // The copy must be closed before it is renamed, so that nothing is still open under the old
    // name.
    sqlite3_close(target);
    if (rc != SQLITE_OK) {
        std::filesystem::remove(partial, ignored);
        error = "cannot copy " + file_.string() + " to " + file + ": " + error;
        return false;
    }
    // Rename clears the error code when it succeeds, so a value left from the earlier remove
    // cannot be taken for a failure here.
    std::filesystem::rename(partial, file, ignored);
    if (ignored) {
        error = "cannot move the copy to " + file + ": " + ignored.message();
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace backend
