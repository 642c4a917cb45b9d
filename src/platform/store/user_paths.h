#pragma once
// Where the game keeps the player's files: the data folder (save store) and
// the config folder (settings file).

#include <filesystem>

namespace engine {

class Settings;

class UserPaths {
public:
    // PIXLING_DATA_DIR, else $XDG_DATA_HOME/pixling, else ~/.local/share/pixling.
    static std::filesystem::path DataDir();
    // As above, but the setting "data_dir" (file or PIXLING_DATA_DIR) comes first.
    static std::filesystem::path DataDir(const Settings& settings);
    // PIXLING_CONFIG_DIR, else $XDG_CONFIG_HOME/pixling, else ~/.config/pixling.
    static std::filesystem::path ConfigDir();

    // Creates the folder and its parents when missing. Logs the reason and
    // returns false when it cannot.
    static bool CreateFolder(const std::filesystem::path& folder);
};

}  // namespace engine
