#pragma once
// Exchange offers: crystals buy pixels (Amount per cent of the next evolution's requirement,
// priced by evolution stage) or coins (Amount times the current wave's HP, one price).

#include <cstdint>
#include <vector>

#include "numbers/data_sheet.h"
#include "numbers/modifier.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class ExchangeSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/ExchangeSheet";

    static const RowSchema<ExchangeSheetData>& Schema();

    // Pixel rows are priced Cost()[evolution id], the others Cost()[0].
    bool SellsPixels() const { return resourcetype == ResourceType::pixel; }

    int32_t Panelid() const { return panelid; }
    void SetPanelid(int32_t v) { panelid = v; }
    ResourceType RESOURCETYPE() const { return resourcetype; }
    void SetRESOURCETYPE(ResourceType v) { resourcetype = v; }
    int32_t Amount() const { return amount; }
    void SetAmount(int32_t v) { amount = v; }
    const std::vector<int32_t>& Cost() const { return cost; }
    void SetCost(std::vector<int32_t> v) { cost = std::move(v); }

private:
    int32_t panelid = 0;
    ResourceType resourcetype = ResourceType::pixel;
    int32_t amount = 0;
    std::vector<int32_t> cost;
};

class ExchangeSheet : public DataSheet<ExchangeSheetData> {};

}  // namespace pixling
