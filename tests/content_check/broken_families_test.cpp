// Every kind of file the game reads, field by field: each gets a broken value (of the wrong
// kind, or bytes that do not decode), a missing value and an absurd value (one the reader takes
// but that makes the game meaningless or loop), and `pixling --check-content` and the game's
// start both refuse the copy, naming the file, the row or entry, and the field. Files the game
// reaches only by a path it builds (an enemy's look, a fruit, the sand glass) are checked as
// closely as those a list names. The sheet columns are also broken one by one in
// broken_copies_test.cpp; this table holds the values that file leaves out.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "broken_copy.h"

namespace pixling {
namespace {

// One row of the table. The test runs breakIt on a fresh copy, then looks for a single output line
// that fits both place and says. Family, field and way together make the test's name, so no two
// rows may share all three.
struct FamilyCase {
    std::string family;  // the kind of file
    std::string field;
    std::string way;  // "Broken", "Missing" or "Absurd" (and how)
    std::function<void(const BrokenCopy&)> breakIt;
    // LineAt wants the line to start with this text and a colon straight after it, so the place
    // must be complete: "assets/Enemy/bomb0.json" does not match a line that starts
    // "assets/Enemy/bomb0.json ppu:".
    std::string place;  // "assets/Enemy/bomb0.json ppu"
    // Found as a plain, case-sensitive substring, so brackets as in "[x, y]" stand for themselves.
    // Keep it specific enough to tell this fault from another at the same place.
    std::string says;   // a part of the message
};

// gtest finds this through the namespace of FamilyCase and prints it when a case fails, instead of
// dumping the struct's bytes.
void PrintTo(const FamilyCase& c, std::ostream* out) {
    *out << c.family << " " << c.field << " " << c.way;
}

// Edits one asset's JSON in the copy.
std::function<void(const BrokenCopy&)> EditJson(std::string asset,
                                                std::function<void(json&)> edit) {
    // The closure owns its strings and the edit, because it runs long after the function that
    // built the table has returned.
    return [asset = std::move(asset), edit = std::move(edit)](const BrokenCopy& copy) {
        // Asset() must come before any write: it swaps the linked folder for a real copy. Writing
        // through the link would change the shipped file itself.
        const fs::path file = copy.Asset(asset);
        json value = json::parse(ReadFile(file));
        edit(value);
        WriteFile(file, value.dump());
    };
}

// Replaces the whole file with the given bytes. This is the way to write what a json value cannot
// hold, such as half a document or the number 1e999, which is beyond a double.
std::function<void(const BrokenCopy&)> WriteAsset(std::string asset, std::string bytes) {
    return [asset = std::move(asset), bytes = std::move(bytes)](const BrokenCopy& copy) {
        WriteFile(copy.Asset(asset), bytes);
    };
}

// Asset() makes the folder real first, so the removal takes the file out of the copy and leaves
// the shipped one alone.
std::function<void(const BrokenCopy&)> RemoveAsset(std::string asset) {
    return [asset = std::move(asset)](const BrokenCopy& copy) { fs::remove(copy.Asset(asset)); };
}

// Keeps the first half, rounded down: a file of 101 bytes keeps 50. The start stays as shipped, so
// the fault shows only to a reader that gets as far as the missing end.
std::function<void(const BrokenCopy&)> CutInHalf(std::string asset) {
    return [asset = std::move(asset)](const BrokenCopy& copy) {
        const fs::path file = copy.Asset(asset);
        const std::string bytes = ReadFile(file);
        WriteFile(file, bytes.substr(0, bytes.size() / 2));
    };
}

// Changes the little-endian field `width` bytes wide at `offset` into the WAV format chunk.
std::function<void(const BrokenCopy&)> WavFormatField(std::string asset, size_t offset,
                                                      size_t width, uint32_t value) {
    return [=](const BrokenCopy& copy) {
        const fs::path file = copy.Asset(asset);
        std::string bytes = ReadFile(file);
        // Skips the chunk's 4-byte id and 4-byte size, so offset 0 is the first byte of the
        // chunk's body. With "fmt " at byte 12, the usual place, the body starts at 20 and offset
        // 14 is byte 34.
        const size_t format = bytes.find("fmt ") + 8;
        // The low byte goes first: value 3 with width 2 writes 03 00. Bytes are overwritten in
        // place, so the file's length and the chunk sizes stay true and only the one field is
        // wrong.
        for (size_t i = 0; i < width; ++i) bytes[format + offset + i] = char(value >> (8 * i));
        WriteFile(file, bytes);
    };
}

// Hides a chunk without removing it. The old id and "junk" are both 4 bytes long, so nothing
// shifts and the chunk's size still fits; a reader that walks the chunks passes over it and never
// meets the one it needs.
std::function<void(const BrokenCopy&)> RenameWavChunk(std::string asset, std::string from) {
    return [=](const BrokenCopy& copy) {
        const fs::path file = copy.Asset(asset);
        std::string bytes = ReadFile(file);
        bytes.replace(bytes.find(from), 4, "junk");
        WriteFile(file, bytes);
    };
}

// The row counts from 0 inside the sheet's "rows". No call to Asset() is needed here, since
// BrokenCopy copies the sheets for real when it is made.
std::function<void(const BrokenCopy&)> SetCell(std::string sheet, int row, std::string column,
                                               json value) {
    return [=](const BrokenCopy& copy) {
        // Capturing by reference is enough for the inner lambda, because EditRows calls it before
        // returning. The outer one outlives its maker and so copies everything.
        copy.EditRows(sheet, [&](json& rows) { rows[row][column] = value; });
    };
}

// Takes the key out of the row altogether, which is a different fault from a cell that is there
// but holds null.
std::function<void(const BrokenCopy&)> EraseCell(std::string sheet, int row, std::string column) {
    return [=](const BrokenCopy& copy) {
        copy.EditRows(sheet, [&](json& rows) { rows[row].erase(column); });
    };
}

// Builds the place of a cell as the program must print it: sheet "WaveSheet", row 3, column "hp"
// gives "sheets/WaveSheet.json rows[3].hp".
std::string Cell(const std::string& sheet, int row, const std::string& column) {
    return "sheets/" + sheet + ".json rows[" + std::to_string(row) + "]." + column;
}

void AddPictures(std::vector<FamilyCase>& cases) {
    // Listed by the game's uses, and reached only by the path an enemy builds.
    for (const std::string picture : {"Icon/diamond", "UI/button", "Fruit/haste", "Particle/dot"}) {
        const std::string file = picture + ".png";
        const std::string place = "assets/" + file;
        cases.push_back({"Picture", picture, "BrokenBody",
                         [file](const BrokenCopy& copy) {
                             const fs::path png = copy.Asset(file);
                             std::string bytes = ReadFile(png);
                             // Flips bits between the PNG's signature and header chunk (33 bytes
                             // together) at the front and its 12-byte end chunk, so the file still
                             // looks like a PNG from both ends. XOR with a nonzero value changes
                             // each byte it touches. Adding 12 to i, rather than taking 12 from
                             // the unsigned size, keeps a very small file from wrapping round.
                             for (size_t i = 40; i + 12 < bytes.size(); ++i) bytes[i] ^= 0x5a;
                             WriteFile(png, bytes);
                         },
                         place, "cannot be decoded"});
        cases.push_back(
            {"Picture", picture, "CutInHalf", CutInHalf(file), place, "cannot be decoded"});
        cases.push_back({"Picture", picture, "AbsurdSize",
                         [file](const BrokenCopy& copy) {
                             const fs::path png = copy.Asset(file);
                             std::string bytes = ReadFile(png);
                             // The width is a big-endian number in bytes 16 to 19, so this makes
                             // it at least 0x7f000000, or 2130706432 pixels. That is still
                             // positive as a signed 32-bit number, so a test for a negative or
                             // zero width would not catch it.
                             bytes[16] = '\x7f';  // the width's top byte
                             WriteFile(png, bytes);
                         },
                         place, "cannot be decoded"});
    }
    for (const std::string picture : {"Icon/diamond", "UI/button", "Enemy/bomb1"}) {
        cases.push_back({"Picture", picture, "Missing", RemoveAsset(picture + ".png"),
                         "assets/" + picture + ".png", "is missing"});
    }
}

void AddSidecars(std::vector<FamilyCase>& cases) {
    // A sidecar of a listed picture and one reached only through the file walk.
    for (const std::string picture : {"Enemy/bomb0", "Fruit/relic"}) {
        const std::string file = picture + ".json";
        const std::string at = "assets/" + file;
        // Sets a key at the top of the sidecar. Only the pointer to the key is kept, so callers
        // must pass string literals, which live as long as the program.
        auto set = [file](const char* key, json value) {
            return EditJson(file, [key, value](json& j) { j[key] = value; });
        };
        // Changes the first frame only, which is why the places below say frames[0]. A null value
        // means erase the key, so an actual JSON null cannot be tried through this helper.
        auto frame = [file](const char* key, json value) {
            return EditJson(file, [key, value](json& j) {
                if (value.is_null()) {
                    j["frames"][0].erase(key);
                } else {
                    j["frames"][0][key] = value;
                }
            });
        };
        // The place is the bare file where the fault concerns the document or its "frames" list as
        // a whole, and goes on to the field or the frame where one can be named. Braced values
        // such as {0, 0, -5, 10} become JSON arrays.
        const std::vector<FamilyCase> rows = {
            {"Sidecar", picture, "NotJson", WriteAsset(file, "{\"ppu\": 16,"), at, "is not JSON"},
            {"Sidecar", picture + "_ppu", "Broken", set("ppu", "sixteen"), at + " ppu",
             "pixels per unit"},
            {"Sidecar", picture + "_ppu", "AbsurdBeyondADouble",
             WriteAsset(file, R"({"ppu": 1e999, "frames": [{"name": "0", "rect": [0, 0, 1, 1]}]})"),
             at, "cannot be read"},
            {"Sidecar", picture + "_ppu", "AbsurdlySmall", set("ppu", 1e-6), at + " ppu",
             "from 1 to 1024"},
            {"Sidecar", picture + "_ppu", "Zero", set("ppu", 0), at + " ppu", "from 1 to 1024"},
            {"Sidecar", picture + "_pivot", "Broken", set("pivot", "middle"), at + " pivot",
             "must be [x, y]"},
            {"Sidecar", picture + "_pivot", "Absurd", set("pivot", {1e6, 0.5}), at + " pivot",
             "from 0 to 1"},
            {"Sidecar", picture + "_frames", "Broken", set("frames", 5), at, "\"frames\""},
            {"Sidecar", picture + "_frames", "Missing",
             EditJson(file, [](json& j) { j.erase("frames"); }), at, "\"frames\""},
            {"Sidecar", picture + "_frames", "Empty", set("frames", json::array()), at,
             "\"frames\""},
            {"Sidecar", picture + "_name", "Broken", frame("name", 7), at + " frames[0]",
             "needs a \"name\""},
            {"Sidecar", picture + "_name", "Missing", frame("name", nullptr), at + " frames[0]",
             "needs a \"name\""},
            {"Sidecar", picture + "_rect", "Broken", frame("rect", "0 0 8 8"), at + " frames[0]",
             "\"rect\" of 4 numbers"},
            {"Sidecar", picture + "_rect", "Missing", frame("rect", nullptr), at + " frames[0]",
             "\"rect\" of 4 numbers"},
            {"Sidecar", picture + "_rect", "AbsurdNegative", frame("rect", {0, 0, -5, 10}),
             at + " frames[0].rect", "non-empty rectangle"},
            {"Sidecar", picture + "_rect", "AbsurdOutside", frame("rect", {0, 0, 90000, 10}),
             at + " frames[0].rect", "inside the"},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
}

void AddAnimationSets(std::vector<FamilyCase>& cases) {
    // A line's set, an enemy's (listed), and the sand glass's (reached only by the file walk).
    for (const std::string set : {"Character0", "EnemyBomb0", "Sandglass"}) {
        const std::string file = "AnimatorController/" + set + ".json";
        const std::string at = "assets/" + file;
        // Works on the set's top-level keys, with null again meaning erase: field("fps", nullptr)
        // gives the missing case and field("fps", 0) the zero one.
        auto field = [file](const char* key, json value) {
            return EditJson(file, [key, value](json& j) {
                if (value.is_null()) {
                    j.erase(key);
                } else {
                    j[key] = value;
                }
            });
        };
        // The same for the first entry of "blends", so the shipped set must have at least one, and
        // the expected place is blends[0].
        auto blend = [file](const char* key, json value) {
            return EditJson(file, [key, value](json& j) {
                if (value.is_null()) {
                    j["blends"][0].erase(key);
                } else {
                    j["blends"][0][key] = value;
                }
            });
        };
        // {{"at", 0}} becomes a JSON object, not a list, which is what makes that "blends" the
        // wrong kind, while {7} becomes a list of one number. In the AbsurdSprite row the list is
        // well formed, and only the sprite it names is at fault.
        const std::vector<FamilyCase> rows = {
            {"AnimationSet", set, "NotJsonAtAll", WriteAsset(file, "frames go here"), at,
             "is not JSON"},
            {"AnimationSet", set, "CutInHalf", CutInHalf(file), at, "is not JSON"},
            {"AnimationSet", set + "_fps", "Broken", field("fps", "fast"), at + " fps",
             "frames per second"},
            {"AnimationSet", set + "_fps", "Missing", field("fps", nullptr), at + " fps",
             "is missing"},
            {"AnimationSet", set + "_fps", "AbsurdBeyondADouble",
             WriteAsset(file, R"({"fps": 1e999, "blends": []})"), at, "cannot be read"},
            {"AnimationSet", set + "_fps", "AbsurdlyFast", field("fps", 1e6), at + " fps",
             "at most 120"},
            {"AnimationSet", set + "_fps", "Zero", field("fps", 0), at + " fps", "above 0"},
            {"AnimationSet", set + "_blends", "Broken", field("blends", {{"at", 0}}), at,
             "\"blends\""},
            {"AnimationSet", set + "_blends", "Missing", field("blends", nullptr), at,
             "\"blends\""},
            {"AnimationSet", set + "_blends", "Empty", field("blends", json::array()), at,
             "\"blends\""},
            {"AnimationSet", set + "_at", "Broken", blend("at", "zero"), at + " blends[0]",
             "needs a number \"at\""},
            {"AnimationSet", set + "_at", "Missing", blend("at", nullptr), at + " blends[0]",
             "needs a number \"at\""},
            {"AnimationSet", set + "_at", "Absurd", blend("at", 7), at + " blends[0].at",
             "from 0 to 1"},
            {"AnimationSet", set + "_frames", "Broken", blend("frames", {7}),
             at + " blends[0].frames[0]", "must be a sprite path"},
            {"AnimationSet", set + "_frames", "Missing", blend("frames", nullptr),
             at + " blends[0]", "list \"frames\""},
            {"AnimationSet", set + "_frames", "AbsurdSprite", blend("frames", {"Enemy/bomb0#99"}),
             at + " blends[0].frames[0]", "which it does not have"},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
}

// Sounds and music are WAV files of the same form: 16-bit mono PCM at 22050 or 44100 Hz.
void AddSounds(std::vector<FamilyCase>& cases) {
    for (auto [family, sound] :
         {std::pair{"Sound", "Audio/FX/bomb"}, std::pair{"Sound", "Audio/FX/aura"},
          std::pair{"Music", "Audio/BGM/1"}}) {
        const std::string file = std::string(sound) + ".wav";
        const std::string at = "assets/" + file;
        // A std::string, because the rows append suffixes such as "_format" and sound is a bare
        // pointer, to which a literal cannot be added.
        const std::string name = sound;
        // Offsets into the format chunk: 0 is the encoding, where 1 means PCM and 3 floating
        // point; 2 the channel count; 4 the sample rate, four bytes wide; 14 the bits per sample.
        // Each row changes one field and leaves the others as shipped, so the message can only be
        // about that one.
        const std::vector<FamilyCase> rows = {
            {family, name, "Missing", RemoveAsset(file), at, "is missing"},
            {family, name, "NotAWav", WriteAsset(file, "ID3 this is an mp3"), at,
             "is not a WAV file"},
            {family, name, "CutInHalf", CutInHalf(file), at, "is cut short"},
            {family, name + "_format", "Missing", RenameWavChunk(file, "fmt "), at,
             "no format chunk"},
            {family, name + "_samples", "Missing", RenameWavChunk(file, "data"), at,
             "has no samples"},
            {family, name + "_encoding", "Broken", WavFormatField(file, 0, 2, 3), at, "16-bit PCM"},
            {family, name + "_channels", "Absurd", WavFormatField(file, 2, 2, 6), at,
             "must be mono"},
            {family, name + "_channels", "Zero", WavFormatField(file, 2, 2, 0), at, "must be mono"},
            {family, name + "_rate", "Absurd", WavFormatField(file, 4, 4, 1), at, "22050 or 44100"},
            {family, name + "_bits", "Broken", WavFormatField(file, 14, 2, 8), at, "16-bit PCM"},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
}

// Values broken_copies_test.cpp does not try: 0 where 0 is absurd (the game would loop or mean
// nothing), and the texts' cells in rows other than the first.
void AddSheetsAndTexts(std::vector<FamilyCase>& cases) {
    struct Zero {
        const char* sheet;
        const char* column;
        // A json value rather than an int, since some columns are given their zero as text and
        // others as a number.
        json zero;
    };
    // "need" is tried as "0" and as "000", because a check that only compared the text with "0"
    // would let the longer one through.
    const Zero zeros[] = {
        {"Evol", "need", "0"},
        {"Evol", "need", "000"},
        {"Evol", "baseatk", "0"},
        {"WaveSheet", "hp", "0"},
        {"WaveSheet", "patternlength", 0},
        {"BoxSheet", "repeat", 0},
        {"BoxSheet", "weight", 0},
        {"BossSheet", "time", 0},
        {"BossSheet", "hp", 0},
        {"SkillSheet", "cooltime", 0},
        {"SkillSheet", "costchangeinterval", 0},
        {"AbilitySheet", "costchangeinterval", 0},
        {"ObjectSheet", "activateinterval", 0},
        {"ObjectSheet", "level", 0},
        {"RewardedAdSheet", "amount", 0},
        {"RewardedAdSheet", "cooltime", 0},
        {"ExchangeSheet", "amount", 0},
        {"AchieveSheet", "goal", 0},
        {"AchieveSheet", "max", 0},
    };
    for (const Zero& z : zeros) {
        // A row past the first: the check reads every row, not only the first.
        const int row = 3;
        // A zero given as text is added to the way, so the two "need" rows become "Zero0" and
        // "Zero000"; under one name gtest would refuse them as duplicates. A numeric zero adds
        // nothing.
        cases.push_back({"Sheet", std::string(z.sheet) + "_" + z.column,
                         "Zero" + std::string(z.zero.is_string() ? z.zero.get<std::string>() : ""),
                         SetCell(z.sheet, row, z.column, z.zero), Cell(z.sheet, row, z.column),
                         "at least 1"});
    }
    const int row = 12;
    // Each language is also the name of its column in the General sheet, so the one string picks
    // the cell, the expected place and the test's name.
    for (const char* language : {"eng", "kor", "jap"}) {
        const std::string l = language;
        cases.push_back({"Text", l, "Missing", EraseCell("General", row, l),
                         Cell("General", row, l), "is missing"});
        cases.push_back({"Text", l, "Broken", SetCell("General", row, l, 12),
                         Cell("General", row, l), "expected"});
        cases.push_back({"Text", l, "AbsurdlyLong",
                         SetCell("General", row, l, std::string(100000, 'x')),
                         Cell("General", row, l), "bytes long"});
    }
    cases.push_back({"Text", "key", "Missing", EraseCell("General", row, "key"),
                     Cell("General", row, "key"), "is missing"});
    cases.push_back({"Text", "key", "Broken", SetCell("General", row, "key", json::array()),
                     Cell("General", row, "key"), "expected"});
}

// gtest calls this while it registers the tests. The Add functions only build closures and touch
// no files; the damage is done when a case runs, so filtering out cases also saves their copying.
std::vector<FamilyCase> AllCases() {
    std::vector<FamilyCase> cases;
    AddPictures(cases);
    AddSidecars(cases);
    AddAnimationSets(cases);
    AddSounds(cases);
    AddSheetsAndTexts(cases);
    return cases;
}

class BrokenFamily : public ::testing::TestWithParam<FamilyCase> {};

// Each case gets its own copy, so faults never add up and the order of the cases does not matter.
// The copy's destructor deletes the folder even when an ASSERT ends the check early.
TEST_P(BrokenFamily, CheckAndGameRefuseNamingTheField) {
    const FamilyCase& c = GetParam();
    BrokenCopy copy;
    c.breakIt(copy);
    ExpectCheckAndGameRefuse(copy, c.place, c.says);
}

// gtest accepts only letters, digits and underscores here and needs each name to be unique.
// "Sidecar", "Enemy/bomb0_ppu" and "Zero" give Sidecar_Enemy_bomb0_ppu_Zero. Two rows that differ
// only in punctuation would collide.
std::string TestName(const ::testing::TestParamInfo<FamilyCase>& info) {
    std::string name = info.param.family + "_" + info.param.field + "_" + info.param.way;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// The name ends up in the test filter, as in
// Files/BrokenFamily.CheckAndGameRefuseNamingTheField/Sidecar_Enemy_bomb0_ppu_Zero, so one case
// can be run alone.
INSTANTIATE_TEST_SUITE_P(Files, BrokenFamily, ::testing::ValuesIn(AllCases()), TestName);

}  // namespace
}  // namespace pixling
