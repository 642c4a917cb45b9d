// BigInteger against GMP at 1 to 64 words. Every BigInteger operation returns a new value, so
// the GMP figure that is compared ("new") creates and frees its result each time; the figure
// with a reused result ("reuse") is shown beside it for reference. Operands of n words have a
// non-zero top word; divisors have half the words of the dividend (one at n = 1); the compared
// values differ only in their lowest word.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "numbers/gmp_reference.h"

namespace pixling {
namespace {

using reference::Mpz;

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

const Operands& OperandsOf(int words) {
    static std::map<int, std::unique_ptr<Operands>> cache;
    auto& entry = cache[words];
    if (!entry) entry = std::make_unique<Operands>(words);
    return *entry;
}

// One benchmark body per (operation, implementation). GMP "new" pays mpz_init/mpz_clear.
#define BIG(name, expr)                                                   \
    void Big_##name(benchmark::State& state) {                            \
        const Operands& o = OperandsOf(static_cast<int>(state.range(0))); \
        for (auto _ : state) {                                            \
            auto result = expr;                                           \
            benchmark::DoNotOptimize(result);                             \
        }                                                                 \
    }                                                                     \
    BENCHMARK(Big_##name)->RangeMultiplier(2)->Range(1, 64);

#define GMP_NEW(name, stmt)                                                                \
    void GmpNew_##name(benchmark::State& state) {                                          \
        Operands& o = const_cast<Operands&>(OperandsOf(static_cast<int>(state.range(0)))); \
        for (auto _ : state) {                                                             \
            mpz_t r;                                                                       \
            mpz_init(r);                                                                   \
            stmt;                                                                          \
            benchmark::DoNotOptimize(r);                                                   \
            mpz_clear(r);                                                                  \
        }                                                                                  \
    }                                                                                      \
    BENCHMARK(GmpNew_##name)->RangeMultiplier(2)->Range(1, 64);                            \
    void GmpReuse_##name(benchmark::State& state) {                                        \
        Operands& o = const_cast<Operands&>(OperandsOf(static_cast<int>(state.range(0)))); \
        mpz_t r;                                                                           \
        mpz_init(r);                                                                       \
        for (auto _ : state) {                                                             \
            stmt;                                                                          \
            benchmark::DoNotOptimize(r);                                                   \
        }                                                                                  \
        mpz_clear(r);                                                                      \
    }                                                                                      \
    BENCHMARK(GmpReuse_##name)->RangeMultiplier(2)->Range(1, 64);

BIG(add, o.a + o.b)
GMP_NEW(add, mpz_add(r, o.ga.get(), o.gb.get()))
BIG(subtract, o.a - o.b)
GMP_NEW(subtract, mpz_sub(r, o.ga.get(), o.gb.get()))
BIG(multiply, o.a* o.b)
GMP_NEW(multiply, mpz_mul(r, o.ga.get(), o.gb.get()))
BIG(divide, o.a / o.divisor)
GMP_NEW(divide, mpz_tdiv_q(r, o.ga.get(), o.gdivisor.get()))
BIG(remainder, o.a % o.divisor)
GMP_NEW(remainder, mpz_tdiv_r(r, o.ga.get(), o.gdivisor.get()))
BIG(compare, o.a < o.nearA)
GMP_NEW(compare, benchmark::DoNotOptimize(mpz_cmp(o.ga.get(), o.gnearA.get())))
BIG(parse, BigInteger(o.text))
GMP_NEW(parse, mpz_set_str(r, o.text.c_str(), 10))
BIG(to_string, o.a.ToString())
GMP_NEW(to_string, {
    std::string text(mpz_sizeinbase(o.ga.get(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, o.ga.get());
    benchmark::DoNotOptimize(text);
})
BIG(short_string, o.a.ToShortString())
GMP_NEW(short_string, {
    std::string text(mpz_sizeinbase(o.ga.get(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, o.ga.get());
    text.resize(std::char_traits<char>::length(text.c_str()));
    std::string shortText = reference::ShortFormatOfText(text);
    benchmark::DoNotOptimize(shortText);
})
BIG(mult_percent, BigInteger::MultPercent(o.a))
GMP_NEW(mult_percent, {
    unsigned long rest = mpz_tdiv_q_ui(r, o.ga.get(), 100);
    if (rest / 10 > 5) mpz_add_ui(r, r, 1);
})

// Collects every run and prints one row per operation and size after the usual output.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();  // "Big_add/8"
            size_t underscore = name.find('_');
            size_t slash = name.find('/');
            std::string kind = name.substr(0, underscore);
            std::string op = name.substr(underscore + 1, slash - underscore - 1);
            int words = std::stoi(name.substr(slash + 1));
            times_[{op, words}][kind] = run.GetAdjustedCPUTime();
            if (std::find(order_.begin(), order_.end(), op) == order_.end()) order_.push_back(op);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-13s %5s %12s %12s %12s %9s %9s\n", "operation", "words", "BigInteger",
                    "GMP new", "GMP reuse", "ratio", "vs reuse");
        for (const std::string& op : order_) {
            for (int words = 1; words <= 64; words *= 2) {
                auto it = times_.find({op, words});
                if (it == times_.end()) continue;
                auto& t = it->second;
                double big = t["Big"], gmp = t["GmpNew"], reuse = t["GmpReuse"];
                std::printf("%-13s %5d %10.1fns %10.1fns %10.1fns %8.2fx %8.2fx\n", op.c_str(),
                            words, big, gmp, reuse, gmp > 0 ? big / gmp : 0.0,
                            reuse > 0 ? big / reuse : 0.0);
            }
        }
    }

private:
    std::map<std::pair<std::string, int>, std::map<std::string, double>> times_;
    std::vector<std::string> order_;
};

}  // namespace
}  // namespace pixling

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pixling::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
