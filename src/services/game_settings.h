#pragma once
// The machine's settings of the game (settings.json in the config folder, each key overridable
// by PIXLING_<KEY>): read once at start, checked key by key. A malformed file, or a value of
// the wrong type, is logged with the key's name and the game runs on the defaults.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

namespace pixling {

enum class SettingType { Text, WholeNumber, Flag };

struct SettingKey {
    const char* name;
    SettingType type;
    const char* meaning;
};

// Every key the game reads, with its type.
const std::vector<SettingKey>& KnownSettings();

// The process's settings; the file is read on the first call.
const engine::Settings& GameSettings();

// Reads `file` into a fresh settings object and checks every known key; each problem is logged
// and returned as one line. With problems in the file itself nothing of it is used.
std::vector<std::string> ReadGameSettings(engine::Settings& settings, const std::string& file);

}  // namespace pixling
