// Starts the built program the way a script would and checks what it says.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/run_command.h"
#include "pixling_version.h"

namespace {

using Outcome = pixling::testing::CommandRun;

// prefix comes before the program (an environment change, "env -u DISPLAY").
Outcome Launch(const std::string& arguments, const std::string& prefix = "") {
    // The prefix is joined straight to the program's path, so it has to end with a space.
    return pixling::testing::RunCommand(prefix + std::string(PIXLING_PROGRAM) + " " + arguments);
}

TEST(ProgramTest, HeadlessRunOfFramesExitsZeroAndReportsFigures) {
    Outcome run = Launch("--headless --frames 120 --quiet");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The newline in the pattern closes the number; without it, 1200 frames would match as well.
    EXPECT_NE(run.output.find("frames: 120\n"), std::string::npos) << run.output;
    // 120 frames at 60 a second are 2 s of game time, and 100 steps in 2 s are one every 0.02 s.
    // Physics keeps its own rate and does not step once per frame.
    EXPECT_NE(run.output.find("physics steps: 100\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game time: 2.000 s"), std::string::npos) << run.output;
    // Only the labels are looked for, because the costs behind them depend on the machine.
    for (const char* figure : {"p50 ", "p95 ", "p99 ", "max "}) {
        EXPECT_NE(run.output.find(figure), std::string::npos) << figure;
    }
}

// A headless run with the counter builds its frames: the bench scene's 3,000 sprites share one
// picture, so they go to the driver as one draw call.
TEST(ProgramTest, DrawStatsCountTheFramesOfAHeadlessRun) {
    Outcome run = Launch("--headless --scene bench --frames 30 --draw-stats --quiet");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("draw stats over the last 30 frames (median, p99, highest): draw calls "),
        std::string::npos)
        << run.output;
    // The figures follow the order median, p99, highest, so this pins the first two: one quad for
    // each of the 3,000 sprites, steady across the frames.
    EXPECT_NE(run.output.find("quads 3000, 3000"), std::string::npos) << run.output;
}

TEST(ProgramTest, SecondsCountGameTime) {
    Outcome run = Launch("--headless --seconds 1.5 --quiet");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // 1.5 s at 60 frames a second is 90 frames, however long the run took in real time.
    EXPECT_NE(run.output.find("frames: 90\n"), std::string::npos) << run.output;
}

TEST(ProgramTest, LogFileReceivesTheLogLines) {
    std::filesystem::path log = std::filesystem::temp_directory_path() /
                                ("pixling_program_test_" + std::to_string(getpid()) + ".log");
    // A file left by an earlier process with the same id could satisfy the search below, so it
    // goes first.
    std::filesystem::remove(log);
    // --quiet is left out on purpose: the terminal must stay free of log lines because of --log
    // alone.
    Outcome run = Launch("--headless --frames 10 --log " + log.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("headless run finished after 10 frames"), std::string::npos);
    EXPECT_EQ(run.output.find("debug:"), std::string::npos) << "log lines went to the terminal";
    std::filesystem::remove(log);
}

TEST(ProgramTest, TheVersionLineOpensTheHelpTheLogAndItsOwnOption) {
    // PIXLING_VERSION is a string literal that joins its neighbours at compile time, so the
    // expected line follows a version change without an edit here.
    const std::string line = "pixling " PIXLING_VERSION "\n";
    Outcome version = Launch("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, line);
    Outcome help = Launch("--help");
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // "starts with" check that does not search the rest of the help.
    EXPECT_EQ(help.output.rfind(line, 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;

    std::filesystem::path log = std::filesystem::temp_directory_path() /
                                ("pixling_version_test_" + std::to_string(getpid()) + ".log");
    std::filesystem::remove(log);
    Outcome run = Launch("--headless --frames 1 --log " + log.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    // getline drops the newline, and it is put back because the expected line ends in one. The
    // search leaves room for text ahead of the version on the log line but none after it.
    EXPECT_NE((first + "\n").find(line), std::string::npos) << first;
    std::filesystem::remove(log);
}

// The exit codes fall into two kinds: 2 for words on the command line that make no sense, such as
// an unknown scene or a frame count of "many", and 1 for a sensible command that cannot start,
// such as a missing font or a log that cannot be written.
TEST(ProgramTest, RefusalsExitNonzeroWithAReason) {
    // With no video driver to open a window with, the windowed run says why it cannot start.
    Outcome windowed = Launch("--frames 1", "env SDL_VIDEODRIVER=no-such-driver ");
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_NE(windowed.output.find("cannot start the video system"), std::string::npos)
        << windowed.output;

    // The font matters even without a window. The message must give both the path that failed and
    // the setting it belongs to, so a user knows what to change.
    Outcome font = Launch("--headless --frames 1", "env PIXLING_FONT=/nonexistent/face.ttf ");
    EXPECT_EQ(font.exitCode, 1);
    EXPECT_NE(font.output.find("/nonexistent/face.ttf"), std::string::npos) << font.output;
    EXPECT_NE(font.output.find("setting \"font\""), std::string::npos) << font.output;

    Outcome scene = Launch("--headless --frames 1 --scene nowhere");
    EXPECT_EQ(scene.exitCode, 2);
    EXPECT_NE(scene.output.find("no scene named 'nowhere'"), std::string::npos) << scene.output;

    Outcome bad = Launch("--headless --frames many");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("'many'"), std::string::npos) << bad.output;

    // The parent folder does not exist, so the log file cannot be created there.
    Outcome unwritable = Launch("--headless --frames 1 --log /nonexistent-dir/run.log");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("/nonexistent-dir/run.log"), std::string::npos);
}

TEST(ProgramTest, HelpListsTheOptions) {
    Outcome help = Launch("--help");
    EXPECT_EQ(help.exitCode, 0);
    // The list is kept by hand, so a new option is checked only once it is added here.
    for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--log", "--quiet",
                               "--scene", "--screenshot", "--bot", "--days", "--visit-minutes",
                               "--ads", "--report", "--backups", "--export-save"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
