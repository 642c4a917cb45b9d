#pragma once
// Shape checks the save store runs on JSON before converting it. The JSON
// library converts loosely (1.5 read as an int gives 1, true read as an int
// gives 1, a too large number wraps), which would hand the game a wrong value
// instead of reporting a stored value that does not fit.

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::detail {

// Game values nest a few levels; a text nested deeper than this was made outside the game, and
// walking it recursively (to print or convert it) could exhaust the stack.
inline constexpr int kMaxStoredNesting = 128;

// Whether the JSON text opens more than kMaxStoredNesting arrays or objects inside each other;
// judged on the text, before anything is parsed.
inline bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxStoredNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
bool FitsInteger(const nlohmann::json& json) {
    if (json.is_number_unsigned()) return std::in_range<T>(json.get<uint64_t>());
    if (json.is_number_integer()) return std::in_range<T>(json.get<int64_t>());
    return false;
}

// True when json has the shape of T. Numbers, bools, text, enumerations and
// lists of them are checked here; other types are judged by their from_json.
template <class T>
bool Fits(const nlohmann::json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        return json.is_boolean();
    } else if constexpr (std::is_enum_v<T>) {
        return FitsInteger<std::underlying_type_t<T>>(json);
    } else if constexpr (std::is_integral_v<T>) {
        return FitsInteger<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        return json.is_number() &&
               std::abs(json.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return json.is_string();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        for (const nlohmann::json& element : json) {
            if (!Fits<typename T::value_type>(element)) return false;
        }
        return true;
    } else {
        return true;
    }
}

// True when Fits<T> checks every part of T, so that converting a fitting
// value cannot fail halfway.
template <class T>
constexpr bool FullyChecked() {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (IsVector<T>::value) {
        return FullyChecked<typename T::value_type>();
    } else {
        return false;
    }
}

// JSON has no infinity or NaN; the library would write them as null and the
// value would be lost on the next load.
inline bool AllFinite(const nlohmann::json& json) {
    if (json.is_number_float()) return std::isfinite(json.get<double>());
    if (json.is_structured()) {
        for (const nlohmann::json& element : json) {
            if (!AllFinite(element)) return false;
        }
    }
    return true;
}

}  // namespace engine::detail
