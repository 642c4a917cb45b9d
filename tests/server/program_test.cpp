// The pixling-backend program itself: its help and its refusal to start without a good key.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    int code = -1;
    std::string output;
};

ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
    const std::string command =
        environment + " " + PIXLING_BACKEND_PROGRAM + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BackendProgram, HelpListsEveryOption) {
    const ProgramRun run = RunProgram("", "--help");
    EXPECT_EQ(run.code, 0);
    for (const char* option :
         {"--data", "--port", "--host", "--config", "--list-push", "--help", "backend_token_key",
          "backend_tls_cert", "backend_database_url", "backend_test_clock_offset_seconds"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

TEST(BackendProgram, RefusesToStartWithoutALongEnoughKeyAndSaysHowToMakeOne) {
    const std::string data = "--data /tmp/pixling-backend-program-test --port 0";
    for (const std::string& env :
         {std::string("PIXLING_BACKEND_TOKEN_KEY="), std::string("PIXLING_BACKEND_TOKEN_KEY=abcd"),
          std::string("PIXLING_BACKEND_TOKEN_KEY=") + std::string(62, 'a'),
          std::string("PIXLING_BACKEND_TOKEN_KEY=") + std::string(64, 'z')}) {
        const ProgramRun run = RunProgram("env " + env, data);
        EXPECT_EQ(run.code, 2) << env;
        EXPECT_NE(run.output.find("openssl rand -hex 32"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("abcd"), std::string::npos) << "the key is not echoed";
    }
    EXPECT_EQ(RunProgram("", "--port 80").code, 2) << "no data folder";
    EXPECT_EQ(RunProgram("", "--data /tmp/x --port nine").code, 2);
}

}  // namespace
