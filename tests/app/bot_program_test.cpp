// The program playing by itself: "--bot --minutes M" ends after M game minutes with a JSON
// summary; a bad number of minutes is a usage error with nothing run.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct BotRun {
    int exitCode = -1;
    std::string out;
};

BotRun Start(const std::string& arguments) {
    BotRun run;
    const std::string command = std::string(PIXLING_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(BotProgramTest, PlaysForTheGivenGameMinutesAndSummarises) {
    const BotRun run = Start("--headless --bot --minutes 1.5 --quiet");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const size_t at = run.out.rfind("\n{");
    ASSERT_NE(at, std::string::npos) << run.out;
    const nlohmann::json summary = nlohmann::json::parse(run.out.substr(at + 1));
    EXPECT_NEAR(summary.at("gameSeconds").get<double>(), 90, 0.5);
    EXPECT_GT(summary.at("shots").get<int>(), 0);
    EXPECT_GE(summary.at("wavesCleared").get<int>(), 1);
    for (const char* key : {"realSeconds", "wavesLost", "bossesBeaten", "evolutions", "pixels",
                            "frameMs", "peakResidentMB"}) {
        EXPECT_TRUE(summary.contains(key)) << key;
    }
    EXPECT_GT(summary.at("frameMs").at("p99").get<double>(), 0);
}

TEST(BotProgramTest, MinutesMustBeAPositiveNumber) {
    for (const char* bad : {"abc", "0", "-3", "nan"}) {
        const BotRun run = Start(std::string("--headless --bot --minutes ") + bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.out.find("--minutes needs a positive number"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("gameSeconds"), std::string::npos) << bad;
    }
}

}  // namespace
