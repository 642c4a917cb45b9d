#include "battle/boss_sheet.h"

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<BossSheetData>& BossSheetData::Schema() {
    using R = BossSheetData;
    static const RowSchema<R> schema = [] {
        RowSchema<R> s{
            Column("level", &R::level).Between(0, limits::kLevel),
            // The time bar is drawn as timer / time.
            Column("time", &R::time).Between(1, limits::kSeconds),
            Column("hp", &R::hp).Between(1, limits::kAmount),
            Column("wave", &R::wave).Between(0, limits::kLevel),
            Column("bossreward", &R::bossreward),
            Column("rewardid", &R::rewardid).Between(0, limits::kAmount),
        };
        // The boss fought is the row of the boss counter, which rises by one per boss beaten,
        // while the waves are met in order: the rows must name rising waves.
        s.AddSheetRule([](const std::vector<const R*>& rows) {
            std::vector<SheetProblem> problems;
            for (size_t i = 1; i < rows.size(); ++i) {
                if (rows[i]->wave > rows[i - 1]->wave) continue;
                problems.push_back({static_cast<int>(i), "wave",
                                    "must be above the wave of the boss before (" +
                                        std::to_string(rows[i - 1]->wave) + "), got " +
                                        std::to_string(rows[i]->wave)});
            }
            return problems;
        });
        return s;
    }();
    return schema;
}

bool BossSheet::IsBossWave(int32_t wave) const {
    for (const auto& row : dataArray) {
        if (row->Wave() == wave) return true;
    }
    return false;
}

}  // namespace pixling
