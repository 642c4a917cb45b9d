#pragma once
// Storage in one SQLite file (WAL) in the server's data folder: no set-up. A few read-only
// connections look up tokens, players and rows; every write goes through the only writing
// connection (SQLite serialises writers anyway). Writes are committed in groups: a caller that
// finds no commit running commits at once, on its own thread, every write queued so far as one
// transaction; writes that arrive meanwhile wait and go together into the next one, led by the
// first of them. Each caller returns only once the transaction holding its write has committed,
// so an answered write is as durable as any, and no write waits for another thread to wake
// when the storage is idle.
//
// Checkpoints (copying the WAL back into the database, with the syncs they need) run on a
// thread of their own with a connection of its own, so no commit waits for one.
//
// Durability: WAL with synchronous=NORMAL. A commit is safe against the server process
// crashing or being killed (it is in the WAL file, which the operating system keeps); a power
// loss or a crash of the operating system may lose the last commits before the next WAL sync
// (at a checkpoint), never corrupt the database. synchronous=FULL would sync at every commit.

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/core/storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteStorage : public Storage {
public:
    // Opens or creates the file and runs the migrations; throws std::runtime_error with the
    // file name and SQLite's reason when it cannot.
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;

    int SchemaVersion() override;
    std::optional<DeviceAccount> FindDevice(const std::string& deviceId) override;
    bool CreateDevice(const DeviceAccount& account, int64_t now) override;
    FederationOutcome FederationLogin(const std::string& federationId, const std::string& provider,
                                      int64_t now) override;
    std::optional<Player> FindPlayer(const std::string& federationId) override;
    std::optional<Player> PlayerById(int64_t player) override;
    bool UpdateEmail(const std::string& federationId, const std::string& email) override;
    void SetBlocked(int64_t player, bool blocked) override;
    std::string InsertRow(int64_t player, const std::string& table, const nlohmann::json& columns,
                          int64_t now) override;
    UpdateResult UpdateRow(int64_t player, const std::string& table, const std::string& rowId,
                           const nlohmann::json& columns, std::optional<int64_t> expectedVersion,
                           int64_t now, int64_t& newVersion) override;
    std::vector<TableRow> ReadRows(int64_t player, const std::string& table) override;
    void PutPushToken(int64_t player, const std::string& token, int64_t now) override;
    void DeletePushToken(int64_t player) override;
    std::vector<PushRegistration> PushTokens() override;
    bool UnlockAchievement(int64_t player, const std::string& id, int64_t now) override;
    std::vector<std::string> Achievements(int64_t player) override;
    int64_t SubmitScore(int64_t player, const std::string& board, int64_t score,
                        int64_t now) override;
    std::vector<LeaderboardEntry> TopScores(const std::string& board, int limit) override;
    std::optional<LeaderboardEntry> PlayerScore(const std::string& board, int64_t player) override;
    size_t AddAnalytics(int64_t player, const std::vector<AnalyticsRecord>& events) override;
    int64_t AnalyticsCount(int64_t player) override;
    std::optional<std::pair<int64_t, int64_t>> BestScore(const std::string& board,
                                                         int64_t player) override;
    std::optional<int64_t> LastSeen(int64_t player) override;
    void Seen(int64_t player, int64_t now) override;
    int64_t SignInWait(const std::string& source, int64_t now) override;
    int64_t SignInFailed(const std::string& source, int64_t now,
                         const SignInBackoff& backoff) override;
    void SignInSucceeded(const std::string& source) override;
    int64_t TakeRequests(const std::string& key, double now, const RequestRate& rate,
                         int64_t want) override;
    void PruneRequestBuckets(double now) override;
    void Revoke(const std::string& tokenId, int64_t expiresAt) override;
    bool IsRevoked(const std::string& tokenId) override;
    SessionCheck CheckSession(int64_t player, const std::string& tokenId) override;
    void PruneRevoked(int64_t now) override;
    bool Backup(const std::string& file, std::string& error) override;

    class Statement;

private:
    static constexpr int kReaders = 16;  // opened at the start; more when needed
    struct Reader;
    class ReadLease;
    std::unique_ptr<Reader> OpenReader();

    // Writes queued while a commit runs go into the next transaction, up to this many.
    static constexpr size_t kMaxBatch = 256;
    struct WriteJob {
        std::function<void()> run;
        std::exception_ptr error;
        bool done = false;  // guarded by queueMutex_
        // Woken when the write is done or when its caller is to lead the next commit.
        std::condition_variable woken;
    };

    // Runs `write` inside a group's transaction and returns its result once that transaction
    // has committed; rethrows what the write threw.
    template <class F>
    std::invoke_result_t<F&> Write(F write);
    void Submit(WriteJob& job);
    void CommitBatch(const std::vector<WriteJob*>& batch);

    // The leader of a commit only (and the constructor).
    Statement& Prepare(const char* sql);
    void Exec(const char* sql);
    void Migrate();

    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<Statement>> statements_;
    std::filesystem::path file_;
    std::mutex readerMutex_;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::mutex queueMutex_;
    std::deque<WriteJob*> queue_;
    bool leading_ = false;  // a caller is committing a group

    // The WAL holds this many pages or more after a commit: time for a checkpoint.
    static constexpr int kCheckpointPages = 1000;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
    void RunCheckpoints();
    sqlite3* checkpointDb_ = nullptr;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointDue_;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
};

template <class F>
std::invoke_result_t<F&> SqliteStorage::Write(F write) {
    using Result = std::invoke_result_t<F&>;
    WriteJob job;
    if constexpr (std::is_void_v<Result>) {
        job.run = [&] { write(); };
        Submit(job);
    } else {
        std::optional<Result> result;
        job.run = [&] { result.emplace(write()); };
        Submit(job);
        return std::move(*result);
    }
}

}  // namespace backend
