// BigInteger against GMP at 1 to 64 words, side by side in one run. Every BigInteger operation
// returns a new value, so the GMP side makes and frees a fresh result each time (mpz_init,
// the operation, mpz_clear); a compare makes nothing on either side. The two sides take turns
// in short batches (who goes first alternates), so a change in the machine's load hits both
// alike; each figure is the quickest of 41 batches. Before timing, every case checks that both
// sides give the same answer. Operands of n words have a non-zero top word; divisors have half
// the words of the dividend (one at n = 1); the compared values differ only in their lowest word.
//
// The goals: at most 1.5x GMP for add, subtract, multiply and compare up to 16 words, at most
// 2x for divide and ToString. The last lines print each goal's worst ratio and its verdict; the
// exit status is 1 only when the two sides disagree.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "numbers/gmp_reference.h"
#include "numbers/power_of_ten.h"

namespace pixling {
namespace {

using reference::Mpz;
using Clock = std::chrono::steady_clock;

BigInteger MakeValue(int words, uint64_t seed) {
    std::mt19937_64 gen(seed);
    DigitsArray digits(words + 1);
    uint32_t* data = digits.MutableData();
    for (int i = 0; i < words; ++i) data[i] = static_cast<uint32_t>(gen());
    data[words - 1] |= 0x40000000u;
    data[words] = 0;
    digits.Normalize();
    return BigInteger(std::move(digits));
}

struct Operands {
    BigInteger a, b, divisor, nearA;
    std::string text;
    Mpz ga, gb, gdivisor, gnearA;

    explicit Operands(int words)
        : a(MakeValue(words, 11 + words)),
          b(MakeValue(words, 97 + words)),
          divisor(MakeValue(words > 1 ? words / 2 : 1, 5 + words)),
          nearA(a + 1),
          text(a.ToString()),
          ga(a),
          gb(b),
          gdivisor(divisor),
          gnearA(nearA) {}
};

std::string GmpText(const mpz_t v) {
    std::string text(mpz_sizeinbase(v, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, v);
    text.resize(std::strlen(text.c_str()));
    return text;
}

long ResidentKB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

constexpr int kSizes[] = {1, 2, 4, 8, 16, 32, 64};
constexpr int kGoalWords = 16;

// The timed body is a template parameter, so it is inlined into the loop on both sides alike.
template <class F>
double NanosPerCall(F& body, int calls) {
    auto start = Clock::now();
    for (int i = 0; i < calls; ++i) body();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

// The quickest batch: other work on the machine only ever adds time, so the least time is the
// one the code itself needs.
double Least(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

struct Timing {
    double big, gmp;
};

// Batches of about 100 microseconds each, the sides alternating which one goes first.
template <class B, class G>
Timing Measure(B& big, G& gmp) {
    double rough = std::max(NanosPerCall(big, 200), NanosPerCall(gmp, 200));
    int calls = std::max(10, static_cast<int>(100'000 / std::max(rough, 1.0)));
    std::vector<double> bigs, gmps;
    for (int round = 0; round < 41; ++round) {
        if (round % 2 == 0) {
            bigs.push_back(NanosPerCall(big, calls));
            gmps.push_back(NanosPerCall(gmp, calls));
        } else {
            gmps.push_back(NanosPerCall(gmp, calls));
            bigs.push_back(NanosPerCall(big, calls));
        }
    }
    return {Least(bigs), Least(gmps)};
}

struct Verdicts {
    std::vector<std::unique_ptr<Operands>> operands;
    struct Goal {
        std::string name;
        double goal, worst = 0;
        int words = 0;
    };
    std::vector<Goal> goals;
    bool agree = true;

    Verdicts() {
        for (int words : kSizes) operands.push_back(std::make_unique<Operands>(words));
    }

    // big(o) and gmp(o) are timed; bigAnswer(o) and gmpAnswer(o) give the answers as text.
    template <class B, class G, class BA, class GA>
    void Run(const char* name, double goal, B big, G gmp, BA bigAnswer, GA gmpAnswer) {
        Goal g{name, goal};
        for (size_t si = 0; si < std::size(kSizes); ++si) {
            Operands& o = *operands[si];
            std::string mine = bigAnswer(o), theirs = gmpAnswer(o);
            if (mine != theirs) {
                std::printf("DISAGREE %s at %d words: %s vs %s\n", name, kSizes[si], mine.c_str(),
                            theirs.c_str());
                agree = false;
            }
            auto b = [&] { big(o); };
            auto m = [&] { gmp(o); };
            Timing t = Measure(b, m);
            double ratio = t.big / t.gmp;
            std::printf("%-13s %5d %10.1fns %10.1fns %7.2fx\n", name, kSizes[si], t.big, t.gmp,
                        ratio);
            if (kSizes[si] <= kGoalWords && ratio > g.worst) {
                g.worst = ratio;
                g.words = kSizes[si];
            }
        }
        if (goal > 0) goals.push_back(g);
    }

    // An operation with a big-number result: a + b style on both sides, GMP into a fresh result.
    template <class F>
    void Arith(const char* name, double goal, F op, void (*gmpOp)(mpz_ptr, mpz_srcptr, mpz_srcptr),
               bool byDivisor) {
        auto second = [byDivisor](Operands& o) -> mpz_srcptr {
            return byDivisor ? o.gdivisor.get() : o.gb.get();
        };
        Run(
            name, goal, [op](Operands& o) { benchmark::DoNotOptimize(op(o)); },
            [gmpOp, second](Operands& o) {
                mpz_t r;
                mpz_init(r);
                gmpOp(r, o.ga.get(), second(o));
                benchmark::DoNotOptimize(r);
                mpz_clear(r);
            },
            [op](Operands& o) { return op(o).ToString(); },
            [gmpOp, second](Operands& o) {
                Mpz r;
                gmpOp(r.get(), o.ga.get(), second(o));
                return r.ToString();
            });
    }
};

}  // namespace
}  // namespace pixling

int main() {
    using pixling::Operands;
    pixling::Verdicts v;
    std::printf("%-13s %5s %12s %12s %8s\n", "operation", "words", "BigInteger", "GMP (fresh)",
                "ratio");
    v.Arith(
        "add", 1.5, [](Operands& o) { return o.a + o.b; }, mpz_add, false);
    v.Arith(
        "subtract", 1.5, [](Operands& o) { return o.a - o.b; }, mpz_sub, false);
    v.Arith(
        "multiply", 1.5, [](Operands& o) { return o.a * o.b; }, mpz_mul, false);
    v.Run(
        "compare", 1.5, [](Operands& o) { benchmark::DoNotOptimize(o.a < o.nearA); },
        [](Operands& o) { benchmark::DoNotOptimize(mpz_cmp(o.ga.get(), o.gnearA.get()) < 0); },
        [](Operands& o) { return std::to_string(o.a < o.nearA); },
        [](Operands& o) { return std::to_string(mpz_cmp(o.ga.get(), o.gnearA.get()) < 0); });
    v.Arith(
        "divide", 2.0, [](Operands& o) { return o.a / o.divisor; }, mpz_tdiv_q, true);
    v.Run(
        "to_string", 2.0, [](Operands& o) { benchmark::DoNotOptimize(o.a.ToString()); },
        [](Operands& o) { benchmark::DoNotOptimize(pixling::GmpText(o.ga.get())); },
        [](Operands& o) { return o.a.ToString(); },
        [](Operands& o) { return pixling::GmpText(o.ga.get()); });
    // For reference, without a goal.
    v.Arith(
        "remainder", 0, [](Operands& o) { return o.a % o.divisor; }, mpz_tdiv_r, true);
    v.Run(
        "parse", 0, [](Operands& o) { benchmark::DoNotOptimize(pixling::BigInteger(o.text)); },
        [](Operands& o) {
            mpz_t r;
            mpz_init(r);
            mpz_set_str(r, o.text.c_str(), 10);
            benchmark::DoNotOptimize(r);
            mpz_clear(r);
        },
        [](Operands& o) { return pixling::BigInteger(o.text).ToString(); },
        [](Operands& o) {
            pixling::reference::Mpz r;
            mpz_set_str(r.get(), o.text.c_str(), 10);
            return r.ToString();
        });
    v.Run(
        "short_string", 0, [](Operands& o) { benchmark::DoNotOptimize(o.a.ToShortString()); },
        [](Operands& o) {
            benchmark::DoNotOptimize(
                pixling::reference::ShortFormatOfText(pixling::GmpText(o.ga.get())));
        },
        [](Operands& o) { return o.a.ToShortString(); },
        [](Operands& o) {
            return pixling::reference::ShortFormatOfText(pixling::GmpText(o.ga.get()));
        });

    // Memory: short formats of values of 1 to 20,000 digits, each length once.
    long before = pixling::ResidentKB();
    for (int digits = 1; digits <= 20000; ++digits) {
        benchmark::DoNotOptimize(
            pixling::BigInteger(std::string(static_cast<size_t>(digits), '7')).ToShortString());
    }
    long after = pixling::ResidentKB();
    double cachedMB = double(pixling::limbs::PowerOfTenCachedBytes()) / (1 << 20);
    double boundMB = double(pixling::limbs::kPowerOfTenCacheBytes) / (1 << 20);

    std::printf("\nanswers of both sides agree: %s\n", v.agree ? "yes" : "NO");
    for (const auto& g : v.goals) {
        std::printf("goal %-10s <= %.1fx GMP up to %d words: worst %.2fx at %d words: %s\n",
                    g.name.c_str(), g.goal, pixling::kGoalWords, g.worst, g.words,
                    g.worst <= g.goal ? "met" : "NOT met");
    }
    std::printf(
        "goal powers-of-ten cache bounded (short formats of 1..20000 digits): cache %.1f MB "
        "of %.1f MB, resident %.1f -> %.1f MB: %s\n",
        cachedMB, boundMB, before / 1024.0, after / 1024.0,
        cachedMB <= boundMB && after - before < 16 * 1024 ? "met" : "NOT met");
    return v.agree ? 0 : 1;
}
