#include "progression/achieve_sheet.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "numbers/row_schema.h"

namespace pixling {

const RowSchema<AchieveSheetData>& AchieveSheetData::Schema() {
    using R = AchieveSheetData;
    static const RowSchema<R> schema = [] {
        RowSchema<R> s{
            Column("id", &R::id).Between(0, limits::kCount),
            Column("level", &R::level).Between(1, limits::kLevel).Progress(),
            Column("name", &R::name).MaxLength(limits::kNameBytes),
            Column("expl", &R::expl).MaxLength(limits::kNameBytes),
            // Counters of play (enemies broken, skills used) reach these only within reason.
            Column("goal", &R::goal).Between(1, limits::kGoal),
            Column("goalgap", &R::goalgap).Between(0, limits::kGoal),
            Column("reward", &R::reward).Between(0, limits::kAmount),
            Column("max", &R::max).Between(1, limits::kLevel),
        };
        // The goal of the last level has to fit the 32-bit counters it is compared with.
        s.AddRowRule([](const R& row) -> std::optional<SheetProblem> {
            int64_t last = int64_t{row.goal} + int64_t{row.goalgap} * (int64_t{row.max} - 1);
            if (last <= std::numeric_limits<int32_t>::max()) return std::nullopt;
            return SheetProblem{-1, "goalgap",
                                "makes the goal of level max (" + std::to_string(last) +
                                    ") too big for a 32-bit counter"};
        });
        return s;
    }();
    return schema;
}

}  // namespace pixling
