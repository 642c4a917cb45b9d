// The pixling-backend program itself: its help and its refusal to start without a good key.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/run_command.h"
#include "server/core/sqlite_storage.h"

namespace {

using ProgramRun = pixling::testing::CommandRun;

ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
    return pixling::testing::RunCommand(environment + " " + PIXLING_BACKEND_PROGRAM + " " +
                                        arguments);
}

TEST(BackendProgram, HelpListsEveryOption) {
    const ProgramRun run = RunProgram("", "--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--data", "--port", "--host", "--config", "--list-push", "--help", "backend_token_key",
          "backend_tls_cert", "backend_database_url", "backend_test_clock_offset_seconds"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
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
