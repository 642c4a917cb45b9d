/*
 * Checks skill rows and works out each skill's duration, upgrade cost and run state on a clock
 * that callers pass in as whole seconds. Level, base value, interval and modifiers feed
 * LastingTime, which caches its result behind isDirty. Start turns that duration into lastended,
 * and the run and cooldown queries compare the clock with this stored end, so a later upgrade does
 * not move the end of a running skill.
 */
#include "numbers/skill_sheet.h"

#include <cmath>
#include <limits>
#include <utility>

#include "numbers/errors.h"
#include "numbers/row_schema.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

// The skills the game looks up by type; a sheet without one of them is broken content.
constexpr AbilityType kRequiredSkills[] = {AbilityType::BlackHole, AbilityType::TwiceValue,
                                           AbilityType::PixelFall, AbilityType::FullPower};

// Truncates toward zero. The range test must come before the cast, because converting NaN or an
// out-of-range double to an integer is undefined behaviour.
int32_t ToSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds > std::numeric_limits<int32_t>::max() ||
        seconds < std::numeric_limits<int32_t>::min()) {
        throw OverflowError("skill duration out of range");
    }
    return static_cast<int32_t>(seconds);
}

}  // namespace

const RowSchema<SkillSheetData>& SkillSheetData::Schema() {
    using R = SkillSheetData;
    static const RowSchema<R> schema = [] {
        RowSchema<R> s{
            Column("id", &R::id).Between(0, limits::kCount),
            Column("level", &R::level).Between(0, limits::kLevel).Progress(),
            Column("basevalue", &R::basevalue).Between(0, limits::kAmount),
            Column("interval", &R::interval).Between(0, limits::kAmount),
            Column("cost", &R::cost).Between(0, limits::kAmount),
            Column("costinterval", &R::costinterval).Between(0, limits::kCount),
            Column("costchangeinterval", &R::costchangeinterval).Between(1, limits::kLevel),
            Column("name", &R::name).MaxLength(limits::kNameBytes),
            Column("expl", &R::expl).MaxLength(limits::kNameBytes),
            // A skill with no cooldown is always ready: it would never end.
            Column("cooltime", &R::cooltime).Between(1, limits::kSeconds),
            Column("maxlevel", &R::maxlevel).Between(0, limits::kLevel),
            Column("ison", &R::ison).Progress(),
            Column("lastused", &R::lastused).Progress(),
            Column("abilitytype", &R::abilitytype).Where(IsSkill, "must name a skill (101 to 105)"),
            Column("lastended", &R::lastended).Progress(),
        };
        // ParseSheet runs sheet rules only when every row was read without a problem. The -1 marks
        // a problem that belongs to the sheet and not to one row.
        s.AddSheetRule([](const std::vector<const R*>& rows) {
            std::vector<SheetProblem> problems;
            for (AbilityType skill : kRequiredSkills) {
                bool present = false;
                for (const R* row : rows) present = present || row->abilitytype == skill;
                if (!present) {
                    problems.push_back(
                        {-1, "abilitytype",
                         "no row of skill " + std::to_string(static_cast<int32_t>(skill))});
                }
            }
            return problems;
        });
        // Columns are bound to the fields themselves, past the setters that set isDirty, so a
        // restored level would otherwise leave the old keptTime in use.
        s.OnRestore([](R& row) { row.SetToDirty(); });
        return s;
    }();
    return schema;
}

// Multipliers apply to the whole sum, wherever they stand in the list. Base 10, interval 2 and
// level 3 give 16; an add of 2.9 makes 18 and a mult of 1.5 makes 27. If a conversion throws, the
// row stays dirty and the next call computes again.
int32_t SkillSheetData::LastingTime() {
    if (!isDirty) return keptTime;
    int64_t seconds = int64_t{basevalue} + int64_t{level} * interval;
    float factor = 1;
    for (const Modifer& m : modifiers) {
        // Unlike abilities, a skill's added seconds are truncated (2.9 adds 2).
        if (m.modType == ModType::add) seconds += ToSeconds(std::trunc(m.value));
    }
    for (const Modifer& m : modifiers) {
        if (m.modType == ModType::mult) factor *= m.value;
    }
    float lasting = factor * static_cast<float>(seconds);
    keptTime = ToSeconds(RoundHalfEven(lasting));
    isDirty = false;
    return keptTime;
}

// The price is multiplied by costinterval once at the start and once more per full
// costchangeinterval levels. Cost 100, costinterval 2, costchangeinterval 10 and level 25 give 2
// steps, so 100 * 2^3 = 800.
BigInteger SkillSheetData::CostCalculated() const {
    if (costchangeinterval == 0) throw DivideByZeroError();
    int32_t steps = level / costchangeinterval;
    return BigInteger(cost) * BigInteger(costinterval).Pow(BigInteger(steps) + 1);
}

void SkillSheetData::Upgrade() {
    ++level;
    isDirty = true;
}

// Nothing is merged: a source that attaches twice counts twice.
void SkillSheetData::AddModifer(const Modifer& m) {
    modifiers.push_back(m);
    isDirty = true;
}

void SkillSheetData::RemoveModifer(const void* source) {
    // Going from back to front keeps the indices still to be visited valid after an erase.
    for (size_t i = modifiers.size(); i-- > 0;) {
        if (modifiers[i].source == source) modifiers.erase(modifiers.begin() + i);
    }
}

void SkillSheetData::SetModifiers(std::vector<Modifer> list) {
    modifiers = std::move(list);
    isDirty = true;
}

// With the clock at 100 and a duration of 27, lastended becomes 127: UpdateRun still returns true
// at 127 and false from 128.
void SkillSheetData::Start(int32_t now) {
    // Worked out before anything changes: an end past the clock's range starts nothing.
    int64_t ends = int64_t{now} + LastingTime();
    if (!std::in_range<int32_t>(ends)) throw OverflowError("skill end beyond the clock's range");
    ison = true;
    lastused = now;
    lastended = static_cast<int32_t>(ends);
}

bool SkillSheetData::UpdateRun(int32_t now) {
    if (ison && now > lastended) ison = false;
    return ison;
}

// Looks only at lastended, not at ison. An end of 127 with a cooltime of 60 makes the skill ready
// from 188. The 64-bit sum cannot overflow.
bool SkillSheetData::IsReady(int32_t now) const {
    return int64_t{now} > int64_t{lastended} + cooltime;
}

int32_t SkillSheetData::RemainingCooldown(int32_t now) const {
    int64_t left = int64_t{cooltime} + lastended - now;
    return left > 0 ? static_cast<int32_t>(left) : 0;
}

// With lastended back at 0, IsReady holds as soon as the clock is past cooltime.
void SkillSheetData::ClearRun() {
    ison = false;
    lastused = 0;
    lastended = 0;
}

// The sheet keeps ownership of the returned row.
SkillSheetData* SkillSheet::FindWithType(AbilityType type) const {
    for (const auto& row : dataArray) {
        if (row->ABILITYTYPE() == type) return row.get();
    }
    engine::Log::Debug("no such skill");
    return nullptr;
}

// The advertisement row is picked by its position, not its skill type, so the order of rows in the
// sheet matters.
void SkillSheet::ResetForAdvertisement(int32_t now) {
    for (size_t i = 0; i < dataArray.size(); ++i) {
        if (i == SkillSheetData::kAdvertisementRow) {
            dataArray[i]->Start(now);
        } else {
            dataArray[i]->ClearRun();
        }
    }
}

}  // namespace pixling
