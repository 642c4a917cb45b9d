#pragma once
// Achievements, one row per achievement counter in counter order. The goal of the current
// level is goal + goalgap x (level - 1); at level max the achievement is complete. Claims raise
// the level, which the save store keeps.

#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class AchieveSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/AchieveSheet";
    // Achievement counters of the game, each with its row: kills, hits, grade ups, identified
    // relics, skills used, shooting-speed and fair-deal upgrades, field-object levels.
    static constexpr size_t kCounters = 8;

    static const RowSchema<AchieveSheetData>& Schema();

    int32_t GoalCalculated() const { return goal + goalgap * (level - 1); }
    void LevelUp() { ++level; }
    bool IsComplete() const { return level >= max; }

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Expl() const { return expl; }
    void SetExpl(std::string v) { expl = std::move(v); }
    int32_t Goal() const { return goal; }
    void SetGoal(int32_t v) { goal = v; }
    int32_t Goalgap() const { return goalgap; }
    void SetGoalgap(int32_t v) { goalgap = v; }
    int32_t Reward() const { return reward; }
    void SetReward(int32_t v) { reward = v; }
    int32_t Max() const { return max; }
    void SetMax(int32_t v) { max = v; }

private:
    int32_t id = 0;
    int32_t level = 1;
    std::string name;
    std::string expl;
    int32_t goal = 0;
    int32_t goalgap = 0;
    int32_t reward = 0;
    int32_t max = 0;
};

class AchieveSheet : public DataSheet<AchieveSheetData> {};

}  // namespace pixling
