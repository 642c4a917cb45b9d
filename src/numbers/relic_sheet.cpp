/*
 * Turns a relic's level into one modifier on the ability or skill it targets. InitMod computes the
 * modifier, and ResetModifiers swaps it on the target, found by type through the bound content
 * registry; LevelUp and BackToStart set the level and then go through ResetModifiers. The row's
 * own address marks the modifier as its source, so the row must not move while it is attached.
 */
#include "numbers/relic_sheet.h"

#include <stdexcept>

#include "numbers/ability_sheet.h"
#include "numbers/particle_controller_slot.h"
#include "numbers/row_schema.h"
#include "numbers/sheet_by_path.h"
#include "numbers/skill_sheet.h"
#include "platform/core/log.h"

namespace pixling {
namespace {

constexpr int32_t kLastSkill = 200;  // targets above name field objects

int32_t Raw(AbilityType type) {
    return static_cast<int32_t>(type);
}

// Pet targets have no enumerator, so IsKnownValue alone would refuse them.
bool IsTarget(AbilityType type) {
    return IsKnownValue(type) || Raw(type) > kLastSkill;
}

// Relics on these abilities change the rain rate or the evolution requirement.
bool ChangesConnection(AbilityType type) {
    return type == AbilityType::BonusDrop || type == AbilityType::RainingFrequency ||
           type == AbilityType::FairDeal || type == AbilityType::DiscountRate;
}

}  // namespace

const RowSchema<RelicSheetData>& RelicSheetData::Schema() {
    using R = RelicSheetData;
    static const RowSchema<R> schema = [] {
        // AnyValue() must stand before the two Where calls, since it drops the rules so far: here
        // the known-value rule that Column adds by itself. Pet targets then end at 200 + 1000 =
        // 1200.
        RowSchema<R> s{
            Column("id", &R::id).Between(0, limits::kCount),
            Column("name", &R::name).MaxLength(limits::kNameBytes),
            Column("expl", &R::expl).MaxLength(limits::kNameBytes),
            Column("level", &R::level).Between(0, limits::kLevel).Progress(),
            Column("basevalue", &R::basevalue).Between(-1000.0f, 1000.0f),
            Column("interval", &R::interval).Between(-1000.0f, 1000.0f),
            Column("rank", &R::rank).Between(0, 3),
            Column("modtype", &R::modtype),
            Column("maxlevel", &R::maxlevel).Between(0, limits::kLevel),
            Column("abilitytype", &R::abilitytype)
                .AnyValue()
                .Where(IsTarget,
                       "must name an ability (0 to 13), a skill (101 to 105) or a pet (above 200)")
                .Where([](AbilityType type) { return Raw(type) <= kLastSkill + limits::kCount; },
                       "must name a pet of at most " + std::to_string(limits::kCount) +
                           " field objects"),
        };
        // A restore writes level straight into the member, past SetLevel, so the cached modifier
        // has to be dropped here.
        s.OnRestore([](R& row) { row.mod.reset(); });
        return s;
    }();
    return schema;
}

bool RelicSheetData::TargetsSkill() const {
    return Raw(abilitytype) > 100 && Raw(abilitytype) <= kLastSkill;
}

bool RelicSheetData::TargetsPet() const {
    return Raw(abilitytype) > kLastSkill;
}

const Modifer& RelicSheetData::Mod() {
    if (!mod) InitMod();
    return *mod;
}

void RelicSheetData::InitMod() {
    // With basevalue 5 and interval 2, level 1 gives 5 and level 3 gives 5 + 2 x 2 = 9. Level 0
    // would give 3, which ResetModifiers never attaches.
    float value = basevalue + interval * static_cast<float>(level - 1);
    mod = Modifer(value, modtype, this);
}

void RelicSheetData::ResetModifiers() {
    // Computed afresh rather than through Mod(), because LevelUp and BackToStart change level
    // without clearing the cached modifier.
    InitMod();
    if (TargetsPet()) {
        engine::Log::Debug("pet");
        return;
    }
    if (TargetsSkill()) {
        SkillSheetData* skill =
            SheetByPath<SkillSheet>(content, SkillSheetData::kSheetPath).FindWithType(abilitytype);
        if (!skill)
            throw std::logic_error("relic " + std::to_string(id) + " targets a missing skill");
        // Taken off by source before the new one is added, so levels replace each other instead of
        // adding up.
        skill->RemoveModifer(this);
        if (level > 0) {
            skill->AddModifer(*mod);
        } else {
            skill->SetToDirty();
        }
        return;
    }
    AbilitySheetData* ability =
        SheetByPath<AbilitySheet>(content, AbilitySheetData::kSheetPath).FindWithType(abilitytype);
    if (!ability)
        throw std::logic_error("relic " + std::to_string(id) + " targets a missing ability");
    if (level > 0) {
        ability->RemoveModifer(this);
        ability->AddModifer(*mod);
    } else {
        ability->DetachModifer(this);
    }
}

void RelicSheetData::LevelUp() {
    ++level;
    ResetModifiers();
    // Comes after ResetModifiers so that what the controller re-reads already counts the new
    // level.
    if (ChangesConnection(abilitytype) && ParticleControllerSlot::instance) {
        ParticleControllerSlot::instance->ConnectionUpdate();
    }
}

void RelicSheetData::BackToStart() {
    level = 0;
    ResetModifiers();
}

}  // namespace pixling
