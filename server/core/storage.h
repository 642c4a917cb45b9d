#pragma once
// What the server keeps: device accounts, players (federation accounts), per-player table rows,
// push tokens, achievements, leaderboard scores, analytics events and revoked tokens. One
// interface, one schema; SQLite and PostgreSQL stand behind it. Every call that touches a
// player's data takes the player id and never reaches another player's rows.
//
// Implementations are safe to call from many threads at once and use prepared statements only.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

struct DeviceAccount {
    std::string deviceId;
    std::string salt;
    std::string secretHash;
};

struct Player {
    int64_t id = 0;
    bool blocked = false;
};

// What a session's request needs to know of its player and token, read at once.
struct SessionCheck {
    bool found = false;  // the player exists
    bool blocked = false;
    bool revoked = false;  // the token was revoked
};

struct FederationOutcome {
    Player player;
    bool created = false;
};

// A table row as stored: plain JSON column values (texts, integers, booleans, lists).
struct TableRow {
    std::string rowId;
    int64_t version = 0;
    nlohmann::json columns;
    int64_t savedAt = 0;  // server seconds since 1970 (UTC) of the last insert or update
};

enum class UpdateResult { Updated, NotFound, Stale };

// How failed sign-ins slow their source: `freeFailures` cost nothing, each further one doubles
// the wait from one second up to `longestSeconds`; a source quiet for twice that is forgotten.
struct SignInBackoff {
    int freeFailures = 5;
    int longestSeconds = 900;

    int64_t WaitAfter(int64_t failures) const {
        if (freeFailures <= 0 || failures <= freeFailures) return 0;
        const int64_t doublings = std::min<int64_t>(failures - freeFailures - 1, 30);
        return std::min<int64_t>(int64_t{1} << doublings, longestSeconds);
    }
    int64_t ForgetAfter() const { return 2 * static_cast<int64_t>(longestSeconds); }
};

// A request rate limit: a bucket of up to `burst` requests, refilled at `perSecond`.
struct RequestRate {
    double perSecond = 0;
    int64_t burst = 0;
};

struct LeaderboardEntry {
    int64_t rank = 0;
    int64_t player = 0;
    int64_t score = 0;
};

struct PushRegistration {
    int64_t player = 0;
    std::string token;
    int64_t updatedAt = 0;
};

struct AnalyticsRecord {
    std::string name;
    nlohmann::json parameters;
    int64_t time = 0;
    std::string id;  // the client's id of the event; empty for clients that send none
};

class Storage {
public:
    virtual ~Storage() = default;

    // The schema version after the migrations ran.
    virtual int SchemaVersion() = 0;

    virtual std::optional<DeviceAccount> FindDevice(const std::string& deviceId) = 0;
    // False when the id is already taken (two first sign-ins racing).
    virtual bool CreateDevice(const DeviceAccount& account, int64_t now) = 0;

    // The player of a federation id, created on first use.
    virtual FederationOutcome FederationLogin(const std::string& federationId,
                                              const std::string& provider, int64_t now) = 0;
    virtual std::optional<Player> FindPlayer(const std::string& federationId) = 0;
    virtual std::optional<Player> PlayerById(int64_t player) = 0;
    // False when no player has that federation id.
    virtual bool UpdateEmail(const std::string& federationId, const std::string& email) = 0;
    virtual void SetBlocked(int64_t player, bool blocked) = 0;

    virtual std::string InsertRow(int64_t player, const std::string& table,
                                  const nlohmann::json& columns, int64_t now) = 0;
    // Merges the given columns into the player's row; `expectedVersion` refuses a stale write.
    virtual UpdateResult UpdateRow(int64_t player, const std::string& table,
                                   const std::string& rowId, const nlohmann::json& columns,
                                   std::optional<int64_t> expectedVersion, int64_t now,
                                   int64_t& newVersion) = 0;
    // Oldest first.
    virtual std::vector<TableRow> ReadRows(int64_t player, const std::string& table) = 0;

    virtual void PutPushToken(int64_t player, const std::string& token, int64_t now) = 0;
    virtual void DeletePushToken(int64_t player) = 0;
    virtual std::vector<PushRegistration> PushTokens() = 0;

    // True when this call unlocked it (false when it already was).
    virtual bool UnlockAchievement(int64_t player, const std::string& id, int64_t now) = 0;
    virtual std::vector<std::string> Achievements(int64_t player) = 0;

    // Keeps the best score per player; returns the player's best after the call.
    virtual int64_t SubmitScore(int64_t player, const std::string& board, int64_t score,
                                int64_t now) = 0;
    virtual std::vector<LeaderboardEntry> TopScores(const std::string& board, int limit) = 0;
    virtual std::optional<LeaderboardEntry> PlayerScore(const std::string& board,
                                                        int64_t player) = 0;

    // Stores the events; one whose id the player already sent is skipped. Returns how many
    // were new.
    virtual size_t AddAnalytics(int64_t player, const std::vector<AnalyticsRecord>& events) = 0;
    virtual int64_t AnalyticsCount(int64_t player) = 0;

    // The player's best score on the board and when it was set.
    virtual std::optional<std::pair<int64_t, int64_t>> BestScore(const std::string& board,
                                                                 int64_t player) = 0;

    // When the server last heard from the player (server seconds), if it ever did.
    virtual std::optional<int64_t> LastSeen(int64_t player) = 0;
    // Moves it forward to `now` (never back).
    virtual void Seen(int64_t player, int64_t now) = 0;

    // Failed sign-ins of one source (an address and a device together), shared by every
    // instance on this database. The seconds it must still wait; 0 when it may try.
    virtual int64_t SignInWait(const std::string& source, int64_t now) = 0;
    // Counts a failure and returns how long the source must now wait.
    virtual int64_t SignInFailed(const std::string& source, int64_t now,
                                 const SignInBackoff& backoff) = 0;
    virtual void SignInSucceeded(const std::string& source) = 0;

    // Takes up to `want` requests from the key's bucket (an address or an account), which every
    // instance on this database shares; returns how many it got (0: the key is over its rate).
    // `now` is in server seconds.
    virtual int64_t TakeRequests(const std::string& key, double now, const RequestRate& rate,
                                 int64_t want) = 0;
    // Forgets the buckets that have refilled to the brim by `now`: they hold nothing to share.
    virtual void PruneRequestBuckets(double now) = 0;

    // An online, consistent copy of the whole database into `file` (SQLite only; false, with
    // the reason, otherwise).
    virtual bool Backup(const std::string& file, std::string& error) {
        (void)file;
        error = "this storage makes no copies of its own; use the database's own tools";
        return false;
    }

    virtual void Revoke(const std::string& tokenId, int64_t expiresAt) = 0;
    virtual bool IsRevoked(const std::string& tokenId) = 0;
    // The player and the revocation of the session token in one read.
    virtual SessionCheck CheckSession(int64_t player, const std::string& tokenId) = 0;
    // Forgets revocations of tokens that have expired anyway.
    virtual void PruneRevoked(int64_t now) = 0;
};

}  // namespace backend
