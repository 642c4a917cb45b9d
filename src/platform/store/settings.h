#pragma once
// Configuration that belongs to the machine, not to the player's progress:
// backend address and credentials, ad and game-services ids, font path, data
// folder. Read from a settings file (one JSON object of text, whole-number and
// true/false values; // and /* */ comments are allowed); every key can be overridden by the
// environment variable PIXLING_<KEY upper-cased>, e.g. "backend_url" by PIXLING_BACKEND_URL; an
// empty variable counts as unset.
//
// Keys are lower_snake_case. Secret values never reach the log: keys marked
// secret, and any key whose name contains "secret", "password", "token",
// "credential" or "api_key", are masked in Dump() and in error messages.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // No file yet: only the environment and the defaults given to Get.
    Settings() = default;

    // The config folder's settings.json.
    static std::filesystem::path DefaultFile();

    // Takes the values of a settings file, replacing those of an earlier
    // file. A missing file is fine (a fresh machine). An unreadable or
    // malformed one is logged with its name and the line and column of the
    // fault; nothing of it is taken and false is returned.
    bool ReadFile(const std::filesystem::path& file);
    // The same for the text of a settings file; `name` is what the log calls it.
    bool ReadText(const std::string& text, const std::string& name);

    // Environment first, then the file, then the fallback. A value that does
    // not read as the asked type is logged and the fallback is used.
    std::string Get(std::string_view key, const char* fallback) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    int Get(std::string_view key, int fallback) const;
    bool Get(std::string_view key, bool fallback) const;

    // Whether the environment or the file gives `key` a value.
    bool Has(std::string_view key) const;

    // How Get reads a whole number and a true/false value (true/false, 1/0, yes/no, on/off,
    // in any case); nothing when `text` is not one.
    static std::optional<int> ParseWholeNumber(std::string_view text);
    static std::optional<bool> ParseFlag(std::string_view text);

    void MarkSecret(std::string_view key);
    bool IsSecret(std::string_view key) const;

    // One "key = value (origin)" line per setting from the file or the
    // environment, sorted by key, secrets masked. Safe to log.
    std::string Dump() const;

    // "backend_url" -> "PIXLING_BACKEND_URL".
    static std::string EnvironmentName(std::string_view key);

private:
    struct Found {
        std::string value;
        std::string origin;
    };
    std::optional<Found> Find(std::string_view key) const;
    void ReportBadValue(std::string_view key, const Found& found, std::string_view wanted) const;

    std::map<std::string, std::string, std::less<>> fileValues_;
    std::string fileName_;
    std::set<std::string, std::less<>> secrets_;
};

}  // namespace engine
