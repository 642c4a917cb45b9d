#pragma once
// Bosses, one row per boss in fighting order: the wave of the fight, the time limit, the HP
// multiplier on that wave's HP and the reward for beating it.

#include <cstdint>

#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

// Stored in the sheet by these values.
enum class BossReward : int32_t { relic = 0, pet = 1, crystal = 2 };

constexpr bool IsKnownValue(BossReward r) {
    auto v = static_cast<int32_t>(r);
    return v >= 0 && v <= 2;
}

class BossSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/BossSheet";

    static const RowSchema<BossSheetData>& Schema();

    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    // Time limit in seconds.
    int32_t Time() const { return time; }
    void SetTime(int32_t v) { time = v; }
    // Boss HP = the HP of wave row Wave() x Hp().
    int32_t Hp() const { return hp; }
    void SetHp(int32_t v) { hp = v; }
    int32_t Wave() const { return wave; }
    void SetWave(int32_t v) { wave = v; }
    BossReward BOSSREWARD() const { return bossreward; }
    void SetBOSSREWARD(BossReward v) { bossreward = v; }
    // For a pet reward the field-object index, for crystals their number.
    int32_t Rewardid() const { return rewardid; }
    void SetRewardid(int32_t v) { rewardid = v; }

private:
    int32_t level = 0;
    int32_t time = 0;
    int32_t hp = 0;
    int32_t wave = 0;
    BossReward bossreward = BossReward::relic;
    int32_t rewardid = 0;
};

class BossSheet : public DataSheet<BossSheetData> {
public:
    // Whether some boss fights at this wave index.
    bool IsBossWave(int32_t wave) const;
};

}  // namespace pixling
