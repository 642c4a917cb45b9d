#pragma once
// Spawn patterns. A row places enemies in five columns, left to right: an entry n >= 1 spawns
// an enemy in that column at step n of the row, 0 spawns nothing. Its weight counts towards
// the wave's pattern length.

#include <cstdint>
#include <vector>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class BoxSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/BoxSheet";

    static const RowSchema<BoxSheetData>& Schema();

    // The greatest entry of the pattern: the number of spawn steps of the row.
    int32_t Steps() const;

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    const std::vector<int32_t>& Pattern() const { return pattern; }
    void SetPattern(std::vector<int32_t> v) { pattern = std::move(v); }
    int32_t Repeat() const { return repeat; }
    void SetRepeat(int32_t v) { repeat = v; }
    int32_t Weight() const { return weight; }
    void SetWeight(int32_t v) { weight = v; }

private:
    int32_t id = 0;
    std::vector<int32_t> pattern;
    int32_t repeat = 0;
    int32_t weight = 0;
};

class BoxSheet : public DataSheet<BoxSheetData> {};

}  // namespace pixling
