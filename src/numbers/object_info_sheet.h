#pragma once
// Field-object state, one row per object (index = the object's id): the owned level and the
// active/resting cycle on the shared clock. Play changes these rows and the save store keeps
// the level and the cycle columns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class ObjectInfoSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/ObjectInfoSheet";
    static constexpr int32_t kMaxLevel = 20;

    static const RowSchema<ObjectInfoSheetData>& Schema();

    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    // 0 = not owned, kMaxLevel = the highest.
    int32_t Currentlevel() const { return currentlevel; }
    void SetCurrentlevel(int32_t v) { currentlevel = v; }
    bool Isactivated() const { return isactivated; }
    void SetIsactivated(bool v) { isactivated = v; }
    bool Isdisabled() const { return isdisabled; }
    void SetIsdisabled(bool v) { isdisabled = v; }
    // Clock seconds: start of the last active phase.
    int32_t Lastused() const { return lastused; }
    void SetLastused(int32_t v) { lastused = v; }
    // Clock seconds: while active when the phase ends, while resting when it ended.
    int32_t Lastended() const { return lastended; }
    void SetLastended(int32_t v) { lastended = v; }
    // Placement factor along the field's right or top edge.
    float Pos() const { return pos; }
    void SetPos(float v) { pos = v; }

private:
    std::string name;
    std::string expl;
    int32_t currentlevel = 0;
    bool isactivated = false;
    bool isdisabled = false;
    int32_t lastused = 0;
    int32_t lastended = 0;
    float pos = 0;
};

class ObjectInfoSheet : public DataSheet<ObjectInfoSheetData> {};

// Why a stored copy of this sheet (a record with a list "rows") cannot be taken, by its schema's
// progress columns, or nullopt when it can: the save import's check of that key.
std::optional<std::string> CheckObjectInfoRows(std::string_view key, const nlohmann::json& sheet);

}  // namespace pixling
