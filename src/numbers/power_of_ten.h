#pragma once
// Powers of ten as limb magnitudes, computed once and kept for the life of the program.
// Internal to the numbers library.

#include <cstdint>

#include "numbers/limbs.h"

namespace pixling::limbs {

// 10^exponent. The result is cached and lives as long as the program, except for exponents
// beyond the cache's reach, which are computed into `scratch` and returned from there.
const Buffer& PowerOfTen(int64_t exponent, Buffer& scratch);

// Number of decimal digits of a trimmed non-zero magnitude.
int64_t DecimalDigitCount(const Buffer& magnitude);

}  // namespace pixling::limbs
