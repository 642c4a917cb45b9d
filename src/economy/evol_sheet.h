#pragma once
// The evolution table: one row per form of the character, in form order; the last row is the
// final form. A row gives the pixels needed to evolve out of the form, the attack base while
// in it, the body box of the look with the same number and its collection reward.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace engine {
class Content;
}

namespace pixling {

class EvolData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/Evol";
    // Forms of the character: ten lines of four.
    static constexpr size_t kForms = 40;
    static constexpr size_t kFormsPerLine = 4;

    static const RowSchema<EvolData>& Schema();

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    // Body box: offset x, offset y, size x, size y; empty when the content gives none.
    const std::vector<float>& Pos() const { return pos; }
    void SetPos(std::vector<float> v) { pos = std::move(v); }
    // Decimal digits of a big number.
    const std::string& Need() const { return need; }
    void SetNeed(std::string v) { need = std::move(v); }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    // The collection reward of this form has been claimed.
    bool Isrewarded() const { return isrewarded; }
    void SetIsrewarded(bool v) { isrewarded = v; }
    int32_t Reward() const { return reward; }
    void SetReward(int32_t v) { reward = v; }
    // Decimal digits of a big number.
    const std::string& Baseatk() const { return baseatk; }
    void SetBaseatk(std::string v) { baseatk = std::move(v); }

private:
    int32_t id = 0;
    std::vector<float> pos;
    std::string need = "0";
    std::string name;
    std::string expl;
    bool isrewarded = false;
    int32_t reward = 0;
    std::string baseatk = "0";
};

class Evol : public DataSheet<EvolData> {};

void RegisterEconomySheets(engine::Content& content);

}  // namespace pixling
