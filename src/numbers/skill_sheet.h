#pragma once
// Skills: timed powers started from a button. A row holds the level, the cost rule, how long
// the effect lasts (lengthened by relic modifiers) and the run state against the shared clock.

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "numbers/data_sheet.h"
#include "numbers/modifier.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class SkillSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/SkillSheet";
    // The row of the advertisement button, which a reset starts instead of clearing.
    static constexpr size_t kAdvertisementRow = 4;

    static const RowSchema<SkillSheetData>& Schema();

    // Seconds the effect lasts (cached).
    int32_t LastingTime();
    // Cost of the next upgrade; computed on every read.
    BigInteger CostCalculated() const;

    void Upgrade();
    void SetToDirty() { isDirty = true; }
    bool IsDirty() const { return isDirty; }
    void AddModifer(const Modifer& m);
    // Detaches every modifier attached by `source`. The next AddModifer marks the row stale.
    void RemoveModifer(const void* source);
    std::vector<Modifer>& Modifiers() { return modifiers; }
    void SetModifiers(std::vector<Modifer> list);

    // Run state on the shared clock (whole seconds).
    void Start(int32_t now);
    // The effect runs while the clock is at most lastended; the first second past it switches
    // the skill off. Returns Ison.
    bool UpdateRun(int32_t now);
    // Startable again once the clock is past lastended + cooltime.
    bool IsReady(int32_t now) const;
    int32_t RemainingCooldown(int32_t now) const;
    // Clears the run state (the advertisement reward's reset of the other skills).
    void ClearRun();

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) {
        level = v;
        isDirty = true;
    }
    int32_t Basevalue() const { return basevalue; }
    void SetBasevalue(int32_t v) {
        basevalue = v;
        isDirty = true;
    }
    int32_t Interval() const { return interval; }
    void SetInterval(int32_t v) {
        interval = v;
        isDirty = true;
    }
    int32_t Cost() const { return cost; }
    void SetCost(int32_t v) { cost = v; }
    int32_t Costinterval() const { return costinterval; }
    void SetCostinterval(int32_t v) { costinterval = v; }
    int32_t Costchangeinterval() const { return costchangeinterval; }
    void SetCostchangeinterval(int32_t v) { costchangeinterval = v; }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    int32_t Cooltime() const { return cooltime; }
    void SetCooltime(int32_t v) { cooltime = v; }
    int32_t Maxlevel() const { return maxlevel; }
    void SetMaxlevel(int32_t v) { maxlevel = v; }
    bool Ison() const { return ison; }
    void SetIson(bool v) { ison = v; }
    int32_t Lastused() const { return lastused; }
    void SetLastused(int32_t v) { lastused = v; }
    AbilityType ABILITYTYPE() const { return abilitytype; }
    void SetABILITYTYPE(AbilityType v) { abilitytype = v; }
    int32_t Lastended() const { return lastended; }
    void SetLastended(int32_t v) { lastended = v; }

private:
    int32_t id = 0;
    int32_t level = 0;
    int32_t basevalue = 0;
    int32_t interval = 0;
    int32_t cost = 0;
    int32_t costinterval = 0;
    int32_t costchangeinterval = 1;
    std::string name;
    std::string expl;
    int32_t cooltime = 0;
    int32_t maxlevel = 0;
    bool ison = false;
    int32_t lastused = 0;
    AbilityType abilitytype = AbilityType::BlackHole;
    int32_t lastended = 0;

    bool isDirty = true;
    int32_t keptTime = 0;
    std::vector<Modifer> modifiers;
};

class SkillSheet : public DataSheet<SkillSheetData> {
public:
    // The first row of that skill; logs "no such skill" and yields null when there is none.
    SkillSheetData* FindWithType(AbilityType type) const;
    // The advertisement reward: every skill's run state is cleared and the advertisement row
    // is started instead.
    void ResetForAdvertisement(int32_t now);
};

}  // namespace pixling
