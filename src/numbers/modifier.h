#pragma once
// The stat enumerations whose numeric values rows and saves hold, and the modifier record that
// bonus rows and relics attach to abilities and skills.

#include <cmath>
#include <cstdint>

namespace pixling {

// Stored as integers in the sheets and the save store: the values must never change.
enum class ModType : int32_t { add = 0, mult = 1 };

enum class ResourceType : int32_t { pixel = 0, crystal = 1, whitePixel = 2, time = 3 };

// Abilities (0-13), skills (101-105); relic targets above 200 name field objects ("pets"),
// which have no enumerator of their own.
enum class AbilityType : int32_t {
    ATK = 0,
    BonusATK = 1,
    Critical = 2,
    CriticalDamage = 3,
    MagnetPower = 4,
    ShootingSpeed = 5,
    ValuePerPixel = 6,
    RainingFrequency = 7,
    FairDeal = 8,
    MagnetRange = 9,
    SlowdownRate = 10,
    BonusPerPixel = 11,
    BonusDrop = 12,
    DiscountRate = 13,
    BlackHole = 101,
    TwiceValue = 102,
    PixelFall = 103,
    FullPower = 104,
    Advertisement = 105,
};

constexpr bool IsKnownValue(ModType t) {
    return t == ModType::add || t == ModType::mult;
}
constexpr bool IsKnownValue(ResourceType t) {
    auto v = static_cast<int32_t>(t);
    return v >= 0 && v <= 3;
}
constexpr bool IsAbility(AbilityType t) {
    auto v = static_cast<int32_t>(t);
    return v >= 0 && v <= 13;
}
constexpr bool IsSkill(AbilityType t) {
    auto v = static_cast<int32_t>(t);
    return v >= 101 && v <= 105;
}
constexpr bool IsKnownValue(AbilityType t) {
    return IsAbility(t) || IsSkill(t);
}

// One modifier: an amount added or a factor multiplied, remembered with whoever attached it so
// that the same source can take it off again.
struct Modifer {
    float value = 0;
    ModType modType = ModType::add;
    const void* source = nullptr;

    Modifer() = default;
    Modifer(float _value, ModType _modType, const void* _source)
        : value(_value), modType(_modType), source(_source) {}
};

// Orders add before mult: -1, 0 or 1.
constexpr int compareModifers(const Modifer& a, const Modifer& b) {
    if (a.modType < b.modType) return -1;
    if (a.modType > b.modType) return 1;
    return 0;
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the rounding
// mode of the floating-point unit happens to be.
inline double RoundHalfEven(double x) {
    double nearest = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) nearest = 2.0 * std::round(x / 2.0);
    return nearest;
}

}  // namespace pixling
