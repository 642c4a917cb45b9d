// Broken copies of the shipped content, one fault each: every sheet cut short, every column of
// a row missing, of the wrong type and beyond its range, and the pictures, animation sets and
// texts broken the ways a content author breaks them. For each, `pixling --check-content`
// exits 1 naming the place, and the game started headless on the same folder refuses with the
// same line and exit 1, never a crash.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "broken_copy.h"

namespace pixling {
namespace {

// Each fault is a record: a name, an edit to make on a content folder, and the place and words the
// refusal must contain. One builder derives cases from the first row of each listed sheet, so new
// columns are covered without touching the tests; the other adds hand-written faults. The records
// are gathered while tests are being registered, before the first one runs, so the shipped sheets
// must be readable and valid by then. Each test then applies one edit to a fresh copy and passes
// the expected place and words to a shared check. A last test runs the copy unedited.
struct BrokenCase {
    std::string name;
    // Runs long after the builder that made it has returned, so these closures hold their sheet,
    // column and value by copy.
    std::function<void(const BrokenCopy&)> breakIt;
    std::string place;  // "sheets/WaveSheet.json rows[0].hp"
    // Empty in the generated range cases, which pin down only the place.
    std::string says;   // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failure would print the record's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "a-b" becomes
// "a_b". Names must still differ after this change, as duplicates are refused.
std::string Safe(std::string name) {
    for (char& c : name) {
        // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can
        // be.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

std::string Place(const std::string& sheet, int row = -1, const std::string& column = "") {
    std::string place = "sheets/" + sheet + ".json";
    if (row >= 0) place += " rows[" + std::to_string(row) + "]";
    if (!column.empty()) place += (row >= 0 ? "." : " ") + column;
    return place;
}

// Times of the clock: any second the clock can show is a sound value.
bool IsTimestamp(const std::string& column) {
    // Names are matched exactly. A column listed here gets no too-large or too-small integer case.
    return column == "lastused" || column == "lastended" || column == "lastshowntime";
}

// Empty text and signed numbers such as "-5" do not count as digits.
bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A value of another type than `value`.
json WrongType(const json& value) {
    // The text still looks like a number, so a reader that quietly converts text would let it
    // through and fail the test.
    if (value.is_number()) return "12";
    if (value.is_string()) return 12;
    if (value.is_boolean()) return 1;
    // Lists end up here. An object would too, and would then get a value of its own type, so this
    // suits only cells that are not objects.
    return json{{"not", "a list"}};
}

// A value past any sane range on the large side, or null when none applies.
json TooLarge(const std::string& column, const json& value) {
    // The largest 32-bit integer still has the right type and fits, so only a limit on the
    // column's range can refuse it.
    if (value.is_number_integer()) return IsTimestamp(column) ? json() : json(2147483647);
    // Just below the largest float, about 3.4e38, so it does not overflow when narrowed.
    if (value.is_number_float()) return 3.0e38;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Numbers kept as text stay all digits and are only far too long; other text becomes 5000
        // letters.
        return IsDigits(text) ? std::string(200000, '9') : std::string(5000, 'x');
    }
    // Repeats the first item, so that each item is well typed and only the length is wrong. Empty
    // lists and booleans fall through to null, which means no case.
    if (value.is_array() && !value.empty()) return json(std::vector<json>(2000, value[0]));
    return json();
}

// The counterpart on the small side. Lists and ordinary text have no such side and give null.
json TooSmall(const std::string& column, const json& value) {
    if (value.is_number_integer()) return IsTimestamp(column) ? json() : json(-2147483647 - 1);
    if (value.is_number_float()) return -3.0e38;
    // Wrong in two ways for a column of digits: negative, and holding a character that is no
    // digit.
    if (value.is_string() && IsDigits(value.get<std::string>())) return "-5";
    return json();
}

// File names without their extension. A sheet not listed here gets no generated cases.
const std::vector<std::string> kSheets = {"AbilitySheet", "SkillSheet",      "RelicSheet",
                                          "Evol",         "WaveSheet",       "BoxSheet",
                                          "BossSheet",    "ObjectSheet",     "ObjectInfoSheet",
                                          "GotchaSheet",  "TutorialSheet",   "ExchangeSheet",
                                          "AchieveSheet", "RewardedAdSheet", "General"};

// One case per column of row 0 of every sheet for each way of breaking it.
void AddColumnCases(std::vector<BrokenCase>& cases) {
    for (const std::string& sheet : kSheets) {
        // Taken as a copy, because the parsed document is a temporary that is gone after this
        // statement. Columns found only in later rows get no case.
        const json row =
            json::parse(ReadFile(ShippedContent() / "sheets" / (sheet + ".json")))["rows"][0];
        for (const auto& [column, value] : row.items()) {
            const std::string place = Place(sheet, 0, column);
            // A plain copy, since a structured binding such as `column` cannot be captured
            // portably by a lambda in C++17.
            const std::string c = column;
            cases.push_back({sheet + "_" + c + "_Missing",
                             [sheet, c](const BrokenCopy& copy) {
                                 copy.EditRows(sheet, [&](json& rows) { rows[0].erase(c); });
                             },
                             place, "is missing"});
            const json wrong = WrongType(value);
            cases.push_back({sheet + "_" + c + "_WrongType",
                             [sheet, c, wrong](const BrokenCopy& copy) {
                                 copy.EditRows(sheet, [&](json& rows) { rows[0][c] = wrong; });
                             },
                             place, "expected"});
            // The cell stays a list and only its first item changes type: [3, 5] becomes ["12",
            // 5]. The message must therefore point at item 0, not just at the column.
            if (value.is_array() && !value.empty()) {
                json items = value;
                items[0] = WrongType(value[0]);
                cases.push_back({sheet + "_" + c + "_WrongItemType",
                                 [sheet, c, items](const BrokenCopy& copy) {
                                     copy.EditRows(sheet, [&](json& rows) { rows[0][c] = items; });
                                 },
                                 place, "item 0"});
            }
            for (auto [suffix, bad] : {std::pair{"_TooLarge", TooLarge(column, value)},
                                       std::pair{"_TooSmall", TooSmall(column, value)}}) {
                // Null marks a column without a value out of range on this side.
                if (bad.is_null()) continue;
                cases.push_back({sheet + "_" + c + suffix,
                                 [sheet, c, bad](const BrokenCopy& copy) {
                                     copy.EditRows(sheet, [&](json& rows) { rows[0][c] = bad; });
                                 },
                                 place, ""});
            }
        }
        // Half of a JSON object lacks its closing brace, so the parser must fail wherever the cut
        // falls.
        cases.push_back({sheet + "_Truncated",
                         [sheet](const BrokenCopy& copy) {
                             const std::string text = ReadFile(copy.Sheet(sheet));
                             WriteFile(copy.Sheet(sheet), text.substr(0, text.size() / 2));
                         },
                         Place(sheet), "is not JSON"});
        cases.push_back({sheet + "_Missing",
                         [sheet](const BrokenCopy& copy) { fs::remove(copy.Sheet(sheet)); },
                         Place(sheet), "cannot be opened"});
        // The text stays well-formed JSON, but 1e999 is past the largest double, about 1.8e308.
        // The parser reports that as a range error rather than a syntax error, hence other words
        // than for the truncated sheet.
        cases.push_back({sheet + "_NumberBeyondADouble",
                         [sheet](const BrokenCopy& copy) {
                             const std::string text = ReadFile(copy.Sheet(sheet));
                             // The first "rows" in quotes must be the top-level key, as the new
                             // member goes right before it. If it were absent, substr would throw.
                             const size_t rows = text.find("\"rows\"");
                             WriteFile(
                                 copy.Sheet(sheet),
                                 text.substr(0, rows) + "\"huge\": 1e999, " + text.substr(rows));
                         },
                         Place(sheet), "cannot be read"});
    }
}

// The row of a text key in the shipped text sheet.
int TextRow(const std::string& key) {
    // Looked up in the shipped sheet so that expected places follow when rows are added or moved.
    // The first match counts, and -1 means the key is not there.
    const json rows = json::parse(ReadFile(ShippedContent() / "sheets" / "General.json"))["rows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]["key"] == key) return static_cast<int>(i);
    }
    return -1;
}

// Faults a user met, and their neighbours, one at a time.
void AddNamedCases(std::vector<BrokenCase>& cases) {
    // Makes an edit that replaces one cell, with rows counted from 0. The arguments are captured
    // by copy because the edit runs after this function has returned.
    auto setCell = [](std::string sheet, int row, std::string column, json value) {
        return [=](const BrokenCopy& copy) {
            copy.EditRows(sheet, [&](json& rows) { rows[row][column] = value; });
        };
    };
    cases.push_back({"WavePatternLengthAtTheTopOf32Bits",
                     setCell("WaveSheet", 5, "patternlength", 2147483647),
                     Place("WaveSheet", 5, "patternlength"), "at most"});
    cases.push_back({"WaveHpOf200000Digits",
                     setCell("WaveSheet", 7, "hp", std::string(200000, '7')),
                     Place("WaveSheet", 7, "hp"), "digits"});
    cases.push_back({"FieldObjectOfNoKind", setCell("ObjectInfoSheet", 4, "expl", "catapult"),
                     Place("ObjectInfoSheet", 4, "expl"), "names no field-object kind"});
    cases.push_back({"WaveHpNegative", setCell("WaveSheet", 7, "hp", "-100"),
                     Place("WaveSheet", 7, "hp"), "decimal digits"});
    // A floating-point value in an integer column, so the type is refused before any range comes
    // into it.
    cases.push_back({"WavePatternLength1e30", setCell("WaveSheet", 3, "patternlength", 1e30),
                     Place("WaveSheet", 3, "patternlength"), "expected a 32-bit integer"});
    cases.push_back({"AbilityMaxLevelAtTheTopOf32Bits",
                     setCell("AbilitySheet", 2, "maxlevel", 2147483647),
                     Place("AbilitySheet", 2, "maxlevel"), "at most"});
    cases.push_back({"SkillMaxLevelAtTheTopOf32Bits",
                     setCell("SkillSheet", 2, "maxlevel", 2147483647),
                     Place("SkillSheet", 2, "maxlevel"), "at most"});
    cases.push_back({"RelicMaxLevelAtTheTopOf32Bits",
                     setCell("RelicSheet", 2, "maxlevel", 2147483647),
                     Place("RelicSheet", 2, "maxlevel"), "at most"});
    // A 1 and 400 zeros make 401 digits, more than a double can hold.
    cases.push_back({"EvolutionNeedOf10To400",
                     setCell("Evol", 4, "need", "1" + std::string(400, '0')),
                     Place("Evol", 4, "need"), "digits"});
    cases.push_back({"WaveSheetEmpty",
                     [](const BrokenCopy& copy) { copy.SetRows("WaveSheet", json::array()); },
                     Place("WaveSheet"), "at least one wave"});
    cases.push_back({"EvolutionTooFewRows",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("Evol", [](json& rows) { rows.erase(rows.size() - 1); });
                     },
                     Place("Evol"), "needs 40 rows"});
    // The expected message counts 0 rows of type 13, so the sheet's last row must be its only one
    // of that type. Adding a row after it breaks this case.
    cases.push_back({"AbilitySheetTooFewRows",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("AbilitySheet",
                                       [](json& rows) { rows.erase(rows.size() - 1); });
                     },
                     Place("AbilitySheet"), "one row of ability type 13, has 0"});
    // Valid JSON with a list at the top, so the shape is refused and not the syntax.
    cases.push_back({"TextsOfTheWrongShape",
                     [](const BrokenCopy& copy) { WriteFile(copy.Sheet("General"), "[1, 2]"); },
                     Place("General"), "expected a record"});
    cases.push_back({"DroppedPlaceholderInJapanese",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("General", [](json& rows) {
                             for (json& row : rows) {
                                 std::string jap = row["jap"];
                                 if (row["key"] != "CrystalPopupExpl0") continue;
                                 // Removes the three characters of the first "{0}". The text must
                                 // hold it exactly once: with none, erase throws, and with two,
                                 // one would remain.
                                 jap.erase(jap.find("{0}"), 3);
                                 row["jap"] = jap;
                             }
                         });
                     },
                     Place("General", TextRow("CrystalPopupExpl0"), "jap"),
                     "fills {0} in English but none in Japanese"});
    cases.push_back({"EnglishLeftInKorean",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("General", [](json& rows) {
                             for (json& row : rows) {
                                 if (row["key"] == "Settings") row["kor"] = row["eng"];
                             }
                         });
                     },
                     Place("General", TextRow("Settings"), "kor"), "English text in Korean"});
    // A form's name left in English in every language reads as a name, but is untranslated.
    cases.push_back({"FormNameInEnglishInEveryLanguage",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("General", [](json& rows) {
                             for (json& row : rows) {
                                 if (row["key"] != "MonTitle0") continue;
                                 // Korean is changed as well, though the expected line is the one
                                 // for Japanese.
                                 row["kor"] = row["eng"];
                                 row["jap"] = row["eng"];
                             }
                         });
                     },
                     Place("General", TextRow("MonTitle0"), "jap"), "English text in Japanese"});
    cases.push_back({"TagDroppedInKorean",
                     [](const BrokenCopy& copy) {
                         copy.EditRows("General", [](json& rows) {
                             // The index comes from the shipped sheet and fits the copy because no
                             // row has been moved.
                             json& row = rows[TextRow("AbilityPowerExpl0-1")];
                             std::string kor = row["kor"];
                             // Eight is the length of "</color>". The opening tag stays, so the
                             // Korean tags no longer match.
                             kor.erase(kor.find("</color>"), 8);
                             row["kor"] = kor;
                         });
                     },
                     Place("General", TextRow("AbilityPowerExpl0-1"), "kor"), "has the tags"});
    cases.push_back({"PictureWithACorruptBody",
                     [](const BrokenCopy& copy) {
                         const fs::path png = copy.Asset("Icon/diamond.png");
                         std::string bytes = ReadFile(png);
                         // The PNG signature and header chunk take 8 + 25 = 33 bytes, so starting
                         // at 40 leaves the size readable. The last 12 bytes, the length of the
                         // closing IEND chunk, are kept too, which puts the damage in the body
                         // alone.
                         for (size_t i = 40; i + 12 < bytes.size(); ++i) bytes[i] ^= 0x5a;
                         WriteFile(png, bytes);
                     },
                     "assets/Icon/diamond.png", "cannot be decoded"});
    cases.push_back({"PictureCut",
                     [](const BrokenCopy& copy) {
                         const fs::path png = copy.Asset("Character/char1-1.png");
                         // Sixty bytes keep the 33 of signature and header, so the picture
                         // announces its size and then ends.
                         WriteFile(png, ReadFile(png).substr(0, 60));
                     },
                     "assets/Character/char1-1.png", "cannot be decoded"});
    cases.push_back({"PictureClaimingAHugeSize",
                     [](const BrokenCopy& copy) {
                         const fs::path png = copy.Asset("Icon/diamond.png");
                         std::string bytes = ReadFile(png);
                         // Follows 8 bytes of signature, 4 of chunk length and 4 of chunk type.
                         // The width becomes at least 0x7f000000, over 2.1 billion pixels.
                         bytes[16] = '\x7f';  // the width's top byte
                         WriteFile(png, bytes);
                     },
                     "assets/Icon/diamond.png", "cannot be decoded"});
    cases.push_back({"SidecarWithANumberBeyondADouble",
                     [](const BrokenCopy& copy) {
                         WriteFile(copy.Asset("Character/char1-1.json"),
                                   R"({"ppu": 1e999, "frames": []})");
                     },
                     "assets/Character/char1-1.json", "cannot be read"});
    cases.push_back({"SidecarFrameOutsideThePicture",
                     [](const BrokenCopy& copy) {
                         const fs::path file = copy.Asset("Character/char1-1.json");
                         json sidecar = json::parse(ReadFile(file));
                         sidecar["frames"][1]["rect"] = {512, 0, 32, 32};
                         WriteFile(file, sidecar.dump());
                     },
                     "assets/Character/char1-1.json frames[1].rect", "inside the"});
    cases.push_back({"AnimationSetWithANumberBeyondADouble",
                     [](const BrokenCopy& copy) {
                         WriteFile(copy.Asset("AnimatorController/Character0.json"),
                                   R"({"fps": 1e999, "blends": []})");
                     },
                     "assets/AnimatorController/Character0.json", "cannot be read"});
    cases.push_back({"AnimationSetWithoutBlends",
                     [](const BrokenCopy& copy) {
                         // The key is present but holds an object where a list belongs.
                         WriteFile(copy.Asset("AnimatorController/Character0.json"),
                                   R"({"fps": 6, "blends": {"at": 0}})");
                     },
                     "assets/AnimatorController/Character0.json", "blends"});
    cases.push_back({"AnimationBlendBeyondAFloat",
                     [](const BrokenCopy& copy) {
                         const fs::path file = copy.Asset("AnimatorController/Character0.json");
                         json set = json::parse(ReadFile(file));
                         // Fits a double, so the JSON reads well, but is far past a float's
                         // 3.4e38. The refusal has to come from a later step than parsing.
                         set["blends"][0]["at"] = 1e300;
                         WriteFile(file, set.dump());
                     },
                     "assets/AnimatorController/Character0.json", "refused by the game"});
    cases.push_back({"AnimationSetCut",
                     [](const BrokenCopy& copy) {
                         const fs::path file = copy.Asset("AnimatorController/Character0.json");
                         WriteFile(file, ReadFile(file).substr(0, 100));
                     },
                     "assets/AnimatorController/Character0.json", "is not JSON"});
}

// Names must be unique across both builders, since they all join one suite.
std::vector<BrokenCase> AllCases() {
    std::vector<BrokenCase> cases;
    AddColumnCases(cases);
    AddNamedCases(cases);
    return cases;
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, CheckAndGameBothRefuseAtThePlace) {
    const BrokenCase& c = GetParam();
    // A new copy for each case keeps one fault from hiding or causing another.
    BrokenCopy copy;
    c.breakIt(copy);
    ExpectCheckAndGameRefuse(copy, c.place, c.says);
}

// The name function makes a single case selectable with a filter, for example by
// WaveSheet_hp_Missing instead of an index.
INSTANTIATE_TEST_SUITE_P(Copies, BrokenContent, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return Safe(info.param.name);
                         });

// The control for the suite above: if an unedited copy were refused too, the refusals there would
// prove nothing about their faults.
TEST(BrokenContentCopy, TheUnbrokenCopyPassesAndTheGameStarts) {
    BrokenCopy copy;
    // The quotes keep a path with spaces as one word for the shell.
    const std::string dir = "'" + copy.Root().string() + "'";
    const Outcome check = RunCommand(std::string(PIXLING_PROGRAM) + " --check-content " + dir);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const Outcome game = RunCommand("PIXLING_CONTENT_DIR=" + dir + " PIXLING_DATA_DIR=" + dir +
                                    " " + PIXLING_PROGRAM + " --headless --frames 30");
    EXPECT_EQ(game.exitCode, 0) << game.output;
    // Exit code 0 alone would not show that the game ran, so its own count of frames is checked
    // too.
    EXPECT_NE(game.output.find("frames: 30"), std::string::npos) << game.output;
}

}  // namespace
}  // namespace pixling
