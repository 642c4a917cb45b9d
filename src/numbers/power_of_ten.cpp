#include "numbers/power_of_ten.h"

#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace pixling::limbs {

namespace {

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

size_t BytesOf(const Buffer& b) {
    return sizeof(Limb) * static_cast<size_t>(b.Size()) + sizeof(Buffer);
}

// The most recently used powers, newest first, within kPowerOfTenCacheBytes. Formatting values
// of ever new lengths (a counter growing through thousands of digits) would otherwise keep a
// power for every length it passed.
class Cache {
public:
    std::shared_ptr<const Buffer> Get(int64_t exponent) {
        std::lock_guard lock(mutex_);
        auto found = index_.find(exponent);
        if (found != index_.end()) {
            order_.splice(order_.begin(), order_, found->second);
            return found->second->power;
        }
        auto made = std::make_shared<Buffer>();
        Compute(exponent, *made);
        size_t bytes = BytesOf(*made);
        if (bytes > kPowerOfTenCacheBytes / 4) return made;  // too large to keep
        order_.push_front({exponent, made, bytes});
        index_[exponent] = order_.begin();
        bytes_ += bytes;
        while (bytes_ > kPowerOfTenCacheBytes) {
            bytes_ -= order_.back().bytes;
            index_.erase(order_.back().exponent);
            order_.pop_back();
        }
        return made;
    }
    size_t Bytes() {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Entry {
        int64_t exponent;
        std::shared_ptr<const Buffer> power;
        size_t bytes;
    };
    std::mutex mutex_;
    std::list<Entry> order_;
    std::unordered_map<int64_t, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Buffer> PowerOfTen(int64_t exponent) {
    return TheCache().Get(exponent);
}

size_t PowerOfTenCachedBytes() {
    return TheCache().Bytes();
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
    while (Compare(magnitude, *PowerOfTen(digits)) >= 0) ++digits;
    return digits;
}

}  // namespace pixling::limbs
