// The program and the player's save: every way a run ends keeps the progress (a stop signal
// included), the bot plays on PIXLING_SAVE and keeps it, a run's own temporary save goes with
// it, and the save commands export, import, list and restore.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/run_command.h"
#include "numbers/value_assets.h"
#include "pixling_version.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"

namespace {

namespace fs = std::filesystem;

using ProgramRun = pixling::testing::CommandRun;

ProgramRun Start(const std::string& environment, const std::string& arguments) {
    return pixling::testing::RunCommand(environment + " " + std::string(PIXLING_PROGRAM) + " " +
                                        arguments);
}

class SaveProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("pixling-save-program-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        save = folder / "save.db";
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Env() const { return "PIXLING_SAVE=" + save.string(); }

    fs::path folder;
    fs::path save;
};

// The play time a running game has saved so far (0 before its first save), read beside it
// without writing anything.
int SavedPlayTime(const fs::path& save) {
    sqlite3* db = nullptr;
    int seconds = 0;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'totalTimer'", -1, &query,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            seconds = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return seconds;
}

TEST_F(SaveProgramTest, ASignalEndsTheRunWithTheProgressSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(save);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("PIXLING_SAVE", save.c_str(), 1);
            execl(PIXLING_PROGRAM, PIXLING_PROGRAM, "--headless", "--seconds", "100000", "--quiet",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The signal goes once the run has saved some play (its loop runs, the handlers are
        // in place), however long a loaded machine takes to get there; a minute is a fault.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int played = 0;
        while (std::chrono::steady_clock::now() < deadline &&
               waitpid(child, nullptr, WNOHANG) == 0 && (played = SavedPlayTime(save)) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_GT(played, 0) << "the run saved no play within a minute";
        ASSERT_TRUE(WIFEXITED(status)) << "the run did not end by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        engine::SaveStore store(save);
        // What the exit save writes: the clock and the play time of the run.
        EXPECT_TRUE(store.HasKey("lastExit"));
        EXPECT_GE(store.Load("totalTimer", 0), played);
    }
}

TEST_F(SaveProgramTest, TheBotPlaysOnTheNamedSaveAndKeepsIt) {
    const ProgramRun first = Start(Env(), "--headless --bot --minutes 2 --quiet");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(fs::exists(save));
    int32_t wave = 0;
    {
        engine::SaveStore store(save);
        wave = store.Load("currentWave", pixling::IntegerVariable{}).Value();
    }
    EXPECT_GT(wave, 0);
    // A second run starts where the first ended and reports it, even if it clears nothing.
    const ProgramRun second = Start(Env(), "--headless --bot --seconds 1 --quiet");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json summary =
        nlohmann::json::parse(second.output.substr(second.output.rfind("\n{")));
    EXPECT_GE(summary.at("wave").get<int>(), wave);
    EXPECT_TRUE(fs::exists(save));
}

TEST_F(SaveProgramTest, AHeadlessRunRemovesOnlyItsOwnTemporarySave) {
    // The run's temporary folder is the test's own, so another run's save there is this test's
    // stand-in and no other program on the machine is touched.
    const fs::path temporary = folder / "tmp";
    fs::create_directories(temporary);
    const fs::path other = temporary / "pixling-headless-1.db";
    std::ofstream(other) << "another run's";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("PIXLING_SAVE");
        setenv("TMPDIR", temporary.c_str(), 1);
        execl(PIXLING_PROGRAM, PIXLING_PROGRAM, "--headless", "--frames", "30", "--quiet",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string own = (temporary / ("pixling-headless-" + std::to_string(child))).string();
    // The analytics outbox kept beside it goes with it.
    for (const char* extra : {".db", ".db-wal", ".db-shm", ".db-journal", ".analytics.db",
                              ".analytics.db-wal", ".analytics.db-shm", ".analytics.db-journal"}) {
        EXPECT_FALSE(fs::exists(own + extra)) << own + extra;
    }
    EXPECT_TRUE(fs::exists(other));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temporary)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"pixling-headless-1.db"}) << "nothing else is left";
}

TEST_F(SaveProgramTest, ExportImportListAndRestoreFromTheCommandLine) {
    {
        engine::SaveStore store(save);
        pixling::IntegerVariable wave;
        wave.SetValue(12);
        store.Save("currentWave", wave);
        store.Save("ErrorReward1", true);
    }
    const fs::path document = folder / "save.json";
    ProgramRun run = Start(Env(), "--export-save " + document.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json exported = nlohmann::json::parse(std::ifstream(document));
    EXPECT_EQ(exported.at("currentWave").at("value"), 12);
    EXPECT_EQ(exported.at("exportedBy"), "pixling " PIXLING_VERSION);
    // The export goes back in as it is, the name of its writer with it.
    run = Start(Env(), "--import-save " + document.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    {
        engine::SaveStore store(save);
        EXPECT_EQ(store.Load("currentWave", pixling::IntegerVariable{}).Value(), 12);
        EXPECT_FALSE(store.HasKey("exportedBy"));
    }
    std::ofstream(folder / "by.json") << R"({"exportedBy": 7, "currentWave": {"value": 13}})";
    run = Start(Env(), "--import-save " + (folder / "by.json").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("\"exportedBy\""), std::string::npos) << run.output;

    // A bad file is refused with the key named, and the save is as it was.
    std::ofstream(folder / "bad.json") << R"({"currentWave": {"value": 13}, "bossLevel": 2})";
    run = Start(Env(), "--import-save " + (folder / "bad.json").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("\"bossLevel\""), std::string::npos) << run.output;
    {
        engine::SaveStore store(save);
        EXPECT_EQ(store.Load("currentWave", pixling::IntegerVariable{}).Value(), 12);
    }

    // Backups: one copy kept, the save changed, then the copy put back.
    {
        engine::SaveStore store(save);
        ASSERT_TRUE(engine::SaveBackups(save).Make(store, 1767000000));
    }
    std::ofstream(folder / "good.json") << R"({"currentWave": {"value": 30}})";
    run = Start(Env(), "--import-save " + (folder / "good.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = Start(Env(), "--backups");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("wave 13"), std::string::npos) << run.output;  // shown from 1
    run = Start(Env(), "--restore-backup 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    {
        engine::SaveStore store(save);
        EXPECT_EQ(store.Load("currentWave", pixling::IntegerVariable{}).Value(), 12);
    }
    // The replaced save became a backup itself.
    EXPECT_EQ(engine::SaveBackups(save).List().size(), 2u);
    run = Start(Env(), "--restore-backup 7");
    EXPECT_EQ(run.exitCode, 2) << run.output;

    // A damaged copy is listed as such and never put back: the save stays as it is.
    std::ofstream(folder / "backups" / "save-1000.db") << std::string(3000, 'x');
    run = Start(Env(), "--backups");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("unreadable, cannot be restored"), std::string::npos) << run.output;
    run = Start(Env(), "--restore-backup 3");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
    EXPECT_EQ(engine::SaveBackups(save).List().size(), 3u) << "no copy of the save was made";
    {
        engine::SaveStore store(save);
        EXPECT_EQ(store.Load("currentWave", pixling::IntegerVariable{}).Value(), 12);
    }
}

}  // namespace
