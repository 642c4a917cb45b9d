/*
 * Feeds the loader sheets that are sound except for one cell and checks how it reacts. Fixture
 * reads a sheet as plain JSON, and the template swaps in one odd value at a time and parses the
 * result as the given sheet type. Each sheet type gets its own test, so a failure shows which
 * schema let a bad cell through unnamed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "numbers/number_sheets.h"
#include "numbers/sheet_loader.h"
#include "numbers_fixtures.h"

namespace pixling {
namespace {

using testing::FixtureDir;

// A file that cannot be opened makes parse throw, so a wrong name fails the test instead of
// leaving nothing to loop over.
nlohmann::json Fixture(const std::string& name) {
    return nlohmann::json::parse(std::ifstream(FixtureDir() / "content/sheets" / (name + ".json")));
}

// Every column of every row replaced by each odd value: the load either succeeds or fails with
// a SheetLoadError that names that very row and column, and never with anything else.
template <class Sheet>
void ExpectEveryOddValueIsNamed(const std::string& name) {
    // Some of these are valid in some columns, such as true in a boolean one, which is why a load
    // that succeeds is accepted. The last two aim at overflow: twenty nines exceed 64 bits, and
    // 4294967296 is 2^32, one past the largest unsigned 32-bit number.
    const nlohmann::json odd[] = {nullptr,
                                  "x",
                                  -1,
                                  1.5,
                                  nlohmann::json::array(),
                                  {{"a", 1}},
                                  true,
                                  "99999999999999999999",
                                  4294967296LL};
    const nlohmann::json sound = Fixture(name);
    for (size_t row = 0; row < sound["rows"].size(); ++row) {
        for (const auto& [column, original] : sound["rows"][row].items()) {
            for (const nlohmann::json& value : odd) {
                // A fresh copy each time, so that one cell at most is wrong and the error can be
                // tied to it.
                nlohmann::json doc = sound;
                doc["rows"][row][column] = value;
                try {
                    ParseSheet<Sheet>(doc, name);
                } catch (const SheetLoadError& error) {
                    bool named = false;
                    // The edited cell need not be the first problem reported, so the whole list is
                    // searched. An exception of another type is not caught here and fails the
                    // test.
                    for (const SheetProblem& p : error.Problems()) {
                        named = named || (p.row == static_cast<int>(row) && p.column == column);
                    }
                    EXPECT_TRUE(named) << error.what();
                }
            }
        }
    }
}

TEST(SheetLoaderMutations, AbilitySheet) {
    ExpectEveryOddValueIsNamed<AbilitySheet>("AbilitySheet");
}
TEST(SheetLoaderMutations, SkillSheet) {
    ExpectEveryOddValueIsNamed<SkillSheet>("SkillSheet");
}
TEST(SheetLoaderMutations, RelicSheet) {
    ExpectEveryOddValueIsNamed<RelicSheet>("RelicSheet");
}

}  // namespace
}  // namespace pixling
