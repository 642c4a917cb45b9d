#include "numbers/limbs.h"

#include <algorithm>
#include <bit>

namespace pixling::limbs {

namespace {

using Wide = unsigned __int128;

// (hi:lo) / d with hi < d.
inline Limb Div2By1(Limb hi, Limb lo, Limb d, Limb& rem) {
#if defined(__x86_64__)
    Limb q;
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(hi), "rm"(d));
    return q;
#else
    Wide n = (static_cast<Wide>(hi) << 64) | lo;
    rem = static_cast<Limb>(n % d);
    return static_cast<Limb>(n / d);
#endif
}

// The reciprocal of a divisor with its top bit set: floor((2^128 - 1) / d) - 2^64.
inline Limb Reciprocal(Limb d) {
    Limb unused;
    return Div2By1(~d, ~static_cast<Limb>(0), d, unused);
}

// (hi:lo) / d with hi < d, d's top bit set and v its reciprocal: two multiplications instead
// of the processor's slow divide (the division by an invariant integer).
inline Limb Div2By1Reciprocal(Limb hi, Limb lo, Limb d, Limb v, Limb& rem) {
    Wide p = static_cast<Wide>(v) * hi + ((static_cast<Wide>(hi) << 64) | lo);
    Limb q1 = static_cast<Limb>(p >> 64) + 1;
    Limb q0 = static_cast<Limb>(p);
    Limb r = lo - q1 * d;
    if (r > q0) {
        --q1;
        r += d;
    }
    if (r >= d) {
        ++q1;
        r -= d;
    }
    rem = r;
    return q1;
}

// r[0..n] -= q * v[0..n-1] where r has n + 1 limbs; returns true when it went negative.
bool SubtractMultiple(Limb* r, const Limb* v, int32_t n, Limb q) {
    // The borrow folds into the product's carry: the high half of q * v + carry is at most
    // 2^64 - 2, so adding the borrow cannot overflow.
    Limb carry = 0;
    for (int32_t i = 0; i < n; ++i) {
        Wide p = static_cast<Wide>(q) * v[i] + carry;
        Limb lo = static_cast<Limb>(p);
        carry = static_cast<Limb>(p >> 64) + (r[i] < lo);
        r[i] -= lo;
    }
    bool negative = r[n] < carry;
    r[n] -= carry;
    return negative;
}

// r[0..n] += v[0..n-1], dropping the final carry.
void AddBack(Limb* r, const Limb* v, int32_t n) {
    Limb carry = 0;
    for (int32_t i = 0; i < n; ++i) {
        Wide s = static_cast<Wide>(r[i]) + v[i] + carry;
        r[i] = static_cast<Limb>(s);
        carry = static_cast<Limb>(s >> 64);
    }
    r[n] += carry;
}

// (c2:c1:c0) += (hi:lo). The overflow builtin on the 128-bit pair becomes add, add-with-carry
// and a carry test, with the accumulator kept in registers.
inline void Accumulate(Limb& c0, Limb& c1, Limb& c2, Limb lo, Limb hi) {
    Wide acc = (static_cast<Wide>(c1) << 64) | c0;
    c2 += __builtin_add_overflow(acc, (static_cast<Wide>(hi) << 64) | lo, &acc);
    c0 = static_cast<Limb>(acc);
    c1 = static_cast<Limb>(acc >> 64);
}

}  // namespace

int64_t BitLength(const Buffer& a) {
    int32_t n = a.Size();
    while (n > 0 && a[n - 1] == 0) --n;
    if (n == 0) return 0;
    return static_cast<int64_t>(n) * 64 - std::countl_zero(a[n - 1]);
}

int Compare(const Buffer& a, const Buffer& b) {
    if (a.Size() != b.Size()) return a.Size() < b.Size() ? -1 : 1;
    for (int32_t i = a.Size() - 1; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

namespace {

// Product scanning for operands of n limbs each, known when compiling, so the loops unroll
// into straight code with the three-limb accumulator in registers.
template <int32_t n>
void MultiplySquare(const Limb* a, const Limb* b, Limb* out) {
    Limb c0 = 0, c1 = 0, c2 = 0;
#pragma GCC unroll 16
    for (int32_t k = 0; k < 2 * n - 1; ++k) {
#pragma GCC unroll 16
        for (int32_t i = 0; i < n; ++i) {
            const int32_t j = k - i;
            if (j < 0 || j >= n) continue;
            Wide p = static_cast<Wide>(a[i]) * b[j];
            Accumulate(c0, c1, c2, static_cast<Limb>(p), static_cast<Limb>(p >> 64));
        }
        out[k] = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
    }
    out[2 * n - 1] = c0;
}

}  // namespace

void MultiplyInto(const Limb* a, int32_t an, const Limb* b, int32_t bn, Limb* out) {
    if (an == bn) {
        switch (an) {
            case 2:
                return MultiplySquare<2>(a, b, out);
            case 3:
                return MultiplySquare<3>(a, b, out);
            case 4:
                return MultiplySquare<4>(a, b, out);
            case 5:
                return MultiplySquare<5>(a, b, out);
            case 6:
                return MultiplySquare<6>(a, b, out);
            case 7:
                return MultiplySquare<7>(a, b, out);
            case 8:
                return MultiplySquare<8>(a, b, out);
            default:
                break;
        }
    }
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    if (bn == 1) {
        // One row: no partial sums to add.
        const Limb m = b[0];
        Limb carry = 0;
        for (int32_t i = 0; i < an; ++i) {
            Wide p = static_cast<Wide>(a[i]) * m + carry;
            out[i] = static_cast<Limb>(p);
            carry = static_cast<Limb>(p >> 64);
        }
        out[an] = carry;
        return;
    }
    // Column by column (product scanning): each product goes into a three-limb accumulator
    // that stays in registers, and every output limb is written once.
    Limb c0 = 0, c1 = 0, c2 = 0;
    const int32_t columns = an + bn - 1;
    for (int32_t k = 0; k < columns; ++k) {
        const int32_t first = k < bn ? 0 : k - bn + 1;
        const int32_t last = k < an ? k : an - 1;
        const Limb* pa = a + first;
        const Limb* pb = b + (k - first);
        for (int32_t n = last - first; n >= 0; --n) {
            Wide p = static_cast<Wide>(*pa++) * *pb--;
            Accumulate(c0, c1, c2, static_cast<Limb>(p), static_cast<Limb>(p >> 64));
        }
        out[k] = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
    }
    out[columns] = c0;
}

void Multiply(const Buffer& a, const Buffer& b, Buffer& r) {
    r.Resize(0);
    r.Resize(a.Size() + b.Size());
    MultiplyInto(a.Data(), a.Size(), b.Data(), b.Size(), r.Data());
    r.Trim();
}

void MultiplyAdd(Buffer& a, Limb m, Limb add) {
    Limb carry = add;
    for (int32_t i = 0; i < a.Size(); ++i) {
        Wide p = static_cast<Wide>(a[i]) * m + carry;
        a[i] = static_cast<Limb>(p);
        carry = static_cast<Limb>(p >> 64);
    }
    if (carry != 0) {
        a.Resize(a.Size() + 1);
        a[a.Size() - 1] = carry;
    }
}

Limb DivideShort(Buffer& a, Limb d) {
    Limb rem = 0;
    for (int32_t i = a.Size() - 1; i >= 0; --i) a[i] = Div2By1(rem, a[i], d, rem);
    a.Trim();
    return rem;
}

Limb DivideByTen19(Buffer& a) {
    // 10^19 already has its top bit set, so the division by an invariant integer with a
    // precomputed reciprocal (two multiplications per limb) needs no normalising shift.
    constexpr Limb d = kTen19;
    constexpr Limb v = static_cast<Limb>(~static_cast<Wide>(0) / d);  // floor((2^128-1)/d) - 2^64
    Limb r = 0;
    for (int32_t i = a.Size() - 1; i >= 0; --i) {
        Limb nl = a[i];
        Wide p = static_cast<Wide>(v) * r + ((static_cast<Wide>(r) << 64) | nl);
        Limb q1 = static_cast<Limb>(p >> 64) + 1;
        Limb q0 = static_cast<Limb>(p);
        Limb rem = nl - q1 * d;
        if (rem > q0) {
            --q1;
            rem += d;
        }
        if (rem >= d) {
            ++q1;
            rem -= d;
        }
        a[i] = q1;
        r = rem;
    }
    a.Trim();
    return r;
}

void Divide(const Buffer& a, const Buffer& b, Buffer* q, Buffer* r) {
    int32_t n = b.Size();
    int32_t m = a.Size() - n;
    if (Compare(a, b) < 0) {
        if (q) {
            q->Resize(0);
            q->Resize(1);
        }
        if (r) *r = a;
        return;
    }
    if (n == 1) {
        Buffer local;
        Buffer& quotient = q ? *q : local;
        quotient = a;
        Limb rem = DivideShort(quotient, b[0]);
        if (r) {
            r->Resize(0);
            r->Resize(1);
            (*r)[0] = rem;
        }
        return;
    }
    // Knuth's algorithm D on 64-bit limbs, with the divisor shifted so its top bit is set.
    int shift = std::countl_zero(b[n - 1]);
    Buffer vn, un;
    vn.ResizeForOverwrite(n);
    un.ResizeForOverwrite(m + n + 1);
    for (int32_t i = n - 1; i > 0; --i)
        vn[i] = shift ? (b[i] << shift) | (b[i - 1] >> (64 - shift)) : b[i];
    vn[0] = b[0] << shift;
    un[m + n] = shift ? a[m + n - 1] >> (64 - shift) : 0;
    for (int32_t i = m + n - 1; i > 0; --i)
        un[i] = shift ? (a[i] << shift) | (a[i - 1] >> (64 - shift)) : a[i];
    un[0] = a[0] << shift;

    Buffer local;
    Buffer& quotient = q ? *q : local;
    quotient.ResizeForOverwrite(m + 1);  // every limb is set below
    Limb vTop = vn[n - 1];
    Limb vNext = vn[n - 2];
    Limb vInverse = Reciprocal(vTop);
    for (int32_t j = m; j >= 0; --j) {
        Limb hi = un[j + n];
        Limb lo = un[j + n - 1];
        Limb qhat;
        Limb rhat;
        bool rhatOverflow = false;
        if (hi >= vTop) {
            qhat = ~static_cast<Limb>(0);
            Wide rr = static_cast<Wide>(lo) + vTop;  // (hi:lo) - qhat*vTop with hi == vTop
            rhat = static_cast<Limb>(rr);
            rhatOverflow = (rr >> 64) != 0;
        } else {
            qhat = Div2By1Reciprocal(hi, lo, vTop, vInverse, rhat);
        }
        while (!rhatOverflow && static_cast<Wide>(qhat) * vNext >
                                    ((static_cast<Wide>(rhat) << 64) | un[j + n - 2])) {
            --qhat;
            Limb old = rhat;
            rhat += vTop;
            rhatOverflow = rhat < old;
        }
        if (SubtractMultiple(un.Data() + j, vn.Data(), n, qhat)) {
            --qhat;
            AddBack(un.Data() + j, vn.Data(), n);
        }
        quotient[j] = qhat;
    }
    quotient.Trim();
    if (r) {
        r->ResizeForOverwrite(n);
        for (int32_t i = 0; i < n; ++i)
            (*r)[i] = shift ? (un[i] >> shift) | (un[i + 1] << (64 - shift)) : un[i];
        r->Trim();
    }
}

}  // namespace pixling::limbs
