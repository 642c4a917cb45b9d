#pragma once
// Abilities: the levelled stats of the character and the pixel economy. A row turns its level
// into a value and an upgrade cost (big numbers, cached behind dirty marks) and carries the
// modifiers that bonus rows and relics attach to it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "numbers/data_sheet.h"
#include "numbers/modifier.h"
#include "numbers/row_schema_fwd.h"

namespace engine {
class Content;
}

namespace pixling {

class AbilitySheet;

class AbilitySheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/AbilitySheet";

    static const RowSchema<AbilitySheetData>& Schema();

    // The ability's current value, with its modifiers applied (cached).
    const BigInteger& Value();
    // The cost of the next upgrade (cached).
    const BigInteger& CostCalculated();

    std::vector<Modifer>& Modifiers() { return modifiers; }
    void SetModifiers(std::vector<Modifer> list);
    // The modifier a bonus row contributes to its target.
    const Modifer& Mod() const { return mod; }

    // Level + 1, re-attach the bonus, mark the cost stale, tell the pixel economy.
    void Upgrade();
    // Marks the value stale; a bonus row also re-attaches its modifier to its target row.
    void ResetMod();
    // Attaches `m`, marks the value stale and tells the pixel economy; a bonus row that already
    // feeds its target passes its new value on.
    void AddModifer(const Modifer& m);
    // Detaches every modifier attached by `source`.
    void RemoveModifer(const void* source);
    // RemoveModifer that, like AddModifer, marks the value stale and tells the pixel economy.
    void DetachModifer(const void* source);
    // Marks value and cost stale (after a restore).
    void SetToDirty() {
        isDirty = true;
        isCostDirty = true;
    }
    bool IsDirty() const { return isDirty; }
    bool IsCostDirty() const { return isCostDirty; }

    // The row a bonus ability feeds (ATK, ValuePerPixel, RainingFrequency), or none.
    static std::optional<AbilityType> BonusTarget(AbilityType bonus);

    // Columns. Writing one that the value or cost depends on marks them stale.
    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) {
        level = v;
        SetToDirty();
    }
    const std::string& Basevalue() const { return basevalue; }
    void SetBasevalue(std::string v) {
        basevalue = std::move(v);
        isDirty = true;
    }
    int32_t Cost() const { return cost; }
    void SetCost(int32_t v) {
        cost = v;
        isCostDirty = true;
    }
    int32_t Costinterval() const { return costinterval; }
    void SetCostinterval(int32_t v) {
        costinterval = v;
        isCostDirty = true;
    }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    int32_t Costchangeinterval() const { return costchangeinterval; }
    void SetCostchangeinterval(int32_t v) {
        costchangeinterval = v;
        SetToDirty();
    }
    int32_t Interval() const { return interval; }
    void SetInterval(int32_t v) {
        interval = v;
        isDirty = true;
    }
    int32_t Maxlevel() const { return maxlevel; }
    void SetMaxlevel(int32_t v) { maxlevel = v; }
    AbilityType ABILITYTYPE() const { return abilitytype; }
    void SetABILITYTYPE(AbilityType v) {
        abilitytype = v;
        isDirty = true;
    }
    ResourceType RESOURCETYPE() const { return resourcetype; }
    void SetRESOURCETYPE(ResourceType v) { resourcetype = v; }
    ModType MODTYPE() const { return modtype; }
    void SetMODTYPE(ModType v) {
        modtype = v;
        isCostDirty = true;
    }
    const std::string& Suffix() const { return suffix; }
    void SetSuffix(std::string v) { suffix = std::move(v); }
    bool Forgrowth() const { return forgrowth; }
    void SetForgrowth(bool v) { forgrowth = v; }

    // Bonus rows reach their target through the sheet at kSheetPath of this registry.
    void BindContent(engine::Content* registry) { content = registry; }

private:
    BigInteger StartingValue() const;
    void NotifyEconomy() const;
    void RefeedTarget();

    int32_t id = 0;
    int32_t level = 0;
    std::string basevalue = "0";
    int32_t cost = 0;
    int32_t costinterval = 0;
    std::string name;
    std::string expl;
    int32_t costchangeinterval = 1;
    int32_t interval = 0;
    int32_t maxlevel = 0;
    AbilityType abilitytype = AbilityType::ATK;
    ResourceType resourcetype = ResourceType::pixel;
    ModType modtype = ModType::add;
    std::string suffix;
    bool forgrowth = false;

    Modifer mod;
    bool isDirty = true;
    BigInteger keptValue;
    bool isCostDirty = true;
    BigInteger keptCost;
    std::vector<Modifer> modifiers;
    engine::Content* content = nullptr;
};

class AbilitySheet : public DataSheet<AbilitySheetData> {
public:
    // The first row of that type, or null.
    AbilitySheetData* FindWithType(AbilityType type) const;
};

}  // namespace pixling
