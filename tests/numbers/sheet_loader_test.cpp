/*
 * Loads sound and broken sheets and checks what each reader gives back. Direct loads through
 * LoadSheetFile and ParseSheet throw a SheetLoadError that names the place of the problem, and the
 * case tables compare it field by field. Loads by path through engine::Content, which needs
 * RegisterNumberSheets first, give null and a log line instead. The last test brings its own row
 * type and feeds the same loader JSON built in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "numbers/number_sheets.h"
#include "numbers/row_schema.h"
#include "numbers/sheet_loader.h"
#include "numbers_fixtures.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

using testing::FixtureDir;

// The path doubles as the expected text of error.File(), so a case and its error must build it the
// same way. No file has to exist for the no_such_file case.
std::filesystem::path Broken(const std::string& name) {
    return FixtureDir() / "broken" / (name + ".json");
}

// Loads a broken fixture with the given sheet type and returns the error it gives.
template <class Sheet>
SheetLoadError LoadError(const std::filesystem::path& file) {
    try {
        LoadSheetFile<Sheet>(file);
    } catch (const SheetLoadError& error) {
        // Returned by value, since the caught object ends with the handler.
        return error;
    }
    ADD_FAILURE() << file << " loaded without an error";
    // Reached when the file loads after all: the failure is already recorded, and an error without
    // problems lets the function still return.
    return SheetLoadError(file.string(), {});
}

TEST(SheetLoader, LoadsEveryColumnOfEveryRow) {
    auto sheet = LoadSheetFile<AbilitySheet>(FixtureDir() / "content/sheets/AbilitySheet.json");
    EXPECT_EQ(sheet->SheetName, "AbilitySheet");
    EXPECT_EQ(sheet->WorksheetName, "Sheet1");
    ASSERT_EQ(sheet->size(), 7u);
    const AbilitySheetData& perPixel = (*sheet)[2];
    EXPECT_EQ(perPixel.Id(), 2);
    EXPECT_EQ(perPixel.ABILITYTYPE(), AbilityType::ValuePerPixel);
    EXPECT_EQ(perPixel.Basevalue(), "5");
    EXPECT_EQ(perPixel.Costchangeinterval(), 3);
    EXPECT_EQ(perPixel.MODTYPE(), ModType::mult);
    EXPECT_EQ(perPixel.RESOURCETYPE(), ResourceType::pixel);
    EXPECT_EQ(perPixel.Name(), "n2");
    EXPECT_FALSE(perPixel.Forgrowth());

    auto relics = LoadSheetFile<RelicSheet>(FixtureDir() / "content/sheets/RelicSheet.json");
    // The JSON number is kept as a 32-bit float, so it is compared with a float tolerance.
    EXPECT_FLOAT_EQ((*relics)[0].Interval(), 0.05f);
    // Relic targets above 200 mean pets, so the raw number is checked.
    EXPECT_EQ(static_cast<int>((*relics)[3].ABILITYTYPE()), 201);
}

TEST(SheetLoader, ErrorsNameFileRowAndColumn) {
    // One broken file and the problem expected from it. A row of -1 means that the problem belongs
    // to no single row, and an empty column that it belongs to no single column. The two are
    // independent: rows_not_list has no row but still names "rows".
    struct Case {
        const char* file;
        int row;
        const char* column;
        // A part of the message, so the wording around it may change without breaking the case.
        const char* says;
    };
    const Case abilityCases[] = {
        {"missing_column", 3, "cost", "is missing"},
        {"wrong_type", 2, "level", "expected a 32-bit integer, got \"3\""},
        {"not_decimal", 4, "basevalue", "must be decimal digits"},
        {"number_not_text", 0, "basevalue", "expected a text, got 10"},
        {"zero_interval", 1, "costchangeinterval", "must be at least 1, got 0"},
        {"unknown_column", 5, "costIntervl", "is not a column"},
        {"pixel_value_too_big", 2, "basevalue", "32-bit integer for ValuePerPixel"},
        {"unknown_type", 6, "abilitytype", "must be one of the known values, got 42"},
        {"out_of_range", 3, "maxlevel", "out of range"},
        {"bonus_without_target", 4, "abilitytype", "needs a row of ability 7"},
        {"row_not_record", 1, "", "expected a record of columns"},
        {"rows_not_list", -1, "rows", "expected a list of rows"},
        {"not_json", -1, "", "is not JSON"},
        {"no_such_file", -1, "", "cannot be opened"},
    };
    for (const Case& c : abilityCases) {
        SheetLoadError error = LoadError<AbilitySheet>(Broken(c.file));
        std::string what = error.what();
        EXPECT_EQ(error.File(), Broken(c.file).string()) << c.file;
        EXPECT_EQ(error.Row(), c.row) << c.file << ": " << what;
        EXPECT_EQ(error.Column(), c.column) << c.file << ": " << what;
        EXPECT_NE(what.find(Broken(c.file).string()), std::string::npos) << what;
        EXPECT_NE(what.find(c.says), std::string::npos) << what;
        if (c.row >= 0) {
            // Builds the place as the message spells it: row 3 and column cost give
            // "rows[3].cost", while row_not_record, with no column, gives just "rows[1]".
            std::string where = "rows[" + std::to_string(c.row) + "]";
            if (*c.column) where += std::string(".") + c.column;
            EXPECT_NE(what.find(where), std::string::npos) << what;
        }
    }
    // A skill that is absent altogether has no row to blame, hence -1, but the column that should
    // have named it is still reported.
    const Case skillCases[] = {
        {"skill_missing", -1, "abilitytype", "no row of skill 104"},
        {"skill_not_skill", 2, "abilitytype", "must name a skill"},
        {"skill_bool_as_int", 0, "ison", "expected true or false, got 1"},
    };
    for (const Case& c : skillCases) {
        SheetLoadError error = LoadError<SkillSheet>(Broken(c.file));
        EXPECT_EQ(error.Row(), c.row) << error.what();
        EXPECT_EQ(error.Column(), c.column) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
    // 150 lies below the pet range, which starts above 200, and is not an ability the loader
    // accepts as a target either.
    const Case relicCases[] = {
        {"relic_real_as_text", 1, "basevalue", "expected a number"},
        {"relic_bad_target", 2, "abilitytype", "or a pet (above 200), got 150"},
    };
    for (const Case& c : relicCases) {
        SheetLoadError error = LoadError<RelicSheet>(Broken(c.file));
        EXPECT_EQ(error.Row(), c.row) << error.what();
        EXPECT_EQ(error.Column(), c.column) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
}

TEST(SheetLoader, ReportsEveryProblemNotOnlyTheFirst) {
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(FixtureDir() / "content/sheets/SkillSheet.json"));
    // Two faults of different kinds in separate rows: a value below its range and a column taken
    // away. Stopping at the first would leave row 3 unreported.
    doc["rows"][1]["level"] = -1;
    doc["rows"][3].erase("cooltime");
    try {
        ParseSheet<SkillSheet>(doc, "edited.json");
        FAIL() << "loaded";
    } catch (const SheetLoadError& error) {
        // Must hold before index 1 is read below, so it is an ASSERT. Exactly two also means that
        // neither fault is reported twice.
        ASSERT_EQ(error.Problems().size(), 2u);
        EXPECT_EQ(error.Problems()[1].row, 3);
        EXPECT_EQ(error.Problems()[1].column, "cooltime");
    }
}

TEST(SheetLoader, MissingRowListIsAnEmptySheet) {
    // Leaving the list out is allowed; a "rows" that is present but not a list is an error, as the
    // rows_not_list case shows.
    auto sheet = LoadSheetFile<AbilitySheet>(FixtureDir() / "content/sheets/NoRows.json");
    EXPECT_TRUE(sheet->dataArray.empty());
    EXPECT_EQ(sheet->FindWithType(AbilityType::ATK), nullptr);
}

TEST(SheetByPath, EveryHolderGetsTheSameSheet) {
    engine::Content content(FixtureDir() / "content");
    RegisterNumberSheets(content);
    AbilitySheet* first = content.Get<AbilitySheet>("ScriptableObject/AbilitySheet");
    ASSERT_NE(first, nullptr);
    // The same pointer, not an equal copy: level changes and modifiers live in the rows, so a
    // second copy would miss them.
    EXPECT_EQ(content.Get<AbilitySheet>("ScriptableObject/AbilitySheet"), first);
    EXPECT_EQ(first->GetContent(), &content);

    // A change through one holder is seen by the rows' own path lookups.
    AbilitySheetData* bonus = first->FindWithType(AbilityType::BonusATK);
    ASSERT_NE(bonus, nullptr);
    bonus->Upgrade();
    // Upgrading the bonus row put one modifier on the ATK row, which it can reach only through the
    // sheet that the content holds.
    EXPECT_EQ(first->FindWithType(AbilityType::ATK)->Modifiers().size(), 1u);

    RelicSheet* relics = content.Get<RelicSheet>("ScriptableObject/RelicSheet");
    ASSERT_NE(relics, nullptr);
    (*relics)[2].LevelUp();  // an add relic on BlackHole
    // Asked for only after the relic levelled up, so the relic's effect must already sit on the
    // instance handed out here.
    SkillSheet* skills = content.Get<SkillSheet>("ScriptableObject/SkillSheet");
    EXPECT_EQ(skills->FindWithType(AbilityType::BlackHole)->LastingTime(), 15);
}

TEST(SheetByPath, BrokenOrUnknownSheetYieldsNoneAndSaysWhy) {
    engine::Content content(FixtureDir() / "content");
    RegisterNumberSheets(content);
    // Capturing has to start before the lookups, and the text is copied out before it is switched
    // off again.
    engine::Log::Capture(true);
    EXPECT_EQ(content.Get<AbilitySheet>("ScriptableObject/Broken"), nullptr);
    EXPECT_EQ(content.Get<AbilitySheet>("ScriptableObject/Missing"), nullptr);
    EXPECT_EQ(content.Get<AbilitySheet>("Icon/diamond"), nullptr);
    // Starting with the right folder is not enough: a path that climbs out with ".." yields none
    // too.
    EXPECT_EQ(content.Get<AbilitySheet>("ScriptableObject/../AbilitySheet"), nullptr);
    std::string log = engine::Log::Captured();
    engine::Log::Capture(false);
    // A failed load must not leave the sheet counted as present.
    EXPECT_FALSE(content.Has<AbilitySheet>("ScriptableObject/Broken"));
    EXPECT_NE(log.find("Broken.json"), std::string::npos) << log;
    EXPECT_NE(log.find("Missing.json: cannot be opened"), std::string::npos) << log;
    EXPECT_NE(log.find("'Icon/diamond' is not a sheet path"), std::string::npos) << log;
}

// A row type of another subsystem describes its columns in a few lines and reuses the loader.
struct WaveRow {
    int32_t wave = 0;
    BigInteger hp;
    std::vector<int32_t> kinds;
    // Optional in the schema, so a row without it keeps this 0.
    double speed = 0;
    bool cleared = false;

    static const RowSchema<WaveRow>& Schema() {
        // Built on the first call and shared from then on, which makes returning a reference
        // sound.
        static const RowSchema<WaveRow> schema{
            Column("wave", &WaveRow::wave).AtLeast(1),
            Column("hp", &WaveRow::hp),
            Column("kinds", &WaveRow::kinds),
            Column("speed", &WaveRow::speed).Optional(),
            Column("cleared", &WaveRow::cleared).Progress(),
        };
        return schema;
    }
};
using WaveSheet = DataSheet<WaveRow>;

TEST(SheetLoader, ServesRowTypesOfOtherSubsystems) {
    // The first row leaves out speed and the second has no kinds. The empty list is spelled
    // json::array() because bare braces would not make a list.
    nlohmann::json doc = {{"SheetName", "WaveSheet"},
                          {"rows",
                           {{{"wave", 1},
                             {"hp", "123456789012345678901234567890"},
                             {"kinds", {3, 5}},
                             {"cleared", false}},
                            {{"wave", 2},
                             {"hp", "10"},
                             {"kinds", nlohmann::json::array()},
                             {"speed", 1.5},
                             {"cleared", true}}}}};
    auto sheet = ParseSheet<WaveSheet>(doc, "waves.json");
    ASSERT_EQ(sheet->size(), 2u);
    EXPECT_EQ((*sheet)[0].hp, BigInteger("123456789012345678901234567890"));
    EXPECT_EQ((*sheet)[0].kinds, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ((*sheet)[0].speed, 0);
    EXPECT_EQ((*sheet)[1].speed, 1.5);

    // "1e5" is refused because hp takes decimal digits and no exponent.
    doc["rows"][1]["hp"] = "1e5";
    doc["rows"][0]["kinds"] = {3, "five"};
    try {
        ParseSheet<WaveSheet>(doc, "waves.json");
        FAIL() << "loaded";
    } catch (const SheetLoadError& error) {
        // Row 1 was spoiled first, yet the error's own column comes from row 0: problems are
        // reported in row order, not in the order of the edits.
        EXPECT_EQ(error.Column(), "kinds");
        // Items count from 0, so "five" in {3, "five"} is item 1. The message carries the problems
        // of both rows, which is why the next check searches the same text.
        EXPECT_NE(std::string(error.what()).find("rows[0].kinds: item 1: expected a 32-bit"),
                  std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("rows[1].hp: expected decimal digits"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace pixling
