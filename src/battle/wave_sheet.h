#pragma once
// Waves: one row per wave, addressed by the wave index. A row gives the total weight of spawn
// patterns drawn for the wave and the HP of each of its enemies (also the base of the boss HP
// and of one coin's value).

#include <cstdint>
#include <string>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class WaveSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/WaveSheet";

    static const RowSchema<WaveSheetData>& Schema();

    // Equal to the row's position in the sheet.
    int32_t Wave() const { return wave; }
    void SetWave(int32_t v) { wave = v; }
    int32_t Patternlength() const { return patternlength; }
    void SetPatternlength(int32_t v) { patternlength = v; }
    // Decimal digits of a big number.
    const std::string& HP() const { return hp; }
    void SetHP(std::string v) { hp = std::move(v); }

private:
    int32_t wave = 0;
    int32_t patternlength = 0;
    std::string hp = "0";
};

class WaveSheet : public DataSheet<WaveSheetData> {};

}  // namespace pixling
