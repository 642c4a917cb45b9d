// One fault at a time in an otherwise sound content folder: the check reports exactly that
// fault, at its place, and nothing else.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content_check/content_check.h"
#include "sound_tree.h"

namespace pixling {
namespace {

using testing::SoundTree;
using Json = nlohmann::json;

// One problem per line, for the text of a failed expectation; GoogleTest builds it only when the
// expectation fails.
std::string Listed(const ContentProblems& problems) {
    std::string text;
    for (const ContentProblem& p : problems) text += "  " + p.place + ": " + p.message + "\n";
    return text;
}

// The baseline for the cases below: problems already in the fixture would be counted in them too,
// so when this fails along with them, look here first.
TEST(ContentCheck, SoundTreeHasNoProblems) {
    SoundTree tree;
    const ContentProblems problems = CheckContent(tree.Root());
    EXPECT_TRUE(problems.empty()) << Listed(problems);
}

// One case: `make` damages a fresh tree, `place` and `says` tell what must then be reported.
// `name` ends up in the test's name, so it must be unique and use only letters, digits or
// underscores.
struct Fault {
    const char* name;
    std::function<void(SoundTree&)> make;
    const char* place;  // of the one problem reported; null for none
    // A piece of the message, so the wording around it may change. The cases with a null `place`
    // leave it out.
    const char* says = "";
};

void Rows(SoundTree& tree, const char* sheet, const std::function<void(Json&)>& edit) {
    tree.EditRows(sheet, edit);
}

// Positions and counts are those of the fixture sheets (40 relic rows, 3 waves, 161 text rows), so
// a change to the fixture must be carried over here. An edit that would upset a second rule has to
// put that rule right as well, because a case with a place passes only with a single problem. The
// cases with a null place are unusual content that the check must accept.
const Fault kFaults[] = {
    // Counts and rows at fixed positions.
    {"EvolutionLacksAForm", [](SoundTree& t) { Rows(t, "Evol", [](Json& r) { r.erase(39); }); },
     "sheets/Evol.json", "needs 40 rows"},
    {"EvolutionRowWithoutBodyBox",
     [](SoundTree& t) { Rows(t, "Evol", [](Json& r) { r[5]["pos"] = Json::array(); }); },
     "sheets/Evol.json rows[5].pos", "body box"},
    {"DoubleValueSkillNotInRowOne",
     [](SoundTree& t) { Rows(t, "SkillSheet", [](Json& r) { std::swap(r[1], r[2]); }); },
     "sheets/SkillSheet.json rows[1].abilitytype", "must be skill 102"},
    {"AdvertisementNotInRowFour",
     [](SoundTree& t) { Rows(t, "SkillSheet", [](Json& r) { std::swap(r[3], r[4]); }); },
     "sheets/SkillSheet.json rows[4].abilitytype", "must be skill 105"},
    {"RelicIdOffItsPosition",
     [](SoundTree& t) { Rows(t, "RelicSheet", [](Json& r) { r[7]["id"] = 8; }); },
     "sheets/RelicSheet.json rows[7].id", "position 7, got 8"},
    {"RelicFamilyIncomplete",
     [](SoundTree& t) {
         // The copy of row 0 lands at index 40 and would still carry id 0. Giving it id 40 keeps
         // ids equal to positions, so what remains is the count: 41 is not a multiple of four.
         Rows(t, "RelicSheet", [](Json& r) {
             r.push_back(r[0]);
             r[40]["id"] = 40;
         });
     },
     "sheets/RelicSheet.json", "four rows per relic family, has 41 rows"},
    {"FewerRelicFamiliesThanLines",
     [](SoundTree& t) { Rows(t, "RelicSheet", [](Json& r) { r.erase(r.end() - 4, r.end()); }); },
     "sheets/RelicSheet.json", "a relic family per line of forms (10), has 9"},
    {"DrawFromAFamilyWithoutRelics",
     [](SoundTree& t) {
         // The relic sheet has 40 rows, four per family, so 10 families. Filling this sheet up to
         // 11 rows with copies of row 0 asks for one family too many.
         Rows(t, "GotchaSheet", [](Json& r) {
             while (r.size() < 11) r.push_back(r[0]);
         });
     },
     "sheets/GotchaSheet.json", "draws from 11 relic families"},
    {"FieldObjectOfNoKind",
     [](SoundTree& t) { Rows(t, "ObjectInfoSheet", [](Json& r) { r[1]["expl"] = "catapult"; }); },
     "sheets/ObjectInfoSheet.json rows[1].expl", "names no field-object kind (\"catapult\""},
    {"FieldObjectWithoutKind",
     [](SoundTree& t) { Rows(t, "ObjectInfoSheet", [](Json& r) { r[0]["expl"] = ""; }); },
     "sheets/ObjectInfoSheet.json rows[0].expl", "names no field-object kind"},
    {"FieldObjectLacksALevel",
     [](SoundTree& t) { Rows(t, "ObjectSheet", [](Json& r) { r.erase(39); }); },
     "sheets/ObjectSheet.json", "20 rows per field object"},
    {"OneFieldObject",
     [](SoundTree& t) {
         // Both sheets shrink together: the 20 level rows of the second field object must go with
         // it, or the rule of 20 rows per field object would report a second problem.
         Rows(t, "ObjectInfoSheet", [](Json& r) { r.erase(1); });
         Rows(t, "ObjectSheet", [](Json& r) { r.erase(r.begin() + 20, r.end()); });
     },
     "sheets/ObjectInfoSheet.json", "at least 2 field objects"},
    {"FieldObjectLevelsOutOfOrder",
     [](SoundTree& t) { Rows(t, "ObjectSheet", [](Json& r) { r[3]["level"] = 5; }); },
     "sheets/ObjectSheet.json rows[3].level", "must be 4 at this position"},
    {"ThreeAdOffers", [](SoundTree& t) { Rows(t, "RewardedAdSheet", [](Json& r) { r.erase(3); }); },
     "sheets/RewardedAdSheet.json", "needs 4 rows"},
    {"AdOfferLabelledWithAnotherAmount",
     [](SoundTree& t) { Rows(t, "RewardedAdSheet", [](Json& r) { r[1]["amount"] = 250; }); },
     "sheets/RewardedAdSheet.json rows[1].amount", "grants 500 crystals"},
    {"TimeOfferLabelledAsCrystals",
     [](SoundTree& t) { Rows(t, "RewardedAdSheet", [](Json& r) { r[3]["resourcetype"] = 1; }); },
     "sheets/RewardedAdSheet.json rows[3].resourcetype", "grants 300 seconds"},
    {"AchievementCounterWithoutRow",
     [](SoundTree& t) { Rows(t, "AchieveSheet", [](Json& r) { r.erase(7); }); },
     "sheets/AchieveSheet.json", "needs 8 rows"},
    // Spawning.
    {"BoxRowThatNeverSpawns",
     [](SoundTree& t) { Rows(t, "BoxSheet", [](Json& r) {
                            r[1]["pattern"] = {0, 0, 0, 0, 0};
                        }); },
     "sheets/BoxSheet.json rows[1].pattern", "an entry of at least 1"},
    {"NoBoxRows", [](SoundTree& t) { Rows(t, "BoxSheet", [](Json& r) { r.clear(); }); },
     "sheets/BoxSheet.json", "at least one spawn pattern"},
    {"WaveWithoutEnemies",
     [](SoundTree& t) { Rows(t, "WaveSheet", [](Json& r) { r[1]["patternlength"] = 0; }); },
     "sheets/WaveSheet.json rows[1].patternlength", "wave without a boss"},
    {"BossWaveNeedsNoPattern",
     [](SoundTree& t) { Rows(t, "WaveSheet", [](Json& r) { r[2]["patternlength"] = 0; }); },
     nullptr},
    {"WaveNumberOffItsPosition",
     [](SoundTree& t) { Rows(t, "WaveSheet", [](Json& r) { r[2]["wave"] = 5; }); },
     "sheets/WaveSheet.json rows[2].wave", "must equal the row's position 2"},
    {"BossPastTheLastWave",
     [](SoundTree& t) { Rows(t, "BossSheet", [](Json& r) { r[0]["wave"] = 7; }); },
     "sheets/BossSheet.json rows[0].wave", "names wave 7, the wave sheet has 3"},
    {"BossRewardsAMissingFieldObject",
     [](SoundTree& t) { Rows(t, "BossSheet", [](Json& r) { r[0]["rewardid"] = 2; }); },
     "sheets/BossSheet.json rows[0].rewardid", "names field object 2"},
    // Tutorials and offers.
    {"LockedButtonWithoutTutorial",
     [](SoundTree& t) { Rows(t, "TutorialSheet", [](Json& r) { r.erase(11); }); },
     "sheets/TutorialSheet.json", "locked button ButtonHunt"},
    {"WaveTutorialPastTheLastWave",
     [](SoundTree& t) { Rows(t, "TutorialSheet", [](Json& r) { r[0]["unlockphase"] = 4; }); },
     "sheets/TutorialSheet.json rows[0].unlockphase", "past the last wave (3)"},
    {"BattleEndTutorialThatNeverShows",
     [](SoundTree& t) { Rows(t, "TutorialSheet", [](Json& r) { r[0]["tutorialparamenum"] = 3; }); },
     "sheets/TutorialSheet.json rows[0].unlockphase", "must be at most 0"},
    {"PixelOfferWithoutPriceForTheFinalForm",
     [](SoundTree& t) { Rows(t, "ExchangeSheet", [](Json& r) { r[0]["cost"].erase(39); }); },
     "sheets/ExchangeSheet.json rows[0].cost", "price per evolution stage (40), has 39"},
    // Texts.
    {"KeyWithoutKoreanText",
     [](SoundTree& t) { Rows(t, "General", [](Json& r) { r[1]["kor"] = ""; }); },
     "sheets/text_keys.txt line 2", "\"Select\" has no Korean text"},
    {"TutorialExplanationMissing",
     [](SoundTree& t) {
         // Erasing moves the next row into index i, and the loop then steps past it. That is fine
         // because a key occurs once in the fixture. The problem is placed at the tutorial row
         // that needs the text.
         Rows(t, "General", [](Json& r) {
             for (size_t i = 0; i < r.size(); ++i) {
                 if (r[i]["key"] == "TutorialHuntExpl") r.erase(i);
             }
         });
     },
     "sheets/TutorialSheet.json rows[11].name", "\"TutorialHuntExpl\" has no row"},
    {"FieldObjectWithoutTitle",
     [](SoundTree& t) {
         // Empties one language and keeps the row, so the message names the language. The place is
         // the field object that needs the title, not the text row.
         Rows(t, "General", [](Json& r) {
             for (size_t i = 0; i < r.size(); ++i) {
                 if (r[i]["key"] == "PetTitle0") r[i]["jap"] = "";
             }
         });
     },
     "sheets/ObjectInfoSheet.json rows[0]", "\"PetTitle0\" has no Japanese text"},
    {"RelicFamilyWithoutExplanation",
     [](SoundTree& t) {
         // Family 9 begins at relic row 9 x 4 = 36, which is the place expected for its missing
         // explanation.
         Rows(t, "General", [](Json& r) {
             for (size_t i = 0; i < r.size(); ++i) {
                 if (r[i]["key"] == "RelicExpl9-0") r.erase(i);
             }
         });
     },
     "sheets/RelicSheet.json rows[36]", "\"RelicExpl9-0\" has no row"},
    {"KeyTwice", [](SoundTree& t) { Rows(t, "General", [](Json& r) { r.push_back(r[0]); }); },
     "sheets/General.json rows[161].key", "repeats the key \"Upgrade\""},
    // Files.
    {"SheetNotJson", [](SoundTree& t) { t.Write("sheets/Evol.json", "{\"rows\": ["); },
     "sheets/Evol.json", "is not JSON"},
    {"StagePictureMissing", [](SoundTree& t) { t.Remove("assets/Icon/pixel2.png"); },
     "assets/Icon/pixel2.png", "is missing"},
    {"MusicOfTheLastLineMissing", [](SoundTree& t) { t.Remove("assets/Audio/BGM/10.wav"); },
     "assets/Audio/BGM/10.wav", "is missing (music of a line)"},
    {"SilhouetteSheetWithOneSprite",
     [](SoundTree& t) {
         // The sidecar still parses but lists one frame where two are wanted. The place is the
         // picture, though the file changed is the JSON beside it.
         t.Write("assets/Character/char3-1.json",
                 R"({"frames": [{"name": "0", "rect": [0, 0, 1, 1]}]})");
     },
     "assets/Character/char3-1.png", "at least 2 sprites"},
    {"EightBitSound",
     [](SoundTree& t) { t.Write("assets/Audio/FX/bomb.wav", SoundTree::Wav(1, 8, 22050)); },
     "assets/Audio/FX/bomb.wav", "must be 16-bit PCM"},
    {"SoundWithALongChunkBeforeItsFormat",
     [](SoundTree& t) { t.Write("assets/Audio/FX/bomb.wav", SoundTree::Wav(1, 16, 44100, 10000)); },
     nullptr},
    {"TruncatedSound", [](SoundTree& t) { t.Write("assets/Audio/FX/bomb.wav", "RIFF"); },
     "assets/Audio/FX/bomb.wav", "is not a WAV file"},
    {"AnimationFrameOfAMissingPicture",
     [](SoundTree& t) {
         // Blends at 0, 0.2, 0.4 and 0.6 are kept, since leaving one out is a fault of its own, as
         // the next case shows. The part before the # is the picture's path, so the place is that
         // path with .png.
         t.Write("assets/AnimatorController/Character4.json",
                 R"({"fps": 6, "blends": [{"at": 0, "frames": ["Character/char9-9#0"]},
                                        {"at": 0.2, "frames": ["Icon/diamond"]},
                                        {"at": 0.4, "frames": ["Icon/diamond"]},
                                        {"at": 0.6, "frames": ["Icon/diamond"]}]})");
     },
     "assets/Character/char9-9.png", "is missing (frame of AnimatorController/Character4)"},
    {"LineAnimationWithoutTheLastStage",
     [](SoundTree& t) {
         t.Write("assets/AnimatorController/Character2.json",
                 R"({"fps": 6, "blends": [{"at": 0, "frames": ["Icon/diamond"]},
                                        {"at": 0.2, "frames": ["Icon/diamond"]},
                                        {"at": 0.4, "frames": ["Icon/diamond"]}]})");
     },
     "assets/AnimatorController/Character2.json", "has no blend at 0.6"},
    {"AnimationFrameOutsideTheAssets",
     [](SoundTree& t) {
         // The reference climbs out of the assets with `..`. The case expects the reference itself
         // to be refused, at its position in the animation file, not a missing picture.
         t.Write("assets/AnimatorController/Character4.json",
                 R"({"fps": 6, "blends": [{"at": 0, "frames": ["../../sheets/Evol#0"]},
                                        {"at": 0.2, "frames": ["Icon/diamond"]},
                                        {"at": 0.4, "frames": ["Icon/diamond"]},
                                        {"at": 0.6, "frames": ["Icon/diamond"]}]})");
     },
     "assets/AnimatorController/Character4.json blends[0].frames[0]", "below the assets"},
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter of a failed case
// with it; otherwise it would dump the struct's bytes. It must stay in the same namespace as
// Fault.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// Holds nothing but the parameter; each case builds its own SoundTree in the test body, so no
// damage carries over to the next.
class OneFault : public ::testing::TestWithParam<Fault> {};

TEST_P(OneFault, IsReportedAloneAtItsPlace) {
    const Fault& fault = GetParam();
    SoundTree tree;
    fault.make(tree);
    const ContentProblems problems = CheckContent(tree.Root());
    if (!fault.place) {
        EXPECT_TRUE(problems.empty()) << Listed(problems);
        return;
    }
    // An assertion, not an expectation: it ends the test on an empty list, which the next lines
    // would otherwise index. Two or more problems fail here as well.
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    // The place must match in full, while the message need only contain the expected words.
    EXPECT_EQ(problems[0].place, fault.place);
    EXPECT_NE(problems[0].message.find(fault.says), std::string::npos) << problems[0].message;
}

// Makes each row a test of its own, such as
// Faults/OneFault.IsReportedAloneAtItsPlace/SheetNotJson, so a single fault can be picked with
// --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Faults, OneFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixling
