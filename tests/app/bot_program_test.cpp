// The program playing by itself: "--bot --minutes M" ends after M game minutes with a JSON
// summary; a bad number of minutes is a usage error with nothing run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/run_command.h"

namespace {

using BotRun = pixling::testing::CommandRun;

// The arguments are pasted into one command line, so a value with a space in it would arrive as
// several words.
BotRun Start(const std::string& arguments) {
    return pixling::testing::RunCommand(std::string(PIXLING_PROGRAM) + " " + arguments);
}

TEST(BotProgramTest, PlaysForTheGivenGameMinutesAndSummarises) {
    // Long enough for the first evolution, which opens the battle, and a wave after it.
    const BotRun run = Start("--headless --bot --minutes 3 --quiet");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The summary is taken to start at the last line that opens with a brace, and whatever was
    // printed before it is skipped. The match includes the newline in front, hence the + 1 below,
    // so at least one line has to come ahead of the summary.
    const size_t at = run.output.rfind("\n{");
    ASSERT_NE(at, std::string::npos) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(run.output.substr(at + 1));
    // 3 minutes are 180 game seconds; the half second leaves room for the frame on which the run
    // ends.
    EXPECT_NEAR(summary.at("gameSeconds").get<double>(), 180, 0.5);
    EXPECT_GT(summary.at("shots").get<int>(), 0);
    EXPECT_GE(summary.at("wavesCleared").get<int>(), 1);
    // Only the presence of these keys is checked: some figures vary with the machine, and others
    // may rightly be zero in so short a run.
    for (const char* key : {"realSeconds", "wavesLost", "bossesBeaten", "evolutions", "pixels",
                            "frameMs", "peakResidentMB"}) {
        EXPECT_TRUE(summary.contains(key)) << key;
    }
    EXPECT_GT(summary.at("frameMs").at("p99").get<double>(), 0);
}

TEST(BotProgramTest, MinutesMustBeAPositiveNumber) {
    // nan needs its own case: it parses as a number, and every ordered comparison with it is
    // false, so a plain "not above zero" check written as <= 0 would let it through.
    for (const char* bad : {"abc", "0", "-3", "nan"}) {
        const BotRun run = Start(std::string("--headless --bot --minutes ") + bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("--minutes needs a positive number"), std::string::npos)
            << run.output;
        // gameSeconds is a key of the summary, so its absence shows that no run was played and
        // reported.
        EXPECT_EQ(run.output.find("gameSeconds"), std::string::npos) << bad;
    }
}

// Splits on bare commas and knows no quoting, so it suits only files whose fields hold no comma.
// An empty field at the end of a line is dropped, which the column counts below would show. A file
// that cannot be opened gives no rows, and the callers assert on the row count first.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// strtod stops at the first character it cannot use, so the text is a number only if it stopped at
// the very end: "12x" stops after two characters and fails. The empty check comes first because
// strtod would leave end at the start, which for empty text is also the end.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

TEST(BotProgramTest, ReportRunWritesOneRowPerGameMinuteAndThePlots) {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is cleared first, so files left under a reused id cannot pass for this run's output.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pixling-report-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const BotRun run = Start("--headless --bot --minutes 4 --quiet --report " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto progress = ReadCsv(dir / "progress.csv");
    ASSERT_EQ(progress.size(), 5u);  // the header and minutes 1-4
    const std::vector<std::string> columns = {"minute",
                                              "form",
                                              "wave",
                                              "pixels",
                                              "coins",
                                              "crystals",
                                              "damage_per_second",
                                              "income_per_second",
                                              "next_evolution",
                                              "purchases",
                                              "day",
                                              "coin_income_per_second"};
    // The header is compared whole, order included, because the checks below pick columns by
    // position.
    EXPECT_EQ(progress[0], columns);
    for (size_t i = 1; i < progress.size(); ++i) {
        ASSERT_EQ(progress[i].size(), columns.size()) << "row " << i;
        for (const std::string& field : progress[i]) EXPECT_TRUE(IsNumber(field)) << field;
        EXPECT_EQ(progress[i][0], std::to_string(i));
        // Row 0 is the header, whose text std::stoi would throw on, so the comparison with the row
        // before starts at minute 2. The form may stay the same from one minute to the next but
        // not fall.
        if (i > 1) {
            EXPECT_GE(std::stoi(progress[i][1]), std::stoi(progress[i - 1][1]));
        }
    }
    // Four minutes are enough for the first evolution, battles and some shopping.
    EXPECT_GE(std::stoi(progress.back()[1]), 1);
    // Column 7 is income_per_second and column 9 is purchases, counted from zero in the list
    // above.
    EXPECT_GT(std::stod(progress.back()[7]), 0);
    EXPECT_GT(std::stoll(progress.back()[9]), 0);

    const auto events = ReadCsv(dir / "events.csv");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], (std::vector<std::string>{"seconds", "kind", "detail"}));
    bool evolved = false;
    std::string affordable;  // what a player could buy, recorded on every change
    for (size_t i = 1; i < events.size(); ++i) {
        ASSERT_EQ(events[i].size(), 3u);
        EXPECT_TRUE(IsNumber(events[i][0]));
        // Once set, the flag stays set; only an evolution row whose detail is 1 can set it.
        evolved = evolved || (events[i][1] == "evolution" && events[i][2] == "1");
        if (events[i][1] != "affordable") continue;
        EXPECT_TRUE(events[i][2] == "0" || events[i][2] == "1") << events[i][2];
        // The variable starts out empty, so the first such row passes whichever state it holds.
        // After that the values must alternate: 0, 1, 0 passes, while 0, 0 fails on the second
        // row.
        EXPECT_NE(events[i][2], affordable) << "only changes are recorded";
        affordable = events[i][2];
    }
    EXPECT_TRUE(evolved);
    EXPECT_FALSE(affordable.empty());

    std::ifstream page(dir / "report.html");
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // page is read.
    const std::string html((std::istreambuf_iterator<char>(page)), {});
    EXPECT_NE(html.find("first evolution in 1-3 minutes"), std::string::npos);
    for (const char* plot : {"form_wave.png", "economy.png", "bosses.png", "waits.png"}) {
        EXPECT_NE(html.find(plot), std::string::npos) << plot;
        // file_size throws for a missing plot, which fails the test; the lower bound turns down a
        // file with next to nothing in it.
        EXPECT_GT(std::filesystem::file_size(dir / plot), 1000u) << plot;
    }
    std::filesystem::remove_all(dir);
}

// A script reads the bot's summary straight off standard output: with a report, the pacing
// verdicts and the run's frame figures go to standard error, never into the JSON.
TEST(BotProgramTest, StandardOutputIsOneJsonSummaryAlsoWithAReport) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pixling-stdout-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The folder must exist before the command starts, because the shell opens stderr.txt before
    // it runs the program.
    std::filesystem::create_directories(dir);
    const std::filesystem::path errors = dir / "stderr.txt";
    // The inner redirection keeps standard error out of what RunCommand captures.
    const BotRun run = pixling::testing::RunCommand(
        "( " + std::string(PIXLING_PROGRAM) + " --headless --bot --minutes 2 --report " +
        (dir / "report").string() + " 2>" + errors.string() + " )");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary;
    // The whole captured text is parsed, with no search for a brace as in the first test, so one
    // stray line on standard output breaks it. The assertion stops the test before an unparsed
    // summary is read.
    ASSERT_NO_THROW(summary = nlohmann::json::parse(run.output)) << run.output;
    EXPECT_NEAR(summary.at("gameSeconds").get<double>(), 120, 0.5);
    std::ifstream in(errors);
    const std::string stderrText((std::istreambuf_iterator<char>(in)), {});
    // The verdicts must still be written, so it is not enough that they are missing from the JSON.
    EXPECT_NE(stderrText.find("first evolution in 1-3 minutes"), std::string::npos) << stderrText;
    std::filesystem::remove_all(dir);
}

// The report tool's measures against small hand-made runs (content/tools/report/test_plot.py).
TEST(BotProgramTest, ReportMeasuresAgreeWithTheirFixtures) {
    // Whoever starts the tests has to set this variable. The null check comes before the path is
    // built, since a path cannot be made from a null pointer.
    const char* content = std::getenv("PIXLING_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    const std::filesystem::path script =
        std::filesystem::path(content) / "tools" / "report" / "test_plot.py";
    // The system interpreter is preferred by its full path; the bare name leaves the choice to the
    // search path.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const BotRun run = pixling::testing::RunCommand(python + " " + script.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The cases cover bad values for --days, two run lengths at once, a visit length that is refused,
// and --report and --ads without --bot. All must end with exit code 2 and no summary.
TEST(BotProgramTest, DaysAndReportNeedSensibleArguments) {
    for (const char* bad : {"--bot --days 0", "--bot --days x", "--bot --days 1 --minutes 2",
                            "--bot --days 1 --visit-minutes 721", "--report /tmp/x", "--ads"}) {
        const BotRun run = Start(std::string("--headless ") + bad);
        EXPECT_EQ(run.exitCode, 2) << bad << "\n" << run.output;
        EXPECT_EQ(run.output.find("gameSeconds"), std::string::npos) << bad;
    }
}

}  // namespace
