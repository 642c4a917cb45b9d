/*
 * Keeps players, sign-in state, table rows, scores, analytics and request buckets in PostgreSQL,
 * over a fixed number of pooled connections. A call takes a Lease, opens a transaction on it and
 * runs statements by their names in kStatements. Under `nontransaction` each statement commits by
 * itself; under `work` nothing lasts unless commit is reached. The Lease must be declared before
 * the transaction, so that the transaction ends before its connection goes back. What several
 * instances must agree on, such as failure counts and buckets, is worked out in SQL and not in
 * memory.
 */
#include "server/core/postgres_storage.h"

#include <pqxx/pqxx>

#include <stdexcept>

#include "server/core/schema.h"
#include "server/core/token.h"

namespace backend {
namespace {

// Any key of the server's own; held while migrating so instances never migrate at once.
constexpr int64_t kMigrationLock = 0x706978;

struct Prepared {
    const char* name;
    const char* sql;
};

// The tokens in the bucket now: those left at the last use plus $5 for each second since, up to
// the burst $3. GREATEST keeps a caller whose clock is behind from taking tokens away.
#define REFILLED "LEAST($3::float8, b.tokens + GREATEST(0, $2::float8 - b.updated) * $5::float8)"
// Whole tokens handed out: the $4 wanted, or as many full ones as there are. A bucket of 2.7 asked
// for 5 gives 2 and keeps 0.7.
#define TAKEN "GREATEST(0, LEAST($4::float8, floor(" REFILLED ")))"

// Parameters go by position, and the order differs between statements (seen takes the time before
// the player), so a change here has to be matched at the exec_prepared call, as does a changed
// name.
const Prepared kStatements[] = {
    {"best_score", "SELECT score, updated_at FROM scores WHERE board = $1 AND player_id = $2"},
    {"last_seen", "SELECT last_seen FROM players WHERE player_id = $1 AND last_seen IS NOT NULL"},
    {"seen",
     "UPDATE players SET last_seen = $1 WHERE player_id = $2 AND "
     "(last_seen IS NULL OR last_seen < $1)"},
    {"signin_wait", "SELECT wait_until FROM signin_failures WHERE source = $1"},
    // The row lock of the upsert orders the failures of every instance; the count restarts
    // when the source was quiet long enough.
    {"signin_failed",
     "INSERT INTO signin_failures (source, failures, last_failure, wait_until) "
     "VALUES ($1, 1, $2, $2) ON CONFLICT (source) DO UPDATE SET "
     "failures = CASE WHEN signin_failures.last_failure < $3 THEN 1 "
     "ELSE signin_failures.failures + 1 END, last_failure = $2 RETURNING failures"},
    {"signin_wait_until", "UPDATE signin_failures SET wait_until = $2 WHERE source = $1"},
    {"signin_succeeded", "DELETE FROM signin_failures WHERE source = $1"},
    {"prune_signin", "DELETE FROM signin_failures WHERE last_failure < $1"},
    // The bucket refilled for the time since its last use, as the row was before this call;
    // the row lock of the upsert orders the takes of every instance.
    {"take_requests",
     "INSERT INTO request_buckets AS b (bucket_key, tokens, updated, granted, full_at) "
     "VALUES ($1, $3::float8 - LEAST($4::float8, $3::float8), $2::float8, "
     "LEAST($4::float8, $3::float8)::bigint, $2::float8 + LEAST($4::float8, $3::float8) / "
     "$5::float8) ON CONFLICT (bucket_key) DO UPDATE SET "
     "granted = " TAKEN "::bigint, tokens = " REFILLED " - " TAKEN ", "
     "updated = GREATEST(b.updated, $2::float8), "
     "full_at = GREATEST(b.updated, $2::float8) + ($3::float8 - " REFILLED " + " TAKEN
     ") / $5::float8 RETURNING granted"},
    {"prune_buckets", "DELETE FROM request_buckets WHERE full_at < $1"},
    {"schema_version", "SELECT COALESCE(MAX(version), 0) FROM schema_version"},
    {"find_device", "SELECT salt, secret_hash FROM devices WHERE device_id = $1"},
    {"create_device",
     "INSERT INTO devices (device_id, salt, secret_hash, created_at) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (device_id) DO NOTHING"},
    {"create_player",
     "INSERT INTO players (federation_id, provider, created_at) VALUES ($1, $2, $3) "
     "ON CONFLICT (federation_id) DO NOTHING"},
    {"find_player", "SELECT player_id, blocked FROM players WHERE federation_id = $1"},
    {"player_by_id", "SELECT player_id, blocked FROM players WHERE player_id = $1"},
    {"update_email", "UPDATE players SET email = $1 WHERE federation_id = $2"},
    {"set_blocked", "UPDATE players SET blocked = $1 WHERE player_id = $2"},
    {"insert_row",
     "INSERT INTO table_rows (row_id, player_id, table_name, columns, version, created_at, "
     "updated_at) VALUES ($1, $2, $3, $4, 1, $5, $5)"},
    {"row_exists",
     "SELECT 1 FROM table_rows WHERE row_id = $1 AND player_id = $2 AND table_name = $3"},
    {"update_row",
     "UPDATE table_rows SET columns = (columns::jsonb || $1::jsonb)::text, "
     "version = version + 1, updated_at = $2 WHERE row_id = $3 AND player_id = $4 AND "
     "table_name = $5 AND ($6::bigint IS NULL OR version = $6::bigint) RETURNING version"},
    {"read_rows",
     "SELECT row_id, version, columns, updated_at FROM table_rows "
     "WHERE player_id = $1 AND table_name = $2 ORDER BY seq"},
    {"put_push",
     "INSERT INTO push_tokens (player_id, token, updated_at) VALUES ($1, $2, $3) "
     "ON CONFLICT (player_id) DO UPDATE SET token = excluded.token, "
     "updated_at = excluded.updated_at"},
    {"delete_push", "DELETE FROM push_tokens WHERE player_id = $1"},
    {"push_tokens", "SELECT player_id, token, updated_at FROM push_tokens ORDER BY player_id"},
    {"unlock",
     "INSERT INTO achievements (player_id, achievement_id, unlocked_at) VALUES ($1, $2, $3) "
     "ON CONFLICT (player_id, achievement_id) DO NOTHING"},
    {"achievements",
     "SELECT achievement_id FROM achievements WHERE player_id = $1 "
     "ORDER BY unlocked_at, achievement_id"},
    {"submit_score",
     "INSERT INTO scores (board, player_id, score, updated_at) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, "
     "updated_at = excluded.updated_at WHERE excluded.score > scores.score"},
    {"player_score", "SELECT score FROM scores WHERE board = $1 AND player_id = $2"},
    {"top_scores",
     "SELECT player_id, score FROM scores WHERE board = $1 "
     "ORDER BY score DESC, updated_at, player_id LIMIT $2"},
    {"count_above", "SELECT COUNT(*) FROM scores WHERE board = $1 AND score > $2"},
    {"add_event",
     "INSERT INTO analytics (player_id, name, parameters, event_time, event_id) "
     "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, event_id) DO NOTHING"},
    {"count_events", "SELECT COUNT(*) FROM analytics WHERE player_id = $1"},
    {"revoke",
     "INSERT INTO revoked_tokens (token_id, expires_at) VALUES ($1, $2) "
     "ON CONFLICT (token_id) DO NOTHING"},
    {"is_revoked", "SELECT 1 FROM revoked_tokens WHERE token_id = $1"},
    {"check_session",
     "SELECT (SELECT blocked FROM players WHERE player_id = $1), "
     "EXISTS (SELECT 1 FROM revoked_tokens WHERE token_id = $2)"},
    {"prune_revoked", "DELETE FROM revoked_tokens WHERE expires_at < $1"},
};

#undef TAKEN
#undef REFILLED

void Migrate(pqxx::connection& c);

}  // namespace

struct PostgresStorage::Connection {
    explicit Connection(const std::string& url) : db(url) {}
    pqxx::connection db;
};

// A connection taken from the pool for one call and given back at its end. A connection that
// broke is dropped; the next lease opens a fresh one.
class PostgresStorage::Lease {
public:
    // Waits until a slot is free, so calls beyond the pool's size queue here. A storage method
    // must not call another one while it holds a Lease: with all slots taken that way, each would
    // wait for the others forever.
    explicit Lease(PostgresStorage& owner) : owner_(owner) {
        std::unique_lock lock(owner_.mutex_);
        owner_.freed_.wait(lock, [&] { return !owner_.idle_.empty(); });
        connection_ = std::move(owner_.idle_.back());
        owner_.idle_.pop_back();
        // Opening a connection can take long; with the mutex held, no other call could give its
        // slot back meanwhile.
        lock.unlock();
        if (!connection_) {
            try {
                connection_ = owner_.Connect();
            } catch (...) {
                // The destructor does not run for an object whose constructor threw, so the empty
                // slot is put back by hand; otherwise each failed connect would shrink the pool by
                // one.
                Return();
                throw;
            }
        }
    }
    ~Lease() { Return(); }
    pqxx::connection& operator*() { return connection_->db; }

private:
    void Return() {
        if (connection_ && !connection_->db.is_open()) connection_.reset();
        std::lock_guard lock(owner_.mutex_);
        owner_.idle_.push_back(std::move(connection_));  // an empty slot reconnects later
        owner_.freed_.notify_one();
    }
    PostgresStorage& owner_;
    std::unique_ptr<Connection> connection_;
};

PostgresStorage::PostgresStorage(const std::string& url, int connections) : url_(url) {
    auto first = Connect();  // also migrates, so every later connection sees the schema
    idle_.push_back(std::move(first));
    // A null is a slot whose connection is not open yet. The list works as a stack: the slot given
    // back last is taken next, so calls that do not overlap keep using one connection. A count
    // below 1 still leaves the first slot.
    for (int i = 1; i < connections; ++i) idle_.push_back(nullptr);
}

// Defined here, where Connection is a complete type, which destroying the unique_ptrs needs.
PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Connect() {
    std::unique_ptr<Connection> c;
    try {
        c = std::make_unique<Connection>(url_);
    } catch (const std::exception& e) {
        // libpq's reason names the host and the fault, not the password.
        throw std::runtime_error(std::string("storage: cannot reach PostgreSQL: ") + e.what());
    }
    // Comes before the prepares, since PostgreSQL looks up the tables when it prepares a
    // statement.
    Migrate(c->db);
    for (const Prepared& p : kStatements) c->db.prepare(p.name, p.sql);
    return c;
}

namespace {

// Brings the schema up to date in one transaction, so a migration that fails undoes the earlier
// ones of the same run too. It runs for each new connection and finds no migration to apply when
// the database is current.
void Migrate(pqxx::connection& c) {
    pqxx::work w(c);
    // Taken before the version is read: an instance that waited here then sees what the other one
    // committed and skips it. The lock ends with the transaction, on failure too.
    w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    w.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const int current =
        w.exec("SELECT COALESCE(MAX(version), 0) FROM schema_version")[0][0].as<int>();
    if (current > LatestSchemaVersion()) {
        throw std::runtime_error("storage: the database has schema version " +
                                 std::to_string(current) + ", newer than this server knows (" +
                                 std::to_string(LatestSchemaVersion()) + ")");
    }
    for (const Migration& m : Migrations()) {
        // At version 3 with migrations up to 5, only 4 and 5 run, each leaving its own version
        // row.
        if (m.version <= current) continue;
        w.exec(m.postgres);
        w.exec_params("INSERT INTO schema_version (version) VALUES ($1)", m.version);
    }
    w.commit();
}

}  // namespace

int PostgresStorage::SchemaVersion() {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared1("schema_version")[0].as<int>();
}

std::optional<DeviceAccount> PostgresStorage::FindDevice(const std::string& deviceId) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("find_device", deviceId);
    if (r.empty()) return std::nullopt;
    return DeviceAccount{deviceId, r[0][0].as<std::string>(), r[0][1].as<std::string>()};
}

// False when the device id is taken; the account already stored keeps its salt and hash.
bool PostgresStorage::CreateDevice(const DeviceAccount& account, int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    const auto r =
        w.exec_prepared("create_device", account.deviceId, account.salt, account.secretHash, now);
    w.commit();
    return r.affected_rows() == 1;
}

// The insert does nothing when the federation id exists, so two first logins at once make one
// player and only one of them reports `created`. The lookup after it finds the row either way.
FederationOutcome PostgresStorage::FederationLogin(const std::string& federationId,
                                                   const std::string& provider, int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    FederationOutcome outcome;
    outcome.created =
        w.exec_prepared("create_player", federationId, provider, now).affected_rows() == 1;
    const pqxx::row row = w.exec_prepared1("find_player", federationId);
    w.commit();
    outcome.player = {row[0].as<int64_t>(), row[1].as<int>() != 0};
    return outcome;
}

std::optional<Player> PostgresStorage::FindPlayer(const std::string& federationId) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("find_player", federationId);
    if (r.empty()) return std::nullopt;
    return Player{r[0][0].as<int64_t>(), r[0][1].as<int>() != 0};
}

std::optional<Player> PostgresStorage::PlayerById(int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("player_by_id", player);
    if (r.empty()) return std::nullopt;
    return Player{r[0][0].as<int64_t>(), r[0][1].as<int>() != 0};
}

bool PostgresStorage::UpdateEmail(const std::string& federationId, const std::string& email) {
    Lease c(*this);
    pqxx::work w(*c);
    const auto r = w.exec_prepared("update_email", email, federationId);
    w.commit();
    return r.affected_rows() == 1;
}

void PostgresStorage::SetBlocked(int64_t player, bool blocked) {
    Lease c(*this);
    pqxx::work w(*c);
    // Stored as an integer, which is why the readers compare the column with 0.
    w.exec_prepared("set_blocked", blocked ? 1 : 0, player);
    w.commit();
}

std::string PostgresStorage::InsertRow(int64_t player, const std::string& table,
                                       const nlohmann::json& columns, int64_t now) {
    const std::string rowId = RandomHex(16);
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("insert_row", rowId, player, table, columns.dump(), now);
    w.commit();
    return rowId;
}

UpdateResult PostgresStorage::UpdateRow(int64_t player, const std::string& table,
                                        const std::string& rowId, const nlohmann::json& columns,
                                        std::optional<int64_t> expectedVersion, int64_t now,
                                        int64_t& newVersion) {
    // One statement, committed on its own: the merge (named columns replaced, the others
    // kept) is the database's, so a write costs one round trip and holds no lock across two.
    Lease c(*this);
    pqxx::nontransaction n(*c);
    // An empty expectedVersion is sent as NULL, which switches the version test off. The merge is
    // shallow: {"a":1,"b":{"x":1}} updated with {"b":{"y":2}} becomes {"a":1,"b":{"y":2}}.
    const pqxx::result r =
        n.exec_prepared("update_row", columns.dump(), now, rowId, player, table, expectedVersion);
    if (!r.empty()) {
        newVersion = r[0][0].as<int64_t>();
        return UpdateResult::Updated;
    }
    // Nothing was updated, either because no such row exists or because its version moved on; this
    // second query tells the two apart.
    return n.exec_prepared("row_exists", rowId, player, table).empty() ? UpdateResult::NotFound
                                                                       : UpdateResult::Stale;
}

std::vector<TableRow> PostgresStorage::ReadRows(int64_t player, const std::string& table) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    std::vector<TableRow> rows;
    for (const pqxx::row& row : n.exec_prepared("read_rows", player, table)) {
        // Parsing is told not to throw: columns that are not valid JSON come back as a discarded
        // value, and the other rows are still read.
        rows.push_back({row[0].as<std::string>(), row[1].as<int64_t>(),
                        nlohmann::json::parse(row[2].as<std::string>(), nullptr, false),
                        row[3].as<int64_t>()});
    }
    return rows;
}

void PostgresStorage::PutPushToken(int64_t player, const std::string& token, int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("put_push", player, token, now);
    w.commit();
}

void PostgresStorage::DeletePushToken(int64_t player) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("delete_push", player);
    w.commit();
}

std::vector<PushRegistration> PostgresStorage::PushTokens() {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    std::vector<PushRegistration> out;
    for (const pqxx::row& row : n.exec_prepared("push_tokens")) {
        out.push_back({row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<int64_t>()});
    }
    return out;
}

bool PostgresStorage::UnlockAchievement(int64_t player, const std::string& id, int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    const auto r = w.exec_prepared("unlock", player, id, now);
    w.commit();
    return r.affected_rows() == 1;
}

std::vector<std::string> PostgresStorage::Achievements(int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    std::vector<std::string> out;
    for (const pqxx::row& row : n.exec_prepared("achievements", player)) {
        out.push_back(row[0].as<std::string>());
    }
    return out;
}

int64_t PostgresStorage::SubmitScore(int64_t player, const std::string& board, int64_t score,
                                     int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    // Writes only when the new score is higher, so an equal one keeps the older time, which
    // decides ties in top_scores and the allowance in ImplausibleScore.
    w.exec_prepared("submit_score", board, player, score, now);
    const int64_t best = w.exec_prepared1("player_score", board, player)[0].as<int64_t>();
    w.commit();
    return best;
}

std::vector<LeaderboardEntry> PostgresStorage::TopScores(const std::string& board, int limit) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    std::vector<LeaderboardEntry> out;
    for (const pqxx::row& row : n.exec_prepared("top_scores", board, limit)) {
        // The rank starts as the place in the list, but equal scores share the first one's rank:
        // 90, 80, 80, 70 are ranked 1, 2, 2, 4.
        LeaderboardEntry e{static_cast<int64_t>(out.size()) + 1, row[0].as<int64_t>(),
                           row[1].as<int64_t>()};
        if (!out.empty() && out.back().score == e.score) e.rank = out.back().rank;
        out.push_back(e);
    }
    return out;
}

std::optional<LeaderboardEntry> PostgresStorage::PlayerScore(const std::string& board,
                                                             int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("player_score", board, player);
    if (r.empty()) return std::nullopt;
    const int64_t score = r[0][0].as<int64_t>();
    // Counting the better scores matches the ranks of TopScores: in 90, 80, 80, 70 the score 70
    // has three above it and ranks 4.
    const int64_t above = n.exec_prepared1("count_above", board, score)[0].as<int64_t>();
    return LeaderboardEntry{above + 1, player, score};
}

// Stores the batch in one transaction, so an error leaves none of it and the whole list can be
// sent again. Returns how many events were new.
size_t PostgresStorage::AddAnalytics(int64_t player, const std::vector<AnalyticsRecord>& events) {
    Lease c(*this);
    pqxx::work w(*c);
    size_t added = 0;
    for (const AnalyticsRecord& e : events) {
        // An event without an id goes in as NULL. NULLs do not conflict in an ordinary unique
        // index, so such events are not taken for duplicates of each other, as empty strings would
        // be.
        const std::optional<std::string> id =
            e.id.empty() ? std::nullopt : std::optional<std::string>(e.id);
        added += static_cast<size_t>(
            w.exec_prepared("add_event", player, e.name, e.parameters.dump(), e.time, id)
                .affected_rows());
    }
    w.commit();
    return added;
}

int64_t PostgresStorage::AnalyticsCount(int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared1("count_events", player)[0].as<int64_t>();
}

void PostgresStorage::Revoke(const std::string& tokenId, int64_t expiresAt) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("revoke", tokenId, expiresAt);
    w.commit();
}

bool PostgresStorage::IsRevoked(const std::string& tokenId) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return !n.exec_prepared("is_revoked", tokenId).empty();
}

void PostgresStorage::PruneRevoked(int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("prune_revoked", now);
    // Two days, 172800 s, after its last failure a source is forgotten, along with any wait still
    // set, so a backoff's waits and ForgetAfter have to stay within that to take full effect.
    w.exec_prepared("prune_signin", now - 2 * 86400);
    w.commit();
}

std::optional<std::pair<int64_t, int64_t>> PostgresStorage::BestScore(const std::string& board,
                                                                      int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("best_score", board, player);
    if (r.empty()) return std::nullopt;
    // The score first, then the time it was set, not the time of the last try.
    return std::make_pair(r[0][0].as<int64_t>(), r[0][1].as<int64_t>());
}

// Empty both for an unknown player and for one never seen, since the query leaves out NULL.
std::optional<int64_t> PostgresStorage::LastSeen(int64_t player) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("last_seen", player);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<int64_t>();
}

// Moves the time forward only, so calls that arrive out of order leave the latest.
void PostgresStorage::Seen(int64_t player, int64_t now) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("seen", now, player);
    w.commit();
}

int64_t PostgresStorage::SignInWait(const std::string& source, int64_t now) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::result r = n.exec_prepared("signin_wait", source);
    // With wait_until 1030 and now 1010 this gives 20; a wait that has passed, or a source without
    // failures, gives 0.
    return r.empty() ? 0 : std::max<int64_t>(0, r[0][0].as<int64_t>() - now);
}

int64_t PostgresStorage::SignInFailed(const std::string& source, int64_t now,
                                      const SignInBackoff& backoff) {
    Lease c(*this);
    pqxx::work w(*c);
    // Counts the failure and returns the new count in one statement, so failures at the same
    // moment each get their own number. A last failure older than ForgetAfter starts again from 1.
    const int64_t failures =
        w.exec_prepared1("signin_failed", source, now, now - backoff.ForgetAfter())[0]
            .as<int64_t>();
    const int64_t wait = backoff.WaitAfter(failures);
    // Done in the same transaction as the count: the row stays locked until commit, so a parallel
    // failure cannot overwrite this wait with one for a smaller count. At 1000 a wait of 30 stores
    // 1030.
    w.exec_prepared("signin_wait_until", source, now + wait);
    w.commit();
    return wait;
}

void PostgresStorage::SignInSucceeded(const std::string& source) {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_prepared("signin_succeeded", source);
    w.commit();
}

SessionCheck PostgresStorage::CheckSession(int64_t player, const std::string& tokenId) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    const pqxx::row r = n.exec_prepared1("check_session", player, tokenId);
    SessionCheck check;
    // A subquery that finds no row gives NULL, so null here means there is no such player.
    // `blocked` is then false, and the caller has to look at `found` as well.
    check.found = !r[0].is_null();
    check.blocked = check.found && r[0].as<int64_t>() != 0;
    check.revoked = r[1].as<bool>();
    return check;
}

// Takes up to `want` requests from the key's bucket and returns how many were granted, all in one
// upsert that commits on its own. With burst 10 and 2 per second, a first call for 4 at time 100
// gives 4 and leaves 6; one for 9 at time 101 refills to 8, gives 8 and leaves 0, and full_at
// becomes 106.
int64_t PostgresStorage::TakeRequests(const std::string& key, double now, const RequestRate& rate,
                                      int64_t want) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n
        .exec_prepared1("take_requests", key, now, static_cast<double>(rate.burst),
                        static_cast<double>(want), rate.perSecond)[0]
        .as<int64_t>();
}

// A bucket past its full_at holds the whole burst again, which is what a key without a row starts
// with, so nothing is lost by deleting it.
void PostgresStorage::PruneRequestBuckets(double now) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    n.exec_prepared("prune_buckets", now);
}

}  // namespace backend
