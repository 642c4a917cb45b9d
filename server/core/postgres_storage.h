/*
 * Gives the server a Storage kept in PostgreSQL, with the database client hidden from whoever
 * includes this header. Connection and Lease are only named here, so their contents can change
 * without touching the users of the class. The overrides cover accounts, per-player rows, scores,
 * analytics, sign-in waits, rate buckets and revoked tokens, and callers reach them through the
 * Storage interface. The connections, the mutex and the condition variable are shared by the whole
 * object, while the lasting state sits in the database.
 */
#pragma once
// Storage in PostgreSQL, for many players and several stateless server instances that share
// one database. A small pool of connections, each with every statement prepared; migrations
// run under an advisory lock, so instances starting together apply each one exactly once.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/core/storage.h"

namespace backend {

class PostgresStorage : public Storage {
public:
    // `url` is a libpq connection string or URI. Throws std::runtime_error with the reason
    // (never the password) when the database cannot be reached or migrated.
    explicit PostgresStorage(const std::string& url, int connections = 8);
    // Must be defined where Connection is a complete type, because idle_ owns Connections through
    // unique_ptr; a body or a default written here would not compile.
    ~PostgresStorage() override;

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
    // The outcome comes back as the result and the row's version through `newVersion`, so the
    // caller has to pass a variable for it even when it expects no particular version.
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
    // RateLimiter calls this with a tenth of the burst as `want`, for example 30 for a burst of
    // 300. It spends one of the requests returned at once and keeps the rest in memory, so 30
    // leaves 29; a result of 0 makes it refuse the key for 1 / rate.perSecond seconds.
    int64_t TakeRequests(const std::string& key, double now, const RequestRate& rate,
                         int64_t want) override;
    // RateLimiter calls this just before TakeRequests, at most once in 60 seconds per limiter and
    // inside the same try block, so an exception here skips the take and lets that request
    // through.
    void PruneRequestBuckets(double now) override;
    void Revoke(const std::string& tokenId, int64_t expiresAt) override;
    bool IsRevoked(const std::string& tokenId) override;
    SessionCheck CheckSession(int64_t player, const std::string& tokenId) override;
    void PruneRevoked(int64_t now) override;

private:
    class Lease;
    struct Connection;
    // The caller owns the connection returned.
    std::unique_ptr<Connection> Connect();

    std::string url_;
    // Makes the storage impossible to copy or move, so it has to be shared by reference, as
    // RateLimiter does.
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace backend
