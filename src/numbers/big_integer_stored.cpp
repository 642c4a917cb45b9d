// The stored form {"m_digits": {"m_data": [...], "m_dataUsed": n}} and adoption of a word
// store read from it.

#include <nlohmann/json.hpp>

#include "numbers/big_integer.h"
#include "numbers/errors.h"

namespace pixling {

namespace {

using Word = DigitsArray::Word;

[[noreturn]] void Malformed(const std::string& what) {
    throw FormatError("stored big number: " + what);
}

const nlohmann::json& Field(const nlohmann::json& record, const char* name, const char* where) {
    if (!record.is_object()) Malformed(std::string(where) + " is not a record");
    auto it = record.find(name);
    if (it == record.end()) Malformed(std::string(where) + " has no \"" + name + "\"");
    return *it;
}

}  // namespace

BigInteger::BigInteger(DigitsArray digits) {
    int32_t length = digits.Length();
    int32_t used = digits.DataUsed();
    const Word* data = digits.Data();
    Word sign = digits.IsNegative() ? DigitsArray::AllBits : 0;
    // A count of 0 means zero whatever the words hold.
    if (used == 0) return;
    bool consistent = used <= length;
    for (int32_t i = used; consistent && i < length; ++i) consistent = data[i] == sign;
    // The top entry must be a whole sign word for the count to be well defined.
    // A negative value also needs room above its used words for the word that shows the sign.
    consistent = consistent && data[length - 1] == sign && (sign == 0 || length >= 2);
    if (consistent) {
        digits.Normalize();
        m_digits = std::move(digits);
        return;
    }
    // The used words with the sign taken from the top entry, plus a spare sign word. A count
    // beyond the array reads the missing words as sign words, never past the array's end.
    DigitsArray repaired(used + 1);
    Word* out = repaired.MutableData();
    for (int32_t i = 0; i < used; ++i) out[i] = i < length ? data[i] : sign;
    out[used] = sign;
    repaired.Normalize();
    m_digits = std::move(repaired);
}

void to_json(nlohmann::json& json, const BigInteger& value) {
    const DigitsArray& digits = value.Digits();
    nlohmann::json words = nlohmann::json::array();
    for (int32_t i = 0; i < digits.Length(); ++i) words.push_back(digits.Data()[i]);
    json = {{"m_digits", {{"m_data", std::move(words)}, {"m_dataUsed", digits.DataUsed()}}}};
}

void from_json(const nlohmann::json& json, BigInteger& value) {
    const nlohmann::json& record = Field(json, "m_digits", "the value");
    const nlohmann::json& words = Field(record, "m_data", "\"m_digits\"");
    const nlohmann::json& usedField = Field(record, "m_dataUsed", "\"m_digits\"");
    if (!words.is_array()) Malformed("\"m_data\" is not an array");
    if (words.empty()) Malformed("\"m_data\" is empty");
    if (words.size() > static_cast<size_t>(INT32_MAX)) Malformed("\"m_data\" is too long");
    if (!usedField.is_number_integer()) Malformed("\"m_dataUsed\" is not an integer");
    int64_t length = static_cast<int64_t>(words.size());
    int64_t used = usedField.get<int64_t>();
    if (usedField.is_number_unsigned() &&
        usedField.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        used = -1;
    if (used < 0 || used > length)
        Malformed("\"m_dataUsed\" " + usedField.dump() + " is outside 0.." +
                  std::to_string(length));
    DigitsArray digits(static_cast<int32_t>(length));
    Word* data = digits.MutableData();
    for (int64_t i = 0; i < length; ++i) {
        const nlohmann::json& word = words[static_cast<size_t>(i)];
        bool valid =
            word.is_number_unsigned() || (word.is_number_integer() && word.get<int64_t>() >= 0);
        if (!valid || word.get<uint64_t>() > DigitsArray::AllBits)
            Malformed("\"m_data\"[" + std::to_string(i) + "] " +
                      (word.is_structured()
                           ? std::string("a ") + word.type_name()
                           : word.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
                      " is not an unsigned 32-bit word");
        data[i] = static_cast<Word>(word.get<uint64_t>());
    }
    digits.SetDataUsedUnchecked(static_cast<int32_t>(used));
    value = BigInteger(std::move(digits));
}

}  // namespace pixling
