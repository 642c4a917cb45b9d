#pragma once
// Relics: collectable, levelled items that each put one modifier on an ability or a skill.
// Relics aimed at field objects ("pets", targets above 200) attach nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "numbers/data_sheet.h"
#include "numbers/modifier.h"
#include "numbers/row_schema_fwd.h"

namespace engine {
class Content;
}

namespace pixling {

class RelicSheetData {
public:
    static const RowSchema<RelicSheetData>& Schema();

    // The relic's modifier for its current level (made on first read, and again after a column
    // it depends on is written).
    const Modifer& Mod();
    // Replaces the modifier with one for the current level: basevalue + interval x (level - 1).
    void InitMod();
    // Re-attaches the modifier to the target ability or skill, replacing this relic's earlier one.
    // A relic at level 0 is not owned: it takes its modifier off and attaches none, so a relic
    // merged away stops counting at once, as it would after the next start.
    void ResetModifiers();
    // Level + 1 and re-attach (callers check maxlevel).
    void LevelUp();
    // Level 0: the relic's modifier leaves its target.
    void BackToStart();

    bool TargetsSkill() const;
    bool TargetsPet() const;

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) {
        level = v;
        mod.reset();
    }
    float Basevalue() const { return basevalue; }
    void SetBasevalue(float v) {
        basevalue = v;
        mod.reset();
    }
    float Interval() const { return interval; }
    void SetInterval(float v) {
        interval = v;
        mod.reset();
    }
    int32_t Rank() const { return rank; }
    void SetRank(int32_t v) { rank = v; }
    ModType MODTYPE() const { return modtype; }
    void SetMODTYPE(ModType v) {
        modtype = v;
        mod.reset();
    }
    int32_t Maxlevel() const { return maxlevel; }
    void SetMaxlevel(int32_t v) { maxlevel = v; }
    AbilityType ABILITYTYPE() const { return abilitytype; }
    void SetABILITYTYPE(AbilityType v) { abilitytype = v; }

    // Targets are reached through the ability and skill sheets of this registry.
    void BindContent(engine::Content* registry) { content = registry; }

private:
    int32_t id = 0;
    std::string name;
    std::string expl;
    int32_t level = 0;
    float basevalue = 0;
    float interval = 0;
    int32_t rank = 0;
    ModType modtype = ModType::add;
    int32_t maxlevel = 0;
    AbilityType abilitytype = AbilityType::ATK;

    std::optional<Modifer> mod;
    engine::Content* content = nullptr;
};

class RelicSheet : public DataSheet<RelicSheetData> {};

}  // namespace pixling
