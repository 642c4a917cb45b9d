/*
 * Turns JSON values into typed column values and words the complaint when one does not fit. Each
 * Read checks the JSON kind first, then the range or text where needed, and stores into `out` only
 * on success; the problem comes back as text, not as an exception. Messages quote the value
 * through DescribeJson, which lets Render stop early on long or deep values and then cuts the
 * result to length.
 */
#include "numbers/column_types.h"

#include <cmath>
#include <limits>
#include <utility>

namespace pixling {
namespace {

constexpr size_t kQuoteLimit = 40;
// Deeper lists and records are shown as "..." : a stored value may be nested far deeper than
// the stack allows a full rendering to recurse.
constexpr int kQuoteDepth = 8;

std::string Scalar(const nlohmann::json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw while an error message is being built.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The compact JSON text of `value`, stopped soon after kQuoteLimit characters.
void Render(const nlohmann::json& value, int depth, std::string& out) {
    if (!value.is_structured()) {
        out += Scalar(value);
        return;
    }
    const bool list = value.is_array();
    out += list ? '[' : '{';
    if (depth >= kQuoteDepth && !value.empty()) out += "...";
    bool first = true;
    for (auto it = value.begin(); depth < kQuoteDepth && it != value.end(); ++it) {
        // Leaving without the closing bracket is harmless: the text is already over the limit, so
        // DescribeJson cuts it and adds "...".
        if (out.size() > kQuoteLimit) return;
        if (!first) out += ',';
        first = false;
        if (!list) out += Scalar(it.key()) + ':';
        Render(*it, depth + 1, out);
    }
    out += list ? ']' : '}';
}

template <class Int>
std::string ReadInteger(const nlohmann::json& json, Int& out, const char* what) {
    std::string expected = std::string("expected ") + what + ", got " + DescribeJson(json);
    if (!json.is_number_integer()) return expected;
    // Unsigned values are read as uint64_t because the largest of them would turn negative as
    // int64_t: 18446744073709551615 would pass as -1. A real such as 1.0 was already refused
    // above.
    if (json.is_number_unsigned()) {
        if (!std::in_range<Int>(json.get<uint64_t>())) return expected + " (out of range)";
        out = static_cast<Int>(json.get<uint64_t>());
    } else {
        if (!std::in_range<Int>(json.get<int64_t>())) return expected + " (out of range)";
        out = static_cast<Int>(json.get<int64_t>());
    }
    return {};
}

}  // namespace

std::string DescribeJson(const nlohmann::json& value) {
    std::string text;
    Render(value, 0, text);
    if (text.size() > kQuoteLimit) text = text.substr(0, kQuoteLimit) + "...";
    return text;
}

bool IsDecimalText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string ColumnType<int32_t>::Read(const nlohmann::json& json, int32_t& out) {
    return ReadInteger(json, out, "a 32-bit integer");
}

std::string ColumnType<int64_t>::Read(const nlohmann::json& json, int64_t& out) {
    return ReadInteger(json, out, "a 64-bit integer");
}

std::string ColumnType<double>::Read(const nlohmann::json& json, double& out) {
    if (!json.is_number()) return "expected a number, got " + DescribeJson(json);
    out = json.get<double>();
    return {};
}

std::string ColumnType<float>::Read(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return "expected a number, got " + DescribeJson(json);
    double v = json.get<double>();
    // Checked before the cast, since converting a finite double beyond float's range is undefined
    // behaviour.
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        return "expected a 32-bit real number, got " + DescribeJson(json) + " (out of range)";
    }
    out = static_cast<float>(v);
    return {};
}

std::string ColumnType<bool>::Read(const nlohmann::json& json, bool& out) {
    if (!json.is_boolean()) return "expected true or false, got " + DescribeJson(json);
    out = json.get<bool>();
    return {};
}

std::string ColumnType<std::string>::Read(const nlohmann::json& json, std::string& out) {
    if (!json.is_string()) return "expected a text, got " + DescribeJson(json);
    out = json.get<std::string>();
    return {};
}

// Stricter than the BigInteger constructor, which trims white space: " 1500 " is refused here, and
// so is the plain number 1500. The check also keeps the constructor from throwing.
std::string ColumnType<BigInteger>::Read(const nlohmann::json& json, BigInteger& out) {
    if (!json.is_string() || !IsDecimalText(json.get_ref<const std::string&>())) {
        return "expected decimal digits in a text (\"1500\"), got " + DescribeJson(json);
    }
    out = BigInteger(json.get_ref<const std::string&>());
    return {};
}

}  // namespace pixling
