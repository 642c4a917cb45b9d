/*
 * Computes an ability row's value and upgrade cost from its level and checks rows against a
 * schema. Both results are kept until a dirty mark asks for a new calculation. An upgrade raises
 * the level, marks both stale and, on a bonus row, turns the new value into a multiplier attached
 * to the target row. Attaching it marks the target stale and may notify the pixel economy, which
 * is told only after the marks are set.
 */
#include "numbers/ability_sheet.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "numbers/errors.h"
#include "numbers/particle_controller_slot.h"
#include "numbers/row_schema.h"
#include "numbers/sheet_by_path.h"

namespace pixling {
namespace {

// An add modifier's amount as a whole number, halves to even.
BigInteger RoundedAmount(float value) {
    double rounded = RoundHalfEven(value);
    // The bound lies just under the int64_t maximum of about 9.22e18, so the cast below stays
    // defined; NaN and infinity are refused too.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.0e18) {
        throw OverflowError("modifier value out of range");
    }
    return BigInteger(static_cast<int64_t>(rounded));
}

int32_t LevelSteps(int32_t level, int32_t perStep) {
    // The schema demands at least 1, but SetCostchangeinterval takes 0 as well, and an integer
    // division by zero is undefined in C++.
    if (perStep == 0) throw DivideByZeroError();
    return level / perStep;
}

bool FitsInt32(const std::string& text) {
    // Non-decimal text is turned away first because only the overflow is caught below.
    if (!IsDecimalText(text)) return false;
    try {
        BigInteger::ToInt32(BigInteger(text));
        return true;
    } catch (const OverflowError&) {
        return false;
    }
}

std::string TypeName(AbilityType type) {
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace

const RowSchema<AbilitySheetData>& AbilitySheetData::Schema() {
    using R = AbilitySheetData;
    static const RowSchema<R> schema = [] {
        RowSchema<R> s{
            Column("id", &R::id).Between(0, limits::kCount),
            Column("level", &R::level).Between(0, limits::kLevel).Progress(),
            Column("basevalue", &R::basevalue)
                .DecimalText()
                .Where([](const std::string& v) { return !v.starts_with('-'); },
                       "must not be negative")
                .MaxDigits(limits::kDigits),
            Column("cost", &R::cost).Between(0, limits::kAmount),
            Column("costinterval", &R::costinterval).Between(0, limits::kCount),
            Column("name", &R::name).MaxLength(limits::kNameBytes),
            Column("expl", &R::expl).MaxLength(limits::kNameBytes),
            Column("costchangeinterval", &R::costchangeinterval).Between(1, limits::kLevel),
            Column("interval", &R::interval).Between(0, limits::kAmount),
            Column("maxlevel", &R::maxlevel).Between(0, limits::kLevel),
            Column("abilitytype", &R::abilitytype)
                .Where(IsAbility, "must name an ability (0 to 13)"),
            Column("resourcetype", &R::resourcetype),
            Column("modtype", &R::modtype),
            Column("suffix", &R::suffix).MaxLength(limits::kNameBytes),
            Column("forgrowth", &R::forgrowth),
        };
        // StartingValue reads this type's basevalue through ToInt32, so a larger number would
        // throw at the first Value() call.
        s.AddRowRule([](const R& row) -> std::optional<SheetProblem> {
            if (row.abilitytype != AbilityType::ValuePerPixel || FitsInt32(row.basevalue))
                return {};
            return SheetProblem{
                -1, "basevalue",
                "must be a 32-bit integer for ValuePerPixel, got \"" + row.basevalue + "\""};
        });
        // A bonus row without the row it feeds fails on its first upgrade; catch it at load.
        s.AddSheetRule([](const std::vector<const R*>& rows) {
            std::vector<SheetProblem> problems;
            for (size_t i = 0; i < rows.size(); ++i) {
                auto target = BonusTarget(rows[i]->abilitytype);
                if (!target) continue;
                bool present = false;
                for (const R* other : rows) present = present || other->abilitytype == *target;
                if (!present) {
                    problems.push_back({static_cast<int>(i), "abilitytype",
                                        "bonus " + TypeName(rows[i]->abilitytype) +
                                            " needs a row of ability " + TypeName(*target)});
                }
            }
            return problems;
        });
        // The columns are bound to the fields and not to the setters, so the caches must be marked
        // stale here.
        s.OnRestore([](R& row) { row.SetToDirty(); });
        return s;
    }();
    return schema;
}

// No target is itself a bonus, so passing a change on ends after one row.
std::optional<AbilityType> AbilitySheetData::BonusTarget(AbilityType bonus) {
    switch (bonus) {
        case AbilityType::BonusATK:
            return AbilityType::ATK;
        case AbilityType::BonusPerPixel:
            return AbilityType::ValuePerPixel;
        case AbilityType::BonusDrop:
            return AbilityType::RainingFrequency;
        default:
            return std::nullopt;
    }
}

BigInteger AbilitySheetData::StartingValue() const {
    switch (abilitytype) {
        case AbilityType::ATK:
            // Level 0 gives basevalue itself; with basevalue 5, level 2 gives 5 + 10 * 9 - 10 =
            // 85.
            return BigInteger(basevalue) + BigInteger(10) * BigInteger(3).Pow(level) - 10;
        case AbilityType::ValuePerPixel: {
            int64_t base = BigInteger::ToInt32(BigInteger(basevalue));
            int32_t c = costchangeinterval;
            int32_t steps = LevelSteps(level, c);
            // The gain per level doubles after every c levels, without a jump at the border. With
            // base 1 and c 10, level 9 gives 10, level 10 gives 11, and level 25 gives 1 - 10 + 4
            // * 15 = 51.
            return BigInteger(base - c) +
                   BigInteger(2).Pow(steps) * BigInteger(int64_t{c} + level % c);
        }
        default:
            return BigInteger(basevalue) + BigInteger(level) * BigInteger(interval);
    }
}

const BigInteger& AbilitySheetData::Value() {
    if (!isDirty) return keptValue;
    BigInteger value = StartingValue();
    float factor = 1;
    // Two passes make the result independent of attachment order: every add counts before the
    // factor. A start of 100 with add 10 and mult 1.5 gives 165.
    for (const Modifer& m : modifiers) {
        if (m.modType == ModType::add) value += RoundedAmount(m.value);
    }
    for (const Modifer& m : modifiers) {
        if (m.modType == ModType::mult) factor *= m.value;
    }
    // The factor applies at 1 % resolution.
    float percent = 100.0f * factor;
    // A factor of 1.004 rounds to 100 percent and changes nothing. MultPercent rounds up only from
    // a remainder of 60: 3 * 155 = 465 gives 5, but 3 * 150 = 450 gives 4.
    keptValue = BigInteger::MultPercent(value * RoundedAmount(percent));
    isDirty = false;
    return keptValue;
}

const BigInteger& AbilitySheetData::CostCalculated() {
    if (!isCostDirty) return keptCost;
    int32_t steps = LevelSteps(level, costchangeinterval);
    // With cost 100, costinterval 2 and two steps, mult gives 100 * 4 = 400 and add gives 104.
    if (modtype == ModType::mult) {
        keptCost = BigInteger(cost) * BigInteger(costinterval).Pow(steps);
    } else {
        keptCost = BigInteger(cost) + BigInteger(steps) * BigInteger(costinterval);
    }
    isCostDirty = false;
    return keptCost;
}

void AbilitySheetData::SetModifiers(std::vector<Modifer> list) {
    modifiers = std::move(list);
    isDirty = true;
}

// BonusPerPixel needs no case here, as its ValuePerPixel target notifies when the modifier is
// attached.
void AbilitySheetData::NotifyEconomy() const {
    ParticleControllerSlot* economy = ParticleControllerSlot::instance;
    if (!economy) return;
    switch (abilitytype) {
        case AbilityType::BonusDrop:
        case AbilityType::RainingFrequency:
        case AbilityType::FairDeal:
        case AbilityType::DiscountRate:
            economy->ConnectionUpdate();
            break;
        case AbilityType::ValuePerPixel:
            economy->ValueUpdateParticles();
            break;
        default:
            break;
    }
}

void AbilitySheetData::Upgrade() {
    ++level;
    // Before the bonus is passed on, which can fail: the cost must follow the new level anyway.
    isCostDirty = true;
    ResetMod();
    NotifyEconomy();
}

void AbilitySheetData::ResetMod() {
    isDirty = true;
    std::optional<AbilityType> target = BonusTarget(abilitytype);
    if (!target) return;
    int32_t percent = BigInteger::ToInt32(Value());
    // A value of 25 becomes the factor 1.25. The row's own address serves as the source, the key
    // for replacing the modifier later and the sign that this row feeds a target.
    mod = Modifer(static_cast<float>(percent) / 100.0f + 1.0f, ModType::mult, this);
    AbilitySheetData* row = SheetByPath<AbilitySheet>(content, kSheetPath).FindWithType(*target);
    if (!row) {
        throw std::logic_error("the ability sheet has no row of ability " + TypeName(*target) +
                               " for its bonus " + TypeName(abilitytype));
    }
    // Removing first keeps repeated upgrades from stacking multipliers. The removal sets no dirty
    // mark; AddModifer does that.
    row->RemoveModifer(this);
    row->AddModifer(mod);
}

// A bonus row that already feeds its target passes a change of its own value on at once;
// otherwise a relic on a bonus would only count after the bonus's next upgrade.
void AbilitySheetData::RefeedTarget() {
    if (mod.source == this) ResetMod();
}

void AbilitySheetData::AddModifer(const Modifer& m) {
    modifiers.push_back(m);
    isDirty = true;
    NotifyEconomy();
    RefeedTarget();
}

void AbilitySheetData::RemoveModifer(const void* source) {
    // Going backwards, an erase shifts only entries already visited; the test before the decrement
    // also ends the loop on an empty list.
    for (size_t i = modifiers.size(); i-- > 0;) {
        if (modifiers[i].source == source) modifiers.erase(modifiers.begin() + i);
    }
}

void AbilitySheetData::DetachModifer(const void* source) {
    RemoveModifer(source);
    isDirty = true;
    NotifyEconomy();
    RefeedTarget();
}

AbilitySheetData* AbilitySheet::FindWithType(AbilityType type) const {
    for (const auto& row : dataArray) {
        if (row->ABILITYTYPE() == type) return row.get();
    }
    return nullptr;
}

}  // namespace pixling
