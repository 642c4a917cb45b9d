#pragma once
// Shared set-up of the numbers tests: the fixture folder, sheets built in code and registered
// at their content paths, and a stand-in for the pixel economy that counts the calls it gets.

#include <filesystem>
#include <memory>
#include <string>

#include "numbers/number_sheets.h"
#include "numbers/particle_controller_slot.h"
#include "platform/core/content.h"

namespace pixling::testing {

inline std::filesystem::path FixtureDir() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

class EconomySpy : public ParticleControllerSlot {
public:
    EconomySpy() { instance = this; }
    ~EconomySpy() override { instance = nullptr; }
    void ConnectionUpdate() override { ++connectionUpdates; }
    void ValueUpdateParticles() override { ++valueUpdates; }

    int connectionUpdates = 0;
    int valueUpdates = 0;
};

inline AbilitySheetData Ability(AbilityType type, std::string base, int32_t interval = 0,
                                int32_t costchangeinterval = 1) {
    AbilitySheetData row;
    row.SetABILITYTYPE(type);
    row.SetBasevalue(std::move(base));
    row.SetInterval(interval);
    row.SetCostchangeinterval(costchangeinterval);
    return row;
}

inline SkillSheetData Skill(AbilityType type, int32_t base, int32_t interval) {
    SkillSheetData row;
    row.SetABILITYTYPE(type);
    row.SetBasevalue(base);
    row.SetInterval(interval);
    row.SetCostchangeinterval(1);
    return row;
}

inline RelicSheetData Relic(AbilityType target, ModType type, float base, float interval) {
    RelicSheetData row;
    row.SetABILITYTYPE(target);
    row.SetMODTYPE(type);
    row.SetBasevalue(base);
    row.SetInterval(interval);
    return row;
}

// The three sheets of the numbers, empty, reachable by their content paths.
struct NumberSheets {
    engine::Content content{"/nonexistent"};
    std::shared_ptr<AbilitySheet> abilities = std::make_shared<AbilitySheet>();
    std::shared_ptr<SkillSheet> skills = std::make_shared<SkillSheet>();
    std::shared_ptr<RelicSheet> relics = std::make_shared<RelicSheet>();

    NumberSheets() {
        content.Put<AbilitySheet>(AbilitySheetData::kSheetPath, abilities);
        content.Put<SkillSheet>(SkillSheetData::kSheetPath, skills);
        content.Put<RelicSheet>("ScriptableObject/RelicSheet", relics);
        abilities->BindContent(&content);
        skills->BindContent(&content);
        relics->BindContent(&content);
    }
};

}  // namespace pixling::testing
