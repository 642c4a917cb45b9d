#pragma once
// A tiny seeded generator with its own arithmetic, shared by the content tools:
// the standard library's distributions differ between implementations, and the
// generated pictures and sounds must not.

#include <cstdint>

namespace tools {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Integer in [lo, hi].
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }
    // Real in [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t state_;
};

}  // namespace tools
