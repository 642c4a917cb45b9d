#pragma once
// Storage in one SQLite file (WAL) in the server's data folder: no set-up. One writing
// connection, guarded by a mutex (SQLite serialises writers anyway, and short transactions keep
// it quick), and a few read-only connections that look up tokens, players and rows meanwhile.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
    void Revoke(const std::string& tokenId, int64_t expiresAt) override;
    bool IsRevoked(const std::string& tokenId) override;
    void PruneRevoked(int64_t now) override;

    class Statement;

private:
    static constexpr int kReaders = 4;
    struct Reader;
    class ReadLease;

    Statement& Prepare(const char* sql);
    void Exec(const char* sql);
    void Migrate();

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<Statement>> statements_;
    std::filesystem::path file_;
    std::mutex readerMutex_;
    std::condition_variable readerFreed_;
    std::vector<std::unique_ptr<Reader>> readers_;
};

}  // namespace backend
