#pragma once
// The word store behind BigInteger: a two's-complement value, least significant word first.
// The sign is the top bit of the last entry (not of the last used word), so an array made
// for n words has n + 1 entries. Arrays of up to kInlineWords entries live inside the object:
// every value up to 33 words (about 317 decimal digits), so the sums and products of values up
// to 16 words, need no heap allocation.

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace pixling {

class DigitsArray {
public:
    using Word = uint32_t;
    static constexpr Word AllBits = 0xFFFFFFFFu;
    static constexpr Word HiBitSet = 0x80000000u;
    static constexpr int32_t kInlineWords = 34;

    // Zero, made for one word.
    DigitsArray() : m_length(2), m_dataUsed(1) { m_data.inline_[0] = m_data.inline_[1] = 0; }
    // `length` entries, all zero, with m_dataUsed left at `length` until Normalize().
    explicit DigitsArray(int32_t length) {
        Allocate(length < 1 ? 1 : length);
        std::memset(MutableData(), 0, sizeof(Word) * static_cast<size_t>(m_length));
        m_dataUsed = m_length;
    }
    // `length` entries left for the caller to fill, then Normalize().
    struct Uninitialized {};
    DigitsArray(int32_t length, Uninitialized) {
        Allocate(length < 1 ? 1 : length);
        m_dataUsed = m_length;
    }
    DigitsArray(std::initializer_list<Word> words, int32_t dataUsed);
    DigitsArray(const DigitsArray& other) : m_dataUsed(other.m_dataUsed) {
        if (other.m_heap) {
            m_length = other.m_length;
            m_heap = true;
            Word* copy = new Word[static_cast<size_t>(m_length)];
            std::memcpy(copy, other.m_data.heap, sizeof(Word) * static_cast<size_t>(m_length));
            m_data.heap = copy;
        } else {
            m_length = other.m_length;
            m_data = other.m_data;
        }
    }
    DigitsArray(DigitsArray&& other) noexcept
        : m_length(other.m_length),
          m_dataUsed(other.m_dataUsed),
          m_heap(other.m_heap),
          m_data(other.m_data) {
        other.m_heap = false;
        other.m_length = 2;
        other.m_dataUsed = 1;
        other.m_data.inline_[0] = other.m_data.inline_[1] = 0;
    }
    DigitsArray& operator=(const DigitsArray& other) {
        if (this != &other) *this = DigitsArray(other);
        return *this;
    }
    DigitsArray& operator=(DigitsArray&& other) noexcept {
        if (this != &other) {
            Release();
            m_length = other.m_length;
            m_dataUsed = other.m_dataUsed;
            m_heap = other.m_heap;
            m_data = other.m_data;
            other.m_heap = false;
            other.m_length = 2;
            other.m_dataUsed = 1;
            other.m_data.inline_[0] = other.m_data.inline_[1] = 0;
        }
        return *this;
    }
    ~DigitsArray() { Release(); }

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
    void Normalize() {
        const Word* data = Data();
        int32_t used = m_length;
        if (IsNegative()) {
            while (used > 1 && data[used - 1] == AllBits) --used;
            // The word added back shows the sign. An array whose top word is not all ones has
            // no room for it; its last entry already carries the sign, so the count stops there.
            used = used + 1 < m_length ? used + 1 : m_length;
        } else {
            while (used > 1 && data[used - 1] == 0) --used;
        }
        m_dataUsed = used;
    }
    // Drops entries above the used words, keeping the spare top word that carries the sign.
    void Trim() {
        int32_t wanted = IsNegative() ? m_dataUsed : m_dataUsed + 1;
        if (wanted < m_length) m_length = wanted;
    }
    // Makes this `length` entries (at least one) left for the caller to fill, like the
    // Uninitialized constructor, in place.
    Word* Refill(int32_t length) {
        Release();
        Allocate(length < 1 ? 1 : length);
        m_dataUsed = m_length;
        return MutableData();
    }
    // For the stored form: sets the count without looking at the words.
    void SetDataUsedUnchecked(int32_t dataUsed) { m_dataUsed = dataUsed; }

private:
    void Allocate(int32_t length) {
        m_length = length;
        m_heap = length > kInlineWords;
        if (m_heap) m_data.heap = new Word[static_cast<size_t>(length)];
    }
    void Release() {
        if (m_heap) delete[] m_data.heap;
        m_heap = false;
    }

    int32_t m_length = 0;
    int32_t m_dataUsed = 0;
    bool m_heap = false;
    union Storage {
        Word inline_[kInlineWords];
        Word* heap;
    } m_data;
};

}  // namespace pixling
