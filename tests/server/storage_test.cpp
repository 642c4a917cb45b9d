// One set of storage tests, run against SQLite and against PostgreSQL (a throw-away cluster):
// the same schema and the same answers from both.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <tuple>

#include <sqlite3.h>
#include <pqxx/pqxx>

#include "server/core/postgres_storage.h"
#include "server/core/schema.h"
#include "server/core/sqlite_storage.h"
#include "tests/server/pg_cluster.h"

namespace backend::testing {
namespace {

// Each test starts on an empty database of the backend its parameter names. In a test that runs,
// exactly one of file_ and url_ is filled, and that is how Reopen, TearDown and the migration test
// tell the two backends apart.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            // The process id keeps test programs running side by side apart, and the counter does
            // the same for the tests within one program.
            file_ = std::filesystem::temp_directory_path() /
                    ("pixling-storage-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter_++) + ".db");
            storage_ = std::make_unique<SqliteStorage>(file_);
            return;
        }
        PgCluster* cluster = PgCluster::Shared();
        // A skip in SetUp returns at once and the test body is not run, so S() is not reached
        // while storage_ is still null. TearDown does run, and finds both storage_ and file_
        // empty.
        if (!cluster) GTEST_SKIP() << "PostgreSQL: " << PgCluster::Reason();
        url_ = cluster->NewDatabase();
        storage_ = std::make_unique<PostgresStorage>(url_, 4);
    }
    void TearDown() override {
        // The storage is closed before its files are deleted, so that SQLite is no longer using
        // them.
        storage_.reset();
        if (file_.empty()) return;
        std::error_code ignored;
        // In write-ahead mode SQLite keeps these two files beside the main one. They may already
        // be gone, so the error code is taken and dropped instead of letting remove throw.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file_.string() + suffix, ignored);
        }
    }
    // A second storage on the same database: a second server instance.
    std::unique_ptr<Storage> Reopen() {
        // storage_ is left as it is, so the two are normally open on one database at the same
        // time. The migration test closes storage_ first and puts the result in its place.
        if (!url_.empty()) return std::make_unique<PostgresStorage>(url_, 4);
        return std::make_unique<SqliteStorage>(file_);
    }
    Storage& S() { return *storage_; }

    static inline int counter_ = 0;
    std::filesystem::path file_;
    std::string url_;
    std::unique_ptr<Storage> storage_;
};

// The device is written between the two openings: finding it through the second storage shows that
// opening a database already at the latest version does not build it anew.
TEST_P(StorageTest, SchemaIsMigratedOnceAndReopeningKeepsIt) {
    EXPECT_EQ(S().SchemaVersion(), LatestSchemaVersion());
    ASSERT_TRUE(S().CreateDevice({"d1", "salt", "hash"}, 10));
    auto again = Reopen();
    EXPECT_EQ(again->SchemaVersion(), LatestSchemaVersion());
    EXPECT_TRUE(again->FindDevice("d1"));
}

TEST_P(StorageTest, DevicesAndPlayers) {
    EXPECT_FALSE(S().FindDevice("d1"));
    ASSERT_TRUE(S().CreateDevice({"d1", "salt", "hash"}, 10));
    EXPECT_FALSE(S().CreateDevice({"d1", "other", "other"}, 11)) << "the first one stays";
    EXPECT_EQ(S().FindDevice("d1")->secretHash, "hash");

    // A device alone is not a player: UpdateEmail has nothing to change until the first
    // FederationLogin has made one.
    EXPECT_FALSE(S().UpdateEmail("d1", "a@b.c")) << "no player yet";
    // The login finds or creates: the same id and provider at time 13 must give back the player
    // made at time 12, with created false.
    const FederationOutcome first = S().FederationLogin("d1", "p", 12);
    EXPECT_TRUE(first.created);
    const FederationOutcome second = S().FederationLogin("d1", "p", 13);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.player.id, first.player.id);
    EXPECT_TRUE(S().UpdateEmail("d1", "a@b.c"));
    S().SetBlocked(first.player.id, true);
    EXPECT_TRUE(S().PlayerById(first.player.id)->blocked);
    EXPECT_TRUE(S().FindPlayer("d1")->blocked);
    // The database holds a single player, so an id 100 higher belongs to nobody.
    EXPECT_FALSE(S().PlayerById(first.player.id + 100));
}

TEST_P(StorageTest, RowsBelongToTheirPlayerAndTableAndKeepTheirVersion) {
    const int64_t a = S().FederationLogin("a", "p", 1).player.id;
    const int64_t b = S().FederationLogin("b", "p", 1).player.id;
    const std::string first = S().InsertRow(a, "stage", {{"currentWave", 1}}, 5);
    const std::string second = S().InsertRow(a, "stage", {{"currentWave", 2}}, 5);
    S().InsertRow(a, "item", {{"pixel", "9"}}, 5);

    const auto rows = S().ReadRows(a, "stage");
    ASSERT_EQ(rows.size(), 2u);
    // Both rows were inserted at time 5, so the time cannot settle their order; a storage must
    // keep the order of insertion by some other means.
    EXPECT_EQ(rows[0].rowId, first) << "oldest first";
    EXPECT_EQ(rows[1].rowId, second);
    EXPECT_EQ(rows[0].columns["currentWave"], 1);
    EXPECT_TRUE(S().ReadRows(b, "stage").empty());

    int64_t version = 0;
    // With no expected version given, a version mismatch cannot be the cause: the update is
    // refused because the row is not b's. The next check does the same with the right player and
    // the wrong table.
    EXPECT_EQ(S().UpdateRow(b, "stage", first, {{"currentWave", 7}}, std::nullopt, 6, version),
              UpdateResult::NotFound);
    EXPECT_EQ(S().UpdateRow(a, "item", first, {{"currentWave", 7}}, std::nullopt, 6, version),
              UpdateResult::NotFound);
    // A new row has version 1, so this write matches and moves it to 2. Its columns are merged
    // into the stored ones: bossLevel is added and currentWave stays 1, as the last check of the
    // test shows.
    EXPECT_EQ(S().UpdateRow(a, "stage", first, {{"bossLevel", 3}}, 1, 6, version),
              UpdateResult::Updated);
    EXPECT_EQ(version, 2);
    // Expecting version 1 a second time is stale, since the row is now at 2. The checks below
    // still find version 2, time 6 and bossLevel 3, so the refused write left no trace.
    EXPECT_EQ(S().UpdateRow(a, "stage", first, {{"bossLevel", 4}}, 1, 7, version),
              UpdateResult::Stale);
    const auto updated = S().ReadRows(a, "stage")[0];
    EXPECT_EQ(updated.version, 2);
    EXPECT_EQ(updated.savedAt, 6) << "the time of the last write";
    EXPECT_EQ(S().ReadRows(a, "stage")[1].savedAt, 5);
    EXPECT_EQ(updated.columns, nlohmann::json({{"currentWave", 1}, {"bossLevel", 3}}));
}

TEST_P(StorageTest, PushAchievementsScoresAnalyticsAndRevocation) {
    const int64_t a = S().FederationLogin("a", "p", 1).player.id;
    const int64_t b = S().FederationLogin("b", "p", 1).player.id;
    // A player has one push token: t2 replaces t1, and deleting b's leaves t2 as the only one in
    // the list.
    S().PutPushToken(a, "t1", 3);
    S().PutPushToken(a, "t2", 4);
    S().PutPushToken(b, "t3", 4);
    S().DeletePushToken(b);
    ASSERT_EQ(S().PushTokens().size(), 1u);
    EXPECT_EQ(S().PushTokens()[0].token, "t2");

    EXPECT_TRUE(S().UnlockAchievement(a, "x", 5));
    EXPECT_FALSE(S().UnlockAchievement(a, "x", 6));
    EXPECT_EQ(S().Achievements(a), std::vector<std::string>{"x"});

    EXPECT_EQ(S().SubmitScore(a, "w", 10, 1), 10);
    // SubmitScore answers with the player's best, so a later 3 leaves the 10 standing.
    EXPECT_EQ(S().SubmitScore(a, "w", 3, 2), 10);
    S().SubmitScore(b, "w", 20, 3);
    const auto top = S().TopScores("w", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, b);
    // Ranks count from 1: b leads with 20, which puts a's 10 second.
    EXPECT_EQ(S().PlayerScore("w", a)->rank, 2);
    EXPECT_FALSE(S().PlayerScore("other", a));

    EXPECT_EQ(
        S().AddAnalytics(a, {{"level_up", {{"level", "2"}}, 1, ""}, {"post_score", {}, 2, ""}}),
        2u);
    EXPECT_EQ(S().AnalyticsCount(a), 2);
    EXPECT_EQ(S().AnalyticsCount(b), 0);
    // A resent event (same id) is stored once; another player's id is theirs; no id, no check.
    EXPECT_EQ(S().AddAnalytics(a, {{"tutorial_complete", {}, 3, "e1"}, {"level_up", {}, 4, "e2"}}),
              2u);
    // Only e3 is new here, since e1 was stored by the call before, so the count returned is 1 and
    // not 2.
    EXPECT_EQ(S().AddAnalytics(a, {{"tutorial_complete", {}, 3, "e1"}, {"level_up", {}, 5, "e3"}}),
              1u);
    EXPECT_EQ(S().AddAnalytics(b, {{"tutorial_complete", {}, 3, "e1"}}), 1u);
    // This event equals one stored earlier in name and time, yet it is stored again because it has
    // no id. That brings a to 2 + 2 + 1 + 1 = 6.
    EXPECT_EQ(S().AddAnalytics(a, {{"post_score", {}, 2, ""}}), 1u);
    EXPECT_EQ(S().AnalyticsCount(a), 6);
    EXPECT_EQ(S().AnalyticsCount(b), 1);

    S().Revoke("j1", 100);
    S().Revoke("j2", 300);
    EXPECT_TRUE(S().IsRevoked("j1"));
    // Revocations that ended before the given time are dropped: 100 lies before 200 and goes, 300
    // does not and stays.
    S().PruneRevoked(200);
    EXPECT_FALSE(S().IsRevoked("j1"));
    EXPECT_TRUE(S().IsRevoked("j2"));

    // A session's player and token in one read.
    S().SetBlocked(b, true);
    // Each case is player, token, then the expected found, blocked and revoked. The last one pairs
    // an unknown player with a revoked token: revoked must be reported even when no player is
    // found.
    for (const auto& [player, token, found, blocked, revoked] :
         std::vector<std::tuple<int64_t, std::string, bool, bool, bool>>{
             {a, "j3", true, false, false},
             {a, "j2", true, false, true},
             {b, "j3", true, true, false},
             {b + 100, "j3", false, false, false},
             {b + 100, "j2", false, false, true}}) {
        const SessionCheck check = S().CheckSession(player, token);
        EXPECT_EQ(check.found, found) << player << " " << token;
        EXPECT_EQ(check.blocked, blocked) << player << " " << token;
        EXPECT_EQ(check.revoked, revoked) << player << " " << token;
    }
}

// A database the first server version made: its rows and events stay, the new columns start
// empty, and an event without id never collides with one that has one.
TEST_P(StorageTest, ASchemaOneDatabaseIsMigratedKeepingItsRows) {
    // SetUp has already brought this database to the latest schema, so it is given up and one at
    // version 1 is built by hand, without the storage classes.
    storage_.reset();
    const Migration& first = Migrations().front();
    // The same text runs on both engines, so it has to stay within the SQL they share. Its last
    // statement records version 1, which tells the next opening where to start migrating.
    const char* fill =
        "INSERT INTO players (player_id, federation_id, provider, created_at) "
        "VALUES (7, 'old', 'p', 1);"
        "INSERT INTO table_rows (row_id, player_id, table_name, columns, version, created_at, "
        "updated_at) VALUES ('00000000000000000000000000000001', 7, 'stage', "
        "'{\"currentWave\":4}', 3, 100, 200);"
        "INSERT INTO analytics (player_id, name, parameters, event_time) "
        "VALUES (7, 'level_up', '{}', 1);"
        "INSERT INTO schema_version (version) VALUES (1);";
    if (url_.empty()) {
        std::filesystem::remove(file_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        const std::string script =
            std::string("CREATE TABLE schema_version (version INTEGER NOT NULL);") + first.sqlite +
            ";" + fill;
        EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    } else {
        // url_ is replaced as well, so that Reopen connects to the new database and not to the one
        // SetUp migrated.
        url_ = PgCluster::Shared()->NewDatabase();
        pqxx::connection c(url_);
        pqxx::work w(c);
        w.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        w.exec(first.postgres);
        w.exec(fill);
        w.commit();
    }
    // This opening runs the migrations after the first. The result becomes storage_, so S() and
    // TearDown work on it as in the other tests.
    storage_ = Reopen();
    EXPECT_EQ(S().SchemaVersion(), LatestSchemaVersion());
    const auto rows = S().ReadRows(7, "stage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columns["currentWave"], 4);
    EXPECT_EQ(rows[0].version, 3);
    EXPECT_EQ(rows[0].savedAt, 200);
    EXPECT_EQ(S().AnalyticsCount(7), 1);
    // Both events match the migrated one in name and time, and both must be stored: 1 + 2 = 3.
    EXPECT_EQ(S().AddAnalytics(7, {{"level_up", {}, 1, ""}, {"level_up", {}, 1, "x"}}), 2u);
    EXPECT_EQ(S().AnalyticsCount(7), 3);
}

// Each row has a single writing thread, so no update should ever be stale; what the threads
// compete for is the database, half of them through each instance.
TEST_P(StorageTest, ConcurrentWritersLoseNothingAcrossTwoInstances) {
    auto second = Reopen();
    constexpr int kPlayers = 16;
    constexpr int kWrites = 25;
    std::vector<int64_t> players;
    std::vector<std::string> rows;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(S().FederationLogin("p" + std::to_string(i), "p", 1).player.id);
        rows.push_back(S().InsertRow(players.back(), "stage", {{"currentWave", 0}}, 1));
    }
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            Storage& s = i % 2 ? *second : S();
            for (int w = 1; w <= kWrites; ++w) {
                int64_t version = 0;
                // w is both the value and the expected version: the row starts at 1, and write w
                // finds version w and leaves w + 1. One lost write would make the later ones of
                // that thread stale, so refused would show it. After 25 writes the row holds wave
                // 25 at version 26.
                if (s.UpdateRow(players[i], "stage", rows[i], {{"currentWave", w}}, w, 2,
                                version) != UpdateResult::Updated) {
                    ++refused;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(refused, 0);
    for (int i = 0; i < kPlayers; ++i) {
        const auto read = S().ReadRows(players[i], "stage");
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].columns["currentWave"], kWrites);
        EXPECT_EQ(read[0].version, kWrites + 1);
    }
}

TEST_P(StorageTest, SignInBackoffAndTimeAwayAreSharedByEveryInstance) {
    auto second = Reopen();
    // Two failures cost nothing; from the third on the wait is 1, 2, 4 and so on, doubling up to
    // 60.
    const SignInBackoff backoff{2, 60};
    const std::string source = "10.0.0.1|device";
    EXPECT_EQ(S().SignInFailed(source, 1000, backoff), 0);
    EXPECT_EQ(second->SignInFailed(source, 1000, backoff), 0);
    EXPECT_EQ(S().SignInFailed(source, 1000, backoff), 1) << "the third failure, on either";
    EXPECT_EQ(second->SignInFailed(source, 1000, backoff), 2);
    // The fourth failure, at 1000, set a wait of 2, so one is left at 1001.
    EXPECT_EQ(S().SignInWait(source, 1001), 1);
    EXPECT_EQ(second->SignInWait("10.0.0.2|device", 1001), 0) << "another source is free";
    // Doubling stops at the longest wait; a source quiet for twice that starts afresh.
    for (int i = 0; i < 10; ++i) second->SignInFailed(source, 1000, backoff);
    EXPECT_EQ(S().SignInWait(source, 1000), 60);
    // Twice the longest wait is 120, and 121 have passed since the last failure, so this one
    // counts as a first and costs nothing.
    EXPECT_EQ(S().SignInFailed(source, 1000 + 121, backoff), 0);
    second->SignInSucceeded(source);
    EXPECT_EQ(S().SignInWait(source, 0), 0);

    const int64_t player = S().FederationLogin("away", "p", 1).player.id;
    // Logging in does not count as being seen: there is no time until Seen is called.
    EXPECT_FALSE(second->LastSeen(player));
    S().Seen(player, 5000);
    second->Seen(player, 4000);  // never back
    EXPECT_EQ(second->LastSeen(player), 5000);
}

TEST_P(StorageTest, RequestBucketsAreSharedByEveryInstanceAndRefill) {
    auto second = Reopen();
    const RequestRate rate{2.0, 10};  // two a second, ten at once
    // The bucket starts full at 10. Asking for 4 each time gives 4, 4, 2 and 0, as both instances
    // draw on the same one.
    EXPECT_EQ(S().TakeRequests("addr:a", 100.0, rate, 4), 4);
    EXPECT_EQ(second->TakeRequests("addr:a", 100.0, rate, 4), 4);
    EXPECT_EQ(S().TakeRequests("addr:a", 100.0, rate, 4), 2) << "only what is left";
    EXPECT_EQ(second->TakeRequests("addr:a", 100.0, rate, 4), 0);
    EXPECT_EQ(S().TakeRequests("addr:b", 100.0, rate, 4), 4) << "each key its own bucket";
    EXPECT_EQ(second->TakeRequests("addr:a", 101.5, rate, 4), 3) << "1.5 s refilled three";
    // The 98.5 seconds since the last call would refill 197, but the bucket holds no more than 10.
    EXPECT_EQ(S().TakeRequests("addr:a", 200.0, rate, 40), 10) << "never more than the burst";
    // A clock a little behind on another instance takes nothing extra and breaks nothing.
    EXPECT_EQ(second->TakeRequests("addr:a", 199.0, rate, 4), 0);
    // Full buckets are forgotten; one still refilling is kept.
    EXPECT_EQ(S().TakeRequests("addr:c", 300.0, rate, 1), 1);
    // After 0.1 s the bucket is at 9 + 0.2 = 9.2, not yet full, so it must survive. Had it been
    // dropped, the next call would start from a full one and get 10 instead of 9.
    S().PruneRequestBuckets(300.1);
    EXPECT_EQ(second->TakeRequests("addr:c", 300.1, rate, 10), 9);
    // Forgetting a full bucket loses nothing, because a key without one starts full.
    S().PruneRequestBuckets(1000.0);
    EXPECT_EQ(second->TakeRequests("addr:a", 1000.0, rate, 10), 10);
}

// Writes that meet at once share a commit; one that fails (a row for no player) is refused
// alone and takes none of the others with it.
TEST_P(StorageTest, AFailingWriteAmongConcurrentOnesFailsAlone) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 40;
    const int64_t player = S().FederationLogin("p", "p", 1).player.id;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            for (int w = 0; w < kWrites; ++w) {
                try {
                    // Thread 0 writes for an id no player has, so each of its inserts must throw;
                    // the other seven write for the real player.
                    S().InsertRow(i == 0 ? player + 1000 : player, "stage", {{"currentWave", w}},
                                  1);
                } catch (const std::exception&) {
                    // The exception has to be caught inside the thread: one that left the thread
                    // function would end the whole test program.
                    ++refused;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(refused, kWrites);
    // Seven threads with 40 rows each: 280 must be there, though 40 failing writes ran among them.
    EXPECT_EQ(S().ReadRows(player, "stage").size(), static_cast<size_t>((kThreads - 1) * kWrites));
    EXPECT_TRUE(S().ReadRows(player + 1000, "stage").empty());
}

// The parameter also ends the test's name, so a new one may hold only letters, digits and
// underscores. SetUp takes anything other than "sqlite" for PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace backend::testing
