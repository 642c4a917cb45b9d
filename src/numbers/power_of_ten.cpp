#include "numbers/power_of_ten.h"

#include <map>
#include <memory>
#include <mutex>

namespace pixling::limbs {

namespace {

// Values shown in the game stay far below this; larger ones still work, uncached.
constexpr int64_t kMaxCachedExponent = 100000;

void Compute(int64_t exponent, Buffer& out) {
    Limb small = 1;
    for (int64_t i = 0; i < exponent % 19; ++i) small *= 10;
    Buffer base(1), scratch;
    base[0] = kTen19;
    out.Resize(0);
    out.Resize(1);
    out[0] = small;
    for (int64_t e = exponent / 19; e > 0; e >>= 1) {
        if (e & 1) {
            Multiply(out, base, scratch);
            out = scratch;
        }
        if (e > 1) {
            Multiply(base, base, scratch);
            base = scratch;
        }
    }
}

}  // namespace

const Buffer& PowerOfTen(int64_t exponent, Buffer& scratch) {
    if (exponent > kMaxCachedExponent) {
        Compute(exponent, scratch);
        return scratch;
    }
    static std::mutex mutex;
    static std::map<int64_t, std::unique_ptr<Buffer>> cache;
    std::lock_guard lock(mutex);
    std::unique_ptr<Buffer>& entry = cache[exponent];
    if (!entry) {
        entry = std::make_unique<Buffer>();
        Compute(exponent, *entry);
    }
    return *entry;
}

int64_t DecimalDigitCount(const Buffer& magnitude) {
    if (magnitude.Size() == 1) {
        int64_t digits = 1;
        for (Limb bound = 10; digits < 20 && magnitude[0] >= bound; bound *= 10) ++digits;
        return digits;
    }
    // bits * 1233 / 4096 undershoots log10(2) slightly, so the count is that or a little more;
    // the comparisons with cached powers settle it (one of them nearly always suffices).
    int64_t digits = BitLength(magnitude) * 1233 / 4096;
    Buffer scratch;
    while (Compare(magnitude, PowerOfTen(digits, scratch)) >= 0) ++digits;
    return digits;
}

}  // namespace pixling::limbs
