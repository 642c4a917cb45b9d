#pragma once
// Unsigned magnitudes in 64-bit limbs, least significant first: the working form of
// multiplication, division and decimal conversion. Internal to the numbers library.

#include <cstdint>
#include <cstring>
#include <memory>

namespace pixling::limbs {

using Limb = uint64_t;

// A growable limb buffer that keeps small magnitudes on the stack.
class Buffer {
public:
    static constexpr int32_t kInline = 16;

    // inline_ is left unset on purpose: only the first size_ limbs are ever read,
    // and Resize zeroes the ones it adds.
    // cppcheck-suppress uninitMemberVar
    Buffer() = default;
    // cppcheck-suppress uninitMemberVar
    explicit Buffer(int32_t size) { Resize(size); }
    Buffer(const Buffer& other) { *this = other; }
    // cppcheck-suppress operatorEqVarError
    Buffer& operator=(const Buffer& other) {
        if (this != &other) {
            Resize(other.size_);
            std::memcpy(data_, other.data_, sizeof(Limb) * static_cast<size_t>(size_));
        }
        return *this;
    }
    Buffer(Buffer&&) = delete;

    // Contents are kept up to the old size; new limbs are zero.
    void Resize(int32_t size) {
        if (size > capacity_) {
            auto grown = std::make_unique<Limb[]>(static_cast<size_t>(size));
            std::memcpy(grown.get(), data_, sizeof(Limb) * static_cast<size_t>(size_));
            heap_ = std::move(grown);
            data_ = heap_.get();
            capacity_ = size;
        }
        if (size > size_)
            std::memset(data_ + size_, 0, sizeof(Limb) * static_cast<size_t>(size - size_));
        size_ = size;
    }
    // `size` limbs whose contents the caller writes in full before reading any: nothing is
    // kept or zeroed.
    void ResizeForOverwrite(int32_t size) {
        if (size > capacity_) {
            heap_ = std::make_unique_for_overwrite<Limb[]>(static_cast<size_t>(size));
            data_ = heap_.get();
            capacity_ = size;
        }
        size_ = size;
    }
    // Drops high zero limbs, keeping at least one.
    void Trim() {
        while (size_ > 1 && data_[size_ - 1] == 0) --size_;
    }
    bool IsZero() const { return size_ == 0 || (size_ == 1 && data_[0] == 0); }

    int32_t Size() const { return size_; }
    Limb* Data() { return data_; }
    const Limb* Data() const { return data_; }
    Limb& operator[](int32_t i) { return data_[i]; }
    Limb operator[](int32_t i) const { return data_[i]; }

private:
    Limb inline_[kInline];
    std::unique_ptr<Limb[]> heap_;
    Limb* data_ = inline_;
    int32_t size_ = 0;
    int32_t capacity_ = kInline;
};

// Number of significant bits of a trimmed magnitude (0 for zero).
int64_t BitLength(const Buffer& a);
// -1, 0 or 1 as a is below, equal to or above b (both trimmed).
int Compare(const Buffer& a, const Buffer& b);
// r = a * b; r must not alias a or b.
void Multiply(const Buffer& a, const Buffer& b, Buffer& r);
// out[0 .. an + bn) = a * b for raw limb arrays; out must not alias a or b.
void MultiplyInto(const Limb* a, int32_t an, const Limb* b, int32_t bn, Limb* out);
// In place a = a * m + add.
void MultiplyAdd(Buffer& a, Limb m, Limb add);
// In place a = a / d, returns the remainder; d must not be zero.
Limb DivideShort(Buffer& a, Limb d);
// q = a / b and r = a % b (either may be null); b must not be zero.
void Divide(const Buffer& a, const Buffer& b, Buffer* q, Buffer* r);
// In place a = a / 10^19, returns the remainder; faster than DivideShort for this divisor.
Limb DivideByTen19(Buffer& a);

inline constexpr Limb kTen19 = 10000000000000000000ull;

}  // namespace pixling::limbs
