#pragma once
// Field-object levels: kObjectLevels consecutive rows per field object, for levels 1 to 20,
// found by position (object id, level L: row id x 20 + L - 1).

#include <cstdint>
#include <string>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class ObjectSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/ObjectSheet";
    static constexpr int32_t kObjectLevels = 20;

    static const RowSchema<ObjectSheetData>& Schema();

    // The row of object `id` at `level` (1 to kObjectLevels).
    static constexpr size_t RowOf(int32_t id, int32_t level) {
        return static_cast<size_t>(id * kObjectLevels + level - 1);
    }

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    // The kind's effect: active seconds, launch strength or the fruit's effect.
    float Val() const { return val; }
    void SetVal(float v) { val = v; }
    // Rest seconds after an active phase.
    int32_t Activateinterval() const { return activateinterval; }
    void SetActivateinterval(int32_t v) { activateinterval = v; }
    // The kind's rate: seconds per sweep or particles per second.
    float Actinterval() const { return actinterval; }
    void SetActinterval(float v) { actinterval = v; }
    // Decimal digits of the pixel price of reaching this level.
    const std::string& Price() const { return price; }
    void SetPrice(std::string v) { price = std::move(v); }

private:
    int32_t id = 0;
    int32_t level = 0;
    float val = 0;
    int32_t activateinterval = 0;
    float actinterval = 0;
    std::string price = "0";
};

class ObjectSheet : public DataSheet<ObjectSheetData> {};

}  // namespace pixling
