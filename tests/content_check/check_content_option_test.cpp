// pixling --check-content [DIR], started the way a script would.

#include <gtest/gtest.h>

#include <string>

#include "common/run_command.h"
#include "sound_tree.h"

namespace pixling {
namespace {

using Outcome = testing::CommandRun;

// The environment text goes in front of the program, where a shell reads NAME='value' as a
// variable set for that one command. When it is empty, only a harmless leading space remains.
Outcome Launch(const std::string& arguments, const std::string& environment = "") {
    return testing::RunCommand(environment + " " + PIXLING_PROGRAM + " " + arguments);
}

TEST(CheckContentOption, SoundFolderExitsZero) {
    testing::SoundTree tree;
    const Outcome run = Launch("--check-content " + tree.Root().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

TEST(CheckContentOption, EachProblemIsPrintedWithItsPlaceAndTheExitIsNonzero) {
    testing::SoundTree tree;
    tree.Remove("assets/Audio/FX/bossWin.wav");
    // Dropping the row at index 3 leaves three offers. Together with the deleted sound this makes
    // two faults of different kinds, which the total printed at the end has to match.
    tree.EditRows("RewardedAdSheet", [](nlohmann::json& rows) { rows.erase(3); });
    // Without a folder the check takes the content folder of the environment.
    const Outcome run =
        Launch("--check-content", "PIXLING_CONTENT_DIR='" + tree.Root().string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("assets/Audio/FX/bossWin.wav: is missing"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("sheets/RewardedAdSheet.json: needs 4 rows"), std::string::npos)
        << run.output;
    // The colon and space before the number keep a total such as 12 from passing as 2.
    EXPECT_NE(run.output.find(": 2 problems"), std::string::npos) << run.output;
}

TEST(CheckContentOption, MissingFolderExitsNonzero) {
    // This passes the folder with an equals sign, where the first test uses a space, so both
    // spellings are covered.
    const Outcome run = Launch("--check-content=/nonexistent-content");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("/nonexistent-content: is not a folder"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace pixling
