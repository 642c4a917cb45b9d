// The pixling-backend program itself: its help and its refusal to start without a good key.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/run_command.h"
#include "pixling_version.h"
#include "server/core/postgres_storage.h"
#include "server/core/sqlite_storage.h"
#include "tests/server/pg_cluster.h"

namespace {

using ProgramRun = pixling::testing::CommandRun;

// Puts the environment text in front of the program path, so a variable given as "env NAME=value"
// holds for that one run only. The pieces are joined by plain spaces without quoting, so no value
// may contain a space.
ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
    return pixling::testing::RunCommand(environment + " " + PIXLING_BACKEND_PROGRAM + " " +
                                        arguments);
}

TEST(BackendProgram, HelpListsEveryOption) {
    const ProgramRun run = RunProgram("", "--help");
    EXPECT_EQ(run.exitCode, 0);
    // Flags and config keys share one list, and the streamed name tells which one the help text
    // lacks.
    for (const char* option :
         {"--data", "--port", "--host", "--config", "--list-push", "--help", "backend_token_key",
          "backend_tls_cert", "backend_database_url", "backend_test_clock_offset_seconds"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

TEST(BackendProgram, TellsItsVersionWithoutNeedingAnythingElse) {
    const ProgramRun run = RunProgram("", "--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "pixling-backend " PIXLING_VERSION "\n");
    const ProgramRun help = RunProgram("", "--help");
    EXPECT_EQ(help.output.rfind("pixling-backend " PIXLING_VERSION "\n", 0), 0u) << help.output;
}

TEST(BackendProgram, RefusesToStartWithoutALongEnoughKeyAndSaysHowToMakeOne) {
    // A folder of its own that is never made: each refusal comes before any file is touched.
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("pixling-backend-refusal-" + std::to_string(::getpid())))
                                   .string();
    const std::string data = "--data " + folder + " --port 0";
    for (const std::string& env :
         {std::string("PIXLING_BACKEND_TOKEN_KEY="), std::string("PIXLING_BACKEND_TOKEN_KEY=abcd"),
          std::string("PIXLING_BACKEND_TOKEN_KEY=") + std::string(62, 'a'),
          std::string("PIXLING_BACKEND_TOKEN_KEY=") + std::string(64, 'z')}) {
        const ProgramRun run = RunProgram("env " + env, data);
        EXPECT_EQ(run.exitCode, 2) << env;
        EXPECT_NE(run.output.find("openssl rand -hex 32"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("abcd"), std::string::npos) << "the key is not echoed";
    }
    EXPECT_EQ(RunProgram("", "--port 80").exitCode, 2) << "no data folder";
    EXPECT_EQ(RunProgram("", "--data " + folder + " --port nine").exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// A folder of the test's own, removed at the end.
struct ScratchDir {
    explicit ScratchDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("pixling-backend-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::string kKey = "PIXLING_BACKEND_TOKEN_KEY=" + std::string(64, 'a');

// The one JSON log line that says why the start was refused.
nlohmann::json RefusalLine(const std::string& output) {
    nlohmann::json line = nlohmann::json::parse(output, nullptr, false);
    return line.is_object() ? line : nlohmann::json::object();
}

TEST(BackendProgram, ASettingOfTheWrongTypeOrRangeStopsTheStartNamingTheKey) {
    ScratchDir dir("settings");
    struct Case {
        std::string environment;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"PIXLING_BACKEND_RATE_PER_ADDRESS=12OO", "backend_rate_per_address"},
        {"PIXLING_BACKEND_RATE_BURST_PER_ACCOUNT=0", "backend_rate_burst_per_account"},
        {"PIXLING_BACKEND_LOCKOUT_SECONDS=-5", "backend_lockout_seconds"},
        {"PIXLING_BACKEND_THREADS=0", "backend_threads"},
        {"PIXLING_BACKEND_MAX_HEADER_BYTES=lots", "backend_max_header_bytes"},
        {"PIXLING_BACKEND_REQUEST_SECONDS=1.5", "backend_request_seconds"},
        {"PIXLING_BACKEND_IDLE_SECONDS=99999999999", "backend_idle_seconds"},
        {"PIXLING_BACKEND_TEST_CLOCK_OFFSET_SECONDS=soon", "backend_test_clock_offset_seconds"},
        {"PIXLING_BACKEND_DATABASE_URL=mysql://u:p@host/db", "backend_database_url"},
    };
    for (const Case& c : cases) {
        const ProgramRun run =
            RunProgram("env " + kKey + " " + c.environment, "--data " + dir.path.string());
        EXPECT_EQ(run.exitCode, 2) << c.environment << ": " << run.output;
        const nlohmann::json line = RefusalLine(run.output);
        EXPECT_EQ(line.value("level", ""), "error") << run.output;
        EXPECT_EQ(line.value("key", ""), c.key) << run.output;
        EXPECT_EQ(run.output.find("p@host"), std::string::npos) << "no password is echoed";
    }
    // The same from the settings file, a number written as text included.
    std::ofstream(dir.path / "backend.json") << R"({"backend_signin_failures": "five"})";
    const ProgramRun run = RunProgram("env " + kKey, "--data " + dir.path.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(RefusalLine(run.output).value("key", ""), "backend_signin_failures") << run.output;
}

TEST(BackendProgram, TheOperatorsCommandsActOnTheConfiguredPostgresDatabase) {
    auto* cluster = backend::testing::PgCluster::Shared();
    if (!cluster) GTEST_SKIP() << backend::testing::PgCluster::Reason();
    const std::string url = cluster->NewDatabase();
    int64_t player = 0;
    {
        backend::PostgresStorage storage(url, 1);
        player = storage.FederationLogin("device-pg", "p", 1).player.id;
        storage.PutPushToken(player, "push-token-pg", 2);
    }
    ScratchDir dir("pg-commands");
    const std::string env = "env PIXLING_BACKEND_DATABASE_URL='" + url + "'";
    const std::string data = "--data " + dir.path.string();
    const ProgramRun list = RunProgram(env, data + " --list-push");
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("push-token-pg"), std::string::npos) << list.output;
    const ProgramRun block = RunProgram(env, data + " --block " + std::to_string(player));
    EXPECT_EQ(block.exitCode, 0) << block.output;
    EXPECT_TRUE(backend::PostgresStorage(url, 1).PlayerById(player)->blocked);
    EXPECT_EQ(RunProgram(env, data + " --unblock " + std::to_string(player)).exitCode, 0);
    EXPECT_FALSE(backend::PostgresStorage(url, 1).PlayerById(player)->blocked);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "backend.db")) << "no stray SQLite file";
    const ProgramRun backup = RunProgram(env, data + " --backup " + (dir.path / "b.db").string());
    EXPECT_EQ(backup.exitCode, 1) << "PostgreSQL is copied with its own tools";
    EXPECT_NE(backup.output.find("database's own tools"), std::string::npos) << backup.output;
}

TEST(BackendProgram, BackupWritesAConsistentCopyOfTheSqliteDatabase) {
    ScratchDir dir("backup");
    {
        backend::SqliteStorage storage(dir.path / "backend.db");
        const int64_t player = storage.FederationLogin("device-b", "p", 1).player.id;
        storage.InsertRow(player, "stage", {{"currentWave", 12}}, 3);
    }
    const auto copy = dir.path / "copy" / "backend-copy.db";
    std::filesystem::create_directories(copy.parent_path());
    const ProgramRun run =
        RunProgram("", "--data " + dir.path.string() + " --backup " + copy.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".partial"));
    backend::SqliteStorage restored(copy);
    const auto player = restored.FindPlayer("device-b");
    ASSERT_TRUE(player);
    const auto rows = restored.ReadRows(player->id, "stage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columns["currentWave"], 12);
    const ProgramRun bad = RunProgram("", "--data " + dir.path.string() + " --backup " +
                                              (dir.path / "no/such/dir/x.db").string());
    EXPECT_EQ(bad.exitCode, 1);
}

TEST(BackendProgram, AnOperatorBlocksAndUnblocksAPlayer) {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("pixling-backend-block-" + std::to_string(::getpid())))
                                .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        backend::SqliteStorage storage(std::filesystem::path(dir) / "backend.db");
        storage.FederationLogin("device-a", "p", 1);
    }
    EXPECT_EQ(RunProgram("", "--data " + dir + " --block 1").exitCode, 0);
    EXPECT_TRUE(
        backend::SqliteStorage(std::filesystem::path(dir) / "backend.db").PlayerById(1)->blocked);
    EXPECT_EQ(RunProgram("", "--data " + dir + " --unblock 1").exitCode, 0);
    EXPECT_FALSE(
        backend::SqliteStorage(std::filesystem::path(dir) / "backend.db").PlayerById(1)->blocked);
    EXPECT_EQ(RunProgram("", "--data " + dir + " --block 7").exitCode, 1) << "no such player";
    EXPECT_EQ(RunProgram("", "--data " + dir + " --block x").exitCode, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace

// An operator's stop (SIGTERM from systemd, Ctrl-C by hand) ends the server in order: every
// thread, the storage's writer too, leaves the signal to the one thread that stops the server.
TEST(BackendProgram, AStopSignalEndsTheServerInOrder) {
    ScratchDir dir("stop");
    const std::string log = (dir.path / "log").string();
    // Started in the background, signalled once its "listening" line is written (waiting up to
    // two minutes, which only a server that never listens reaches), then waited for.
    const std::string script = "env " + kKey + " " + PIXLING_BACKEND_PROGRAM + " --data " +
                               dir.path.string() + " --port 0 >" + log +
                               " 2>&1 & pid=$!; "
                               "for i in $(seq 1200); do grep -q listening " +
                               log +
                               " && break; sleep 0.1; done; "
                               "kill -TERM $pid; wait $pid; echo \"exit=$?\"; cat " +
                               log;
    const ProgramRun run = pixling::testing::RunCommand("sh -c '" + script + "'");
    EXPECT_NE(run.output.find("exit=0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"stopped\""), std::string::npos) << run.output;
}
