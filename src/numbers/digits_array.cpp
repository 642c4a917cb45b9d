#include "numbers/digits_array.h"

#include <algorithm>
#include <cstring>

namespace pixling {

DigitsArray::DigitsArray() : DigitsArray(2) { m_dataUsed = 1; }

DigitsArray::DigitsArray(int32_t length) {
    Allocate(std::max<int32_t>(length, 1));
    std::memset(MutableData(), 0, sizeof(Word) * static_cast<size_t>(m_length));
    m_dataUsed = m_length;
}

DigitsArray::DigitsArray(std::initializer_list<Word> words, int32_t dataUsed) {
    Allocate(std::max<int32_t>(static_cast<int32_t>(words.size()), 1));
    MutableData()[0] = 0;
    std::copy(words.begin(), words.end(), MutableData());
    m_dataUsed = dataUsed;
}

DigitsArray::DigitsArray(const DigitsArray& other) {
    Allocate(other.m_length);
    std::memcpy(MutableData(), other.Data(), sizeof(Word) * static_cast<size_t>(m_length));
    m_dataUsed = other.m_dataUsed;
}

DigitsArray::DigitsArray(DigitsArray&& other) noexcept
    : m_length(other.m_length), m_dataUsed(other.m_dataUsed), m_heap(other.m_heap) {
    if (m_heap) {
        m_data.heap = other.m_data.heap;
        other.m_heap = false;
        other.m_length = 1;
        other.m_dataUsed = 1;
        other.m_data.inline_[0] = 0;
    } else {
        std::memcpy(m_data.inline_, other.m_data.inline_, sizeof(Word) * static_cast<size_t>(m_length));
    }
}

DigitsArray& DigitsArray::operator=(const DigitsArray& other) {
    if (this != &other) {
        DigitsArray copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DigitsArray& DigitsArray::operator=(DigitsArray&& other) noexcept {
    if (this != &other) {
        Release();
        new (this) DigitsArray(std::move(other));
    }
    return *this;
}

DigitsArray::~DigitsArray() { Release(); }

void DigitsArray::Allocate(int32_t length) {
    m_length = length;
    m_heap = length > kInlineWords;
    if (m_heap) m_data.heap = new Word[static_cast<size_t>(length)];
}

void DigitsArray::Release() {
    if (m_heap) delete[] m_data.heap;
    m_heap = false;
}

void DigitsArray::Normalize() {
    const Word* data = Data();
    int32_t used = m_length;
    if (IsNegative()) {
        while (used > 1 && data[used - 1] == AllBits) --used;
        // The word added back shows the sign. An array whose top word is not all ones has no
        // room for it; its last entry already carries the sign, so the count stops there.
        used = std::min(used + 1, m_length);
    } else {
        while (used > 1 && data[used - 1] == 0) --used;
    }
    m_dataUsed = used;
}

void DigitsArray::Trim() {
    int32_t wanted = IsNegative() ? m_dataUsed : m_dataUsed + 1;
    if (wanted < m_length) m_length = wanted;
}

}  // namespace pixling
