/*
 * Builds a word store from listed words, at least one entry long, trusting the caller's used-word
 * count.
 */
#include "numbers/digits_array.h"

#include <algorithm>

namespace pixling {

DigitsArray::DigitsArray(std::initializer_list<Word> words, int32_t dataUsed) {
    Allocate(std::max<int32_t>(static_cast<int32_t>(words.size()), 1));
    MutableData()[0] = 0;
    std::copy(words.begin(), words.end(), MutableData());
    m_dataUsed = dataUsed;
}

}  // namespace pixling
