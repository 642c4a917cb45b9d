/*
 * Feeds word lists to ParseArguments and checks either the options that come back or the text of
 * the error. The lists hold only the words after the program's name. Good input is asserted with
 * Ok() before its options are read, so a refusal stops the test with the error in view. Refused
 * input is a table that pairs the words with a fragment the error must contain, and one
 * parameterised test runs the whole table.
 */
#include "platform/app/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Taking a vector lets a test pass a braced list. The words only view their text, which here is
// string literals, so nothing in the result can outlive it.
ParsedArguments Parse(std::vector<std::string_view> words) {
    return ParseArguments(words);
}

TEST(ArgumentsTest, EveryOptionInBothSpellings) {
    // Value options come in two spellings: the value as the next word, as in --frames 120, or
    // after an equals sign, as in --seconds=2.5.
    ParsedArguments p = Parse({"--headless", "--frames", "120", "--seconds=2.5", "--seed", "99",
                               "--log=run.log", "--quiet", "--offline", "--draw-stats"});
    ASSERT_TRUE(p.Ok()) << p.error;
    const Arguments& a = p.arguments;
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.frames, 120);
    EXPECT_DOUBLE_EQ(*a.seconds, 2.5);
    EXPECT_EQ(a.seed, 99u);
    EXPECT_EQ(a.logFile, "run.log");
    EXPECT_TRUE(a.quiet);
    EXPECT_TRUE(a.offline);
    EXPECT_TRUE(a.drawStats);
    EXPECT_FALSE(a.help);
}

TEST(ArgumentsTest, DefaultsAndLaterRepeatWins) {
    ParsedArguments none = Parse({});
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.arguments.headless);
    // Without --seed a run gets this fixed number, so two plain runs start from the same seed.
    EXPECT_EQ(none.arguments.seed, 12345u);
    EXPECT_FALSE(none.arguments.frames);
    EXPECT_FALSE(none.arguments.drawStats);

    // The repeat also changes spelling, 5 as a separate word and then =7. It is no error, and the
    // last value stands.
    ParsedArguments twice = Parse({"--headless", "--frames", "5", "--frames=7"});
    ASSERT_TRUE(twice.Ok());
    EXPECT_EQ(twice.arguments.frames, 7);
}

TEST(ArgumentsTest, SceneAndScreenshot) {
    // A screenshot needs both a frame count and the window, so --frames is given and --headless
    // left out. The table of bad cases below holds the two refusals.
    ParsedArguments p = Parse({"--scene", "dev", "--frames", "30", "--screenshot=shot.png"});
    ASSERT_TRUE(p.Ok()) << p.error;
    EXPECT_EQ(p.arguments.scene, "dev");
    EXPECT_EQ(p.arguments.screenshot, "shot.png");
    EXPECT_FALSE(p.arguments.headless);
}

TEST(ArgumentsTest, HelpNeedsNothingElse) {
    for (std::string_view word : {"--help", "-h"}) {
        // --headless alone is refused for want of a limit, as the first bad case shows, so Ok()
        // here proves that help lifts that demand.
        ParsedArguments p = Parse({"--headless", word});
        ASSERT_TRUE(p.Ok()) << word;
        EXPECT_TRUE(p.arguments.help);
    }
}

TEST(ArgumentsTest, CheckContentTakesAnOptionalFolder) {
    struct Case {
        std::vector<std::string_view> words;
        // nullopt means the option was not given at all, which must stay distinct from the option
        // given without a folder.
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--check-content"}, ""},
        {{"--check-content", "some/dir"}, "some/dir"},
        {{"--check-content=some/dir"}, "some/dir"},
        {{"--check-content", "--quiet"}, ""},  // an option after it is no folder
    };
    for (const Case& c : cases) {
        ParsedArguments p = Parse(c.words);
        ASSERT_TRUE(p.Ok()) << p.error;
        // The words are printed because the loop runs all cases in one test and a bare mismatch
        // would not tell which one failed.
        EXPECT_EQ(p.arguments.checkContent, c.folder) << ::testing::PrintToString(c.words);
    }
}

struct BadCase {
    std::vector<std::string_view> words;
    std::string mentions;  // the error names what is wrong
};

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArgumentsTest, GiveAClearError) {
    ParsedArguments p = Parse(GetParam().words);
    ASSERT_FALSE(p.Ok());
    EXPECT_NE(p.error.find(GetParam().mentions), std::string::npos) << p.error;
}

// Every entry becomes a test of its own, so one failure does not hide the next. Quoted fragments
// such as '12x' check that the error repeats the word as typed. The 23-digit frame count is beyond
// 64 bits and must be refused, not wrapped; nan and inf are there because common number parsers
// accept them as floating-point values.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    ::testing::Values(BadCase{{"--headless"}, "--frames N or --seconds S"},
                      BadCase{{"--headless", "--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "0"}, "'0'"}, BadCase{{"--frames", "-3"}, "'-3'"},
                      BadCase{{"--frames", "12x"}, "'12x'"},
                      BadCase{{"--frames", "99999999999999999999999"}, "--frames"},
                      BadCase{{"--seconds", "0"}, "--seconds"},
                      BadCase{{"--seconds", "nan"}, "'nan'"},
                      BadCase{{"--seconds", "inf"}, "'inf'"}, BadCase{{"--seed", "-1"}, "--seed"},
                      BadCase{{"--seed", ""}, "--seed"},
                      BadCase{{"--log="}, "--log needs a file name"},
                      BadCase{{"--quiet=yes"}, "--quiet takes no value"},
                      BadCase{{"--check-content="}, "--check-content needs a folder name"},
                      BadCase{{"--window"}, "unknown option '--window'"},
                      BadCase{{"level1"}, "unexpected argument 'level1'"},
                      BadCase{{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
                      BadCase{{"--headless", "--frames", "3", "--screenshot", "a.png"},
                              "--screenshot needs the window"},
                      BadCase{{"--scene="}, "--scene needs a scene name"}));

}  // namespace
}  // namespace engine
