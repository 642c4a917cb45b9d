#pragma once
// GMP as an independent reference for BigInteger: values cross over through the raw words, and
// the short format is rebuilt from GMP's decimal text by the formatting rule itself.

#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>

#include "numbers/big_integer.h"

namespace pixling::reference {

class Mpz {
public:
    Mpz() { mpz_init(v_); }
    explicit Mpz(const BigInteger& value) : Mpz() { Set(value); }
    Mpz(const Mpz& other) : Mpz() { mpz_set(v_, other.v_); }
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(v_); }

    // Reads the two's-complement words: the used words, less 2^(32 * used) when negative.
    void Set(const BigInteger& value) {
        const DigitsArray& d = value.Digits();
        mpz_import(v_, static_cast<size_t>(d.DataUsed()), -1, sizeof(uint32_t), 0, 0, d.Data());
        if (d.IsNegative()) {
            mpz_t offset;
            mpz_init(offset);
            mpz_ui_pow_ui(offset, 2, 32 * static_cast<unsigned long>(d.DataUsed()));
            mpz_sub(v_, v_, offset);
            mpz_clear(offset);
        }
    }
    std::string ToString() const {
        std::string text(mpz_sizeinbase(v_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, v_);
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    }
    mpz_t& get() { return v_; }
    const mpz_t& get() const { return v_; }

private:
    mpz_t v_;
};

// The short format computed from decimal text, for a non-negative value.
inline std::string ShortFormatOfText(const std::string& s) {
    static const char* letters[] = {" ", "K", "M", "B", "t", "q", "Q", "s", "S", "O", "N",
                                    "d", "U", "D", "T", "A", "I", "X", "P", "O", "v", "V"};
    static const char extra[] = "CEFGHJLRWYZ";
    size_t n = s.size();
    if (n <= 3) return s;
    size_t r = (n - 1) / 3;
    std::string suffix;
    if (r < 22) {
        suffix = letters[r];
    } else {
        size_t e = r - 22;
        suffix = std::string(e / 11 + 1, extra[e % 11]);
    }
    size_t k = n % 3 == 0 ? 3 : n % 3;
    std::string fraction = s.substr(k, 2);
    if (fraction == "00")
        fraction.clear();
    else if (fraction[1] == '0')
        fraction = "." + fraction.substr(0, 1);
    else
        fraction = "." + fraction;
    return s.substr(0, k) + fraction + suffix;
}

// Random values of mixed signs and sizes, biased toward word patterns that stress carries,
// borrows and normalisation (runs of all-ones and zero words, single set bits).
class ValueSource {
public:
    explicit ValueSource(uint64_t seed) : gen_(seed) {}

    BigInteger Next(int maxWords = 70) {
        int words = std::uniform_int_distribution<int>(1, maxWords)(gen_);
        if (Chance(4)) words = std::uniform_int_distribution<int>(1, 3)(gen_);
        DigitsArray d(words + 1);
        uint32_t* data = d.MutableData();
        int pattern = std::uniform_int_distribution<int>(0, 5)(gen_);
        for (int i = 0; i < words; ++i) {
            uint32_t w = static_cast<uint32_t>(gen_());
            if (pattern == 1) w = Chance(2) ? 0xFFFFFFFFu : w;
            if (pattern == 2) w = Chance(2) ? 0u : w;
            if (pattern == 3) w = (i == words - 1) ? 1u << (gen_() % 32) : 0u;
            if (pattern == 4) w = 0xFFFFFFFFu;
            data[i] = w;
        }
        data[words] = 0;
        d.Normalize();
        BigInteger value(std::move(d));
        return Chance(2) ? -value : value;
    }

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(gen_) == 0; }
    std::mt19937_64 gen_;
};

}  // namespace pixling::reference
