/*
 * Holds the SQL that builds the storage's tables, one entry per schema version with a text for
 * SQLite and one for PostgreSQL. A storage reads the list through Migrations and runs the text of
 * its own dialect for the versions its database still lacks; LatestSchemaVersion tells the version
 * it ends at. Both functions rest on the entries standing in ascending order. The two texts of an
 * entry must keep the same tables and column names, since both storages serve the same Storage
 * interface.
 */
#include "server/core/schema.h"

namespace backend {

// The list is built on the first call, which C++ makes thread-safe, and lives until the program
// exits, so callers may keep the reference. To change the schema, append an entry with the next
// number: a database that is already at version 4 skips entries 1 to 4, so an edit to one of those
// would reach new databases only and leave the two kinds with different tables.
const std::vector<Migration>& Migrations() {
    // PostgreSQL's INTEGER has 32 bits and its REAL is a 4-byte float, which near 1,700,000,000
    // moves in steps of 128, so times and ids need BIGINT and DOUBLE PRECISION there; SQLite's
    // INTEGER and REAL are already 64 bits wide. The players table comes before those that
    // reference it. The primary keys allow one push token per player and one score per player and
    // board. The scores_by_rank index orders equal scores by the earlier updated_at, then by
    // player id. The added columns event_id and last_seen allow NULL, because rows stored before
    // them have no value to give.
    static const std::vector<Migration> migrations = {
        {1,
         R"(CREATE TABLE devices (
                device_id TEXT PRIMARY KEY,
                salt TEXT NOT NULL,
                secret_hash TEXT NOT NULL,
                created_at INTEGER NOT NULL);
            CREATE TABLE players (
                player_id INTEGER PRIMARY KEY AUTOINCREMENT,
                federation_id TEXT NOT NULL UNIQUE,
                provider TEXT NOT NULL,
                email TEXT,
                blocked INTEGER NOT NULL DEFAULT 0,
                created_at INTEGER NOT NULL);
            CREATE TABLE table_rows (
                seq INTEGER PRIMARY KEY AUTOINCREMENT,
                row_id TEXT NOT NULL UNIQUE,
                player_id INTEGER NOT NULL REFERENCES players(player_id),
                table_name TEXT NOT NULL,
                columns TEXT NOT NULL,
                version INTEGER NOT NULL,
                created_at INTEGER NOT NULL,
                updated_at INTEGER NOT NULL);
            CREATE INDEX table_rows_by_player ON table_rows(player_id, table_name, seq);
            CREATE TABLE push_tokens (
                player_id INTEGER PRIMARY KEY REFERENCES players(player_id),
                token TEXT NOT NULL,
                updated_at INTEGER NOT NULL);
            CREATE TABLE achievements (
                player_id INTEGER NOT NULL REFERENCES players(player_id),
                achievement_id TEXT NOT NULL,
                unlocked_at INTEGER NOT NULL,
                PRIMARY KEY (player_id, achievement_id));
            CREATE TABLE scores (
                board TEXT NOT NULL,
                player_id INTEGER NOT NULL REFERENCES players(player_id),
                score INTEGER NOT NULL,
                updated_at INTEGER NOT NULL,
                PRIMARY KEY (board, player_id));
            CREATE INDEX scores_by_rank ON scores(board, score DESC, updated_at, player_id);
            CREATE TABLE analytics (
                player_id INTEGER NOT NULL REFERENCES players(player_id),
                name TEXT NOT NULL,
                parameters TEXT NOT NULL,
                event_time INTEGER NOT NULL);
            CREATE TABLE revoked_tokens (
                token_id TEXT PRIMARY KEY,
                expires_at INTEGER NOT NULL);)",
         R"(CREATE TABLE devices (
                device_id TEXT PRIMARY KEY,
                salt TEXT NOT NULL,
                secret_hash TEXT NOT NULL,
                created_at BIGINT NOT NULL);
            CREATE TABLE players (
                player_id BIGSERIAL PRIMARY KEY,
                federation_id TEXT NOT NULL UNIQUE,
                provider TEXT NOT NULL,
                email TEXT,
                blocked INTEGER NOT NULL DEFAULT 0,
                created_at BIGINT NOT NULL);
            CREATE TABLE table_rows (
                seq BIGSERIAL PRIMARY KEY,
                row_id TEXT NOT NULL UNIQUE,
                player_id BIGINT NOT NULL REFERENCES players(player_id),
                table_name TEXT NOT NULL,
                columns TEXT NOT NULL,
                version BIGINT NOT NULL,
                created_at BIGINT NOT NULL,
                updated_at BIGINT NOT NULL);
            CREATE INDEX table_rows_by_player ON table_rows(player_id, table_name, seq);
            CREATE TABLE push_tokens (
                player_id BIGINT PRIMARY KEY REFERENCES players(player_id),
                token TEXT NOT NULL,
                updated_at BIGINT NOT NULL);
            CREATE TABLE achievements (
                player_id BIGINT NOT NULL REFERENCES players(player_id),
                achievement_id TEXT NOT NULL,
                unlocked_at BIGINT NOT NULL,
                PRIMARY KEY (player_id, achievement_id));
            CREATE TABLE scores (
                board TEXT NOT NULL,
                player_id BIGINT NOT NULL REFERENCES players(player_id),
                score BIGINT NOT NULL,
                updated_at BIGINT NOT NULL,
                PRIMARY KEY (board, player_id));
            CREATE INDEX scores_by_rank ON scores(board, score DESC, updated_at, player_id);
            CREATE TABLE analytics (
                player_id BIGINT NOT NULL REFERENCES players(player_id),
                name TEXT NOT NULL,
                parameters TEXT NOT NULL,
                event_time BIGINT NOT NULL);
            CREATE TABLE revoked_tokens (
                token_id TEXT PRIMARY KEY,
                expires_at BIGINT NOT NULL);)"},
        // Events carry the client's id so a resend after a lost answer is stored once; events
        // of older clients have none and are all kept (NULLs never collide in the index).
        {2,
         R"(ALTER TABLE analytics ADD COLUMN event_id TEXT;
            CREATE UNIQUE INDEX analytics_event_id ON analytics(player_id, event_id);)",
         R"(ALTER TABLE analytics ADD COLUMN event_id TEXT;
            CREATE UNIQUE INDEX analytics_event_id ON analytics(player_id, event_id);)"},
        // When the server last heard from each player (the time away it vouches for), and the
        // failed sign-ins of each source, shared by every instance on the database.
        {3,
         R"(ALTER TABLE players ADD COLUMN last_seen INTEGER;
            CREATE TABLE signin_failures (
                source TEXT PRIMARY KEY,
                failures INTEGER NOT NULL,
                last_failure INTEGER NOT NULL,
                wait_until INTEGER NOT NULL);)",
         R"(ALTER TABLE players ADD COLUMN last_seen BIGINT;
            CREATE TABLE signin_failures (
                source TEXT PRIMARY KEY,
                failures BIGINT NOT NULL,
                last_failure BIGINT NOT NULL,
                wait_until BIGINT NOT NULL);)"},
        // The request-rate buckets of addresses and accounts, shared by every instance. They
        // need no durability: PostgreSQL keeps them out of its write-ahead log.
        {4,
         R"(CREATE TABLE request_buckets (
                bucket_key TEXT PRIMARY KEY,
                tokens REAL NOT NULL,
                updated REAL NOT NULL,
                granted INTEGER NOT NULL,
                full_at REAL NOT NULL);)",
         R"(CREATE UNLOGGED TABLE request_buckets (
                bucket_key TEXT PRIMARY KEY,
                tokens DOUBLE PRECISION NOT NULL,
                updated DOUBLE PRECISION NOT NULL,
                granted BIGINT NOT NULL,
                full_at DOUBLE PRECISION NOT NULL);)"},
    };
    // Each text holds several statements separated by semicolons, so a storage has to run it
    // through a call that accepts more than one statement; an API that prepares a single statement
    // would not carry out the whole migration.
    return migrations;
}

// Takes the number of the last entry, now 4, so it follows the list without a constant to update.
// It would be wrong if a new entry were put anywhere but at the end, and the list must not be
// empty, since back() on an empty vector is undefined.
int LatestSchemaVersion() {
    return Migrations().back().version;
}

}  // namespace backend
