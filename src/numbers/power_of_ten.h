#pragma once
// Powers of ten as limb magnitudes, kept in a cache of bounded size. Internal to the numbers
// library.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "numbers/limbs.h"

namespace pixling::limbs {

// The cache keeps the powers used most recently, up to this many bytes of limbs.
inline constexpr size_t kPowerOfTenCacheBytes = size_t{4} << 20;

// 10^exponent. Shared, so a power stays valid for its holder after the cache lets it go.
std::shared_ptr<const Buffer> PowerOfTen(int64_t exponent);

// Bytes of limbs the cache holds now (at most kPowerOfTenCacheBytes, for the tests).
size_t PowerOfTenCachedBytes();

// Number of decimal digits of a trimmed non-zero magnitude.
int64_t DecimalDigitCount(const Buffer& magnitude);

}  // namespace pixling::limbs
