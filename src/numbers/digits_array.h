#pragma once
// The word store behind BigInteger: a two's-complement value, least significant word first.
// The sign is the top bit of the last entry (not of the last used word), so an array made
// for n words has n + 1 entries. Arrays of up to kInlineWords entries live inside the object;
// every value that fits 64 bits therefore needs no heap allocation.

#include <cstdint>
#include <initializer_list>

namespace pixling {

class DigitsArray {
public:
    using Word = uint32_t;
    static constexpr Word AllBits = 0xFFFFFFFFu;
    static constexpr Word HiBitSet = 0x80000000u;
    static constexpr int32_t kInlineWords = 8;

    // Zero, made for one word.
    DigitsArray();
    // `length` entries, all zero, with m_dataUsed left at `length` until Normalize().
    explicit DigitsArray(int32_t length);
    DigitsArray(std::initializer_list<Word> words, int32_t dataUsed);
    DigitsArray(const DigitsArray& other);
    DigitsArray(DigitsArray&& other) noexcept;
    DigitsArray& operator=(const DigitsArray& other);
    DigitsArray& operator=(DigitsArray&& other) noexcept;
    ~DigitsArray();

    // Number of entries in m_data, including the spare top word.
    int32_t Length() const { return m_length; }
    int32_t DataUsed() const { return m_dataUsed; }
    const Word* Data() const { return m_heap ? m_data.heap : m_data.inline_; }
    Word* MutableData() { return m_heap ? m_data.heap : m_data.inline_; }

    bool IsNegative() const { return (Data()[m_length - 1] & HiBitSet) != 0; }
    bool IsZero() const { return m_dataUsed == 0 || (m_dataUsed == 1 && Data()[0] == 0); }
    // The word at `index` of the infinite sign extension of the value.
    Word WordAt(int32_t index) const {
        if (index < m_dataUsed) return Data()[index];
        return IsNegative() ? AllBits : 0;
    }

    // Recomputes m_dataUsed from the array: high zero words of a non-negative value are
    // dropped down to one; high AllBits words of a negative value are dropped and one is
    // added back so that the highest used word still shows the sign.
    void Normalize();
    // Drops entries above the used words, keeping the spare top word that carries the sign.
    void Trim();
    // For the stored form: sets the count without looking at the words.
    void SetDataUsedUnchecked(int32_t dataUsed) { m_dataUsed = dataUsed; }

private:
    void Allocate(int32_t length);
    void Release();

    int32_t m_length = 0;
    int32_t m_dataUsed = 0;
    bool m_heap = false;
    union Storage {
        Word inline_[kInlineWords];
        Word* heap;
    } m_data;
};

}  // namespace pixling
