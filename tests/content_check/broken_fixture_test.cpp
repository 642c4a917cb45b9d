// A small content folder that is broken in many ways at once (fixtures/broken): the check
// reports each fault at its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content_check/content_check.h"

namespace pixling {
namespace {

// The fixture folder is found from the path of this source file, not from the working directory,
// so the source tree must still be where it was compiled when the test runs.
std::filesystem::path BrokenFixture() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "broken";
}

std::string Listed(const ContentProblems& problems) {
    std::string text;
    for (const ContentProblem& p : problems) text += p.place + ": " + p.message + "\n";
    return text;
}

// One problem has to satisfy both conditions: its place must equal the given one in full, while
// its message need only contain the given words. A right message at a wrong place therefore does
// not count.
bool Reported(const ContentProblems& problems, const std::string& place, const std::string& says) {
    for (const ContentProblem& p : problems) {
        if (p.place == place && p.message.find(says) != std::string::npos) return true;
    }
    return false;
}

// A single run over the whole folder must yield every row of the table, which also proves that the
// check carries on after a fault. Problems that the table does not list are tolerated here, apart
// from those at the four sound places tested at the end.
TEST(BrokenFixture, EveryFaultIsReportedAtItsPlace) {
    struct Expected {
        const char* place;
        const char* says;
    };
    // Several rows share a place, such as the two for the ability sheet. Each row is looked up on
    // its own, so its words must be specific enough to tell it from the other problems at that
    // place.
    const Expected expected[] = {
        // a row the loader refuses
        {"sheets/BoxSheet.json rows[1].pattern", "an entry of at least 1"},
        // counts and fixed positions
        {"sheets/AbilitySheet.json", "one row of ability type 0, has 2"},
        {"sheets/AbilitySheet.json", "one row of ability type 13, has 0"},
        {"sheets/SkillSheet.json", "needs 5 rows"},
        {"sheets/SkillSheet.json rows[1].abilitytype", "must be skill 102"},
        {"sheets/Evol.json", "needs 40 rows"},
        {"sheets/Evol.json rows[3].pos", "body box"},
        {"sheets/RelicSheet.json", "four rows per relic family"},
        {"sheets/RelicSheet.json rows[2].id", "position 2, got 7"},
        {"sheets/GotchaSheet.json", "draws from 3 relic families"},
        {"sheets/ObjectSheet.json", "20 rows per field object"},
        {"sheets/ObjectSheet.json rows[1].level", "must be 2"},
        {"sheets/RewardedAdSheet.json", "needs 4 rows"},
        {"sheets/AchieveSheet.json", "needs 8 rows"},
        // references between sheets
        {"sheets/WaveSheet.json rows[1].patternlength", "wave without a boss"},
        {"sheets/BossSheet.json rows[0].wave", "names wave 5, the wave sheet has 3"},
        {"sheets/BossSheet.json rows[0].rewardid", "names field object 3"},
        {"sheets/ExchangeSheet.json rows[0].cost", "price per evolution stage (4), has 2"},
        {"sheets/TutorialSheet.json", "locked button ButtonHunt"},
        {"sheets/TutorialSheet.json rows[1].buttonname", "ButtonNowhere"},
        {"sheets/TutorialSheet.json rows[1].unlockphase", "past the last wave"},
        // texts
        {"sheets/text_keys.txt line 2", "\"Select\" has no Korean text"},
        {"sheets/text_keys.txt line 4", "\"MissingKey\" has no row"},
        {"sheets/General.json rows[9].key", "repeats the key \"Upgrade\""},
        // pictures, animation sets, sounds
        {"assets/Icon/pixel2.png", "is missing"},
        {"assets/Icon/nowhere.png", "is missing (picture of tutorial TutorialNowhere)"},
        {"assets/Icon/Qmark.png", "is not a PNG picture"},
        {"assets/AnimatorController/Character0.json blends[0].frames[1]", "sprite \"5\""},
        {"assets/Audio/FX/upgrade.wav", "must be mono"},
        {"assets/Audio/BGM/1.wav", "is missing"},
    };
    const ContentProblems problems = CheckContent(BrokenFixture());
    for (const Expected& e : expected) {
        EXPECT_TRUE(Reported(problems, e.place, e.says))
            << e.place << ": " << e.says << "\nnot among:\n"
            << Listed(problems);
    }
    // What is sound in the fixture is not reported.
    for (const char* sound : {"assets/Icon/diamond.png", "assets/Audio/FX/smallHit.wav",
                              "assets/Character/char1-1.png", "sheets/text_keys.txt line 1"}) {
        // Places are compared whole, so a problem at a longer place that merely begins with one of
        // these names would not fail the test.
        for (const ContentProblem& p : problems) EXPECT_NE(p.place, sound) << p.message;
    }
}

TEST(BrokenFixture, AMissingFolderIsOneProblem) {
    // The folder does not exist, and the check must stop there instead of adding a problem for
    // every sheet and asset it cannot find.
    const ContentProblems problems = CheckContent(BrokenFixture() / "nowhere");
    // This has to be an ASSERT, because the next line reads the first element and must not run on
    // an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "is not a folder");
}

}  // namespace
}  // namespace pixling
