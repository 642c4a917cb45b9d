#pragma once
// The machine's settings of the game (settings.json in the config folder, each key overridable
// by PIXLING_<KEY>): read when a game scene is built, checked key by key. A malformed file, or a
// value of the wrong type, is logged with the key's name and the game runs on the defaults.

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

// The settings of the scene being built or played: those of the last ReloadGameSettings, or
// of the first call when none was made yet. Everything the scene takes from settings.json
// comes from here, so all of it reads the same file.
const engine::Settings& GameSettings();

// Reads settings.json (from the config folder of now) into GameSettings() and logs each problem.
// The game scene's build calls it first, so a changed file or folder counts from the next build.
void ReloadGameSettings();

// Reads `file` into a fresh settings object and checks every known key; each problem is
// returned as one line (a fault of the file itself is also logged by the reading). With problems in
// the file itself nothing of it is used.
std::vector<std::string> ReadGameSettings(engine::Settings& settings, const std::string& file);

}  // namespace pixling
