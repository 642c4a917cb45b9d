#pragma once
// Draw weights of relic identification, one row per relic family in family order: the
// family's weight in the family draw and the weights of its ranks 0, 1, 2, ... The relic drawn
// is relic row 4 x family + rank.

#include <cstdint>
#include <vector>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class GotchaSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/GotchaSheet";
    // Relic rows per family.
    static constexpr int32_t kRanks = 4;

    static const RowSchema<GotchaSheetData>& Schema();

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Weight() const { return weight; }
    void SetWeight(int32_t v) { weight = v; }
    const std::vector<int32_t>& Rankweight() const { return rankweight; }
    void SetRankweight(std::vector<int32_t> v) { rankweight = std::move(v); }

private:
    int32_t id = 0;
    int32_t weight = 0;
    std::vector<int32_t> rankweight;
};

class GotchaSheet : public DataSheet<GotchaSheetData> {};

}  // namespace pixling
