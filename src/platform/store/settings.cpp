/*
 * Looks up named settings in two places, the process environment first and then one JSON file, and
 * falls back to the caller's default. ReadFile and ReadText turn the file's values into plain
 * text, and Find picks the text that wins along with where it came from. The typed Get overloads
 * parse that text on each call and report one that does not fit. Whatever prints a value, Dump or
 * the bad-value report, asks IsSecret first.
 */
#include "platform/store/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/store/user_paths.h"

namespace engine {
namespace {

constexpr std::string_view kEnvPrefix = "PIXLING_";
// One fixed length, so the output does not tell how long the hidden value is.
constexpr std::string_view kMask = "********";

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches the words anywhere in the key and in any case, so "Mail.PasswordFile" counts as well. A
// harmless key masked by accident costs less than a printed password.
bool LooksSecret(std::string_view key) {
    const std::string lower = Lower(key);
    for (std::string_view word : {"secret", "password", "token", "credential", "api_key"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// Line and column of a byte offset, both from 1, as an editor shows them.
std::string Position(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart + 1);
}

// The parser's reason without its "[json.exception...] parse error at ...:"
// head and without the echo of the text it read, which could be a secret.
std::string ParseReason(const std::string& what) {
    std::string reason = what;
    size_t column = reason.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : reason.find(": ", column);
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
    size_t echo = reason.find("; last read:");
    if (echo != std::string::npos) reason.resize(echo);
    // Messages without a column still carry their bracketed head here.
    if (reason.rfind("[json.exception.", 0) == 0 && reason.find("] ") != std::string::npos) {
        reason = reason.substr(reason.find("] ") + 2);
    }
    return reason;
}

}  // namespace

// Case does not matter, so "Yes" and "ON" are true. Other text, the empty one included, gives
// nullopt, which lets Get tell a bad value from false.
std::optional<bool> Settings::ParseFlag(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

// The whole text must be one number that fits an int. "42" gives 42, while "42px" stops early and
// "+42", " 42" and "99999999999" are refused.
std::optional<int> Settings::ParseWholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::filesystem::path Settings::DefaultFile() {
    return UserPaths::ConfigDir() / "settings.json";
}

bool Settings::ReadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // Having no file is normal and counts as success. If the check itself fails, the code goes on
    // and lets the open decide.
    if (!std::filesystem::exists(file, error) && !error) {
        Log::Debug("settings: no file at " + name + "; using the environment and defaults");
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    // Some platforms let a directory be opened as a stream, so that is asked separately.
    if (!in.is_open() || std::filesystem::is_directory(file, error)) {
        Log::Error("settings: cannot read " + name + "; its values are not used");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ReadText(buffer.str(), name);
}

bool Settings::ReadText(const std::string& text, const std::string& name) {
    nlohmann::json root;
    try {
        // Comments (// and /* */) let a settings file explain each of its values.
        root = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and Position takes an offset from 0.
        Log::Error("settings: " + name + " is malformed at " + Position(text, e.byte - 1) + ": " +
                   ParseReason(e.what()) + "; its values are not used");
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double (1e999) is not a syntax fault, but no setting either.
        Log::Error("settings: " + name + " holds a value that cannot be read (" +
                   ParseReason(e.what()) + "); its values are not used");
        return false;
    }
    if (!root.is_object()) {
        Log::Error("settings: " + name + " must hold one JSON object of settings, not " +
                   std::string(root.type_name()) + "; its values are not used");
        return false;
    }

    // Collected aside and moved into place only after every entry has passed, so a bad file leaves
    // the values held before it untouched.
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : root.items()) {
        // Everything is kept as text, so file values go through the same parsing as environment
        // ones: 30 and "30" both read as the int 30. Fractions, null, lists and nested objects are
        // refused.
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number_integer()) {
            values[key] = value.dump();
        } else {
            Log::Error("settings: " + name + ": \"" + key + "\" holds " +
                       std::string(value.type_name()) +
                       "; a setting is text, a whole number or true/false; the file's values "
                       "are not used");
            return false;
        }
    }
    fileValues_ = std::move(values);
    fileName_ = name;
    return true;
}

// The environment name is derived from the key, so a file value can be overridden for one run
// without editing the file. The origin travels with the value for reports and Dump.
std::optional<Settings::Found> Settings::Find(std::string_view key) const {
    const std::string variable = EnvironmentName(key);
    const char* value = std::getenv(variable.c_str());
    // A variable set to nothing counts as not set, so it cannot blank out a value from the file.
    if (value && *value) {
        return Found{value, "environment " + variable};
    }
    auto it = fileValues_.find(key);
    if (it != fileValues_.end()) return Found{it->second, fileName_};
    return std::nullopt;
}

void Settings::ReportBadValue(std::string_view key, const Found& found,
                              std::string_view wanted) const {
    std::string shown = IsSecret(key) ? std::string(kMask) : "\"" + found.value + "\"";
    Log::Error("settings: \"" + std::string(key) + "\" from " + found.origin + " is " + shown +
               ", not " + std::string(wanted) + "; using the default");
}

// Needed for string literals: without this overload a const char* would convert to bool before
// string_view, and the call would pick the bool version.
std::string Settings::Get(std::string_view key, const char* fallback) const {
    return Get(key, std::string_view(fallback));
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    std::optional<Found> found = Find(key);
    return found ? found->value : std::string(fallback);
}

int Settings::Get(std::string_view key, int fallback) const {
    std::optional<Found> found = Find(key);
    if (!found) return fallback;
    std::optional<int> value = ParseWholeNumber(found->value);
    // Text that is no whole number, or too large for an int, is reported and then treated like a
    // missing setting.
    if (!value) {
        ReportBadValue(key, *found, "a whole number");
        return fallback;
    }
    return *value;
}

bool Settings::Get(std::string_view key, bool fallback) const {
    std::optional<Found> found = Find(key);
    if (!found) return fallback;
    std::optional<bool> value = ParseFlag(found->value);
    if (!value) {
        ReportBadValue(key, *found, "true or false");
        return fallback;
    }
    return *value;
}

// Says only that a value exists; it may still fail to parse as the type wanted.
bool Settings::Has(std::string_view key) const {
    return Find(key).has_value();
}

// For keys that hold none of the words LooksSecret knows.
void Settings::MarkSecret(std::string_view key) {
    secrets_.emplace(key);
}

bool Settings::IsSecret(std::string_view key) const {
    return secrets_.count(key) > 0 || LooksSecret(key);
}

std::string Settings::Dump() const {
    // A set, so a key found in both the file and the environment is listed once, and the output is
    // sorted.
    std::set<std::string> keys;
    for (const auto& entry : fileValues_) keys.insert(entry.first);
    for (char** variable = environ; *variable; ++variable) {
        std::string_view entry(*variable);
        if (entry.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        entry.remove_prefix(kEnvPrefix.size());
        // "PIXLING_FULL_SCREEN=1" becomes "full_screen", which Find maps back to the same
        // variable.
        keys.insert(Lower(entry.substr(0, entry.find('='))));
    }
    std::string out;
    for (const std::string& key : keys) {
        std::optional<Found> found = Find(key);
        // Drops names that Find does not resolve, such as an empty variable with no file value
        // behind it.
        if (!found) continue;
        out += key + " = " + (IsSecret(key) ? std::string(kMask) : found->value) + " (" +
               found->origin + ")\n";
    }
    return out;
}

// "window.width" becomes "PIXLING_WINDOW_WIDTH". Every character that is not a letter or digit
// turns into an underscore, so "window-width" shares that variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name(kEnvPrefix);
    for (char c : key) {
        name.push_back(std::isalnum(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : '_');
    }
    return name;
}

}  // namespace engine
