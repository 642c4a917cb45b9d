/*
 * Keeps one set of settings for the process and checks it against a table of known keys.
 * ReloadGameSettings reads the settings file into a fresh object through ReadGameSettings, logs
 * each problem that comes back and then moves the object into place. GameSettings hands it out,
 * and starts that load itself if none has happened yet. A bad value is reported but does not stop
 * the load.
 */
#include "services/game_settings.h"

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace pixling {
namespace {

// Read as Settings::Get reads it, without its log line (the caller tells once).
bool Reads(const engine::Settings& settings, const SettingKey& key) {
    const std::string text = settings.Get(key.name, "");
    switch (key.type) {
        case SettingType::WholeNumber:
            return engine::Settings::ParseWholeNumber(text).has_value();
        case SettingType::Flag:
            return engine::Settings::ParseFlag(text).has_value();
        case SettingType::Text:
            return true;
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return true;
}

// The settings of the process, and whether they were read yet.
struct Loaded {
    engine::Settings settings;
    // Set after a load with problems too, so a bad file is not read and logged again at each
    // GameSettings call.
    bool read = false;
};

Loaded& Process() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

// Only keys listed here are checked, so a number or flag left out gets no report of a wrong value.
// Text entries pass whatever they hold.
const std::vector<SettingKey>& KnownSettings() {
    static const std::vector<SettingKey> keys = {
        {"data_dir", SettingType::Text, "folder of the save"},
        {"font", SettingType::Text, "font file of the texts"},
        {"content_dir", SettingType::Text, "folder of the content"},
        {"backend_url", SettingType::Text, "address of the game backend"},
        {"backend_client_id", SettingType::Text, "the game's id at the backend"},
        {"backend_client_secret", SettingType::Text, "the game's credential at the backend"},
        {"backend_ca_file", SettingType::Text, "certificate authorities the backend is checked by"},
        {"backend_timeout_ms", SettingType::WholeNumber, "how long a backend call may take"},
        {"player_email", SettingType::Text, "the player's address at the game services"},
        {"game_services_url", SettingType::Text, "address of the game services"},
        {"game_services_project_id", SettingType::Text, "the game-services project"},
        {"achievement_chicken_dinner", SettingType::Text, "game-services achievement id"},
        {"achievement_harpy_time", SettingType::Text, "game-services achievement id"},
        {"achievement_grownup", SettingType::Text, "game-services achievement id"},
        {"achievement_finding_you", SettingType::Text, "game-services achievement id"},
        {"achievement_be_careful", SettingType::Text, "game-services achievement id"},
        {"leaderboard_wave", SettingType::Text, "game-services leaderboard id"},
        {"ad_app_primary", SettingType::Text, "the game's id at the first ad network"},
        {"ad_unit_primary", SettingType::Text, "rewarded ad unit of the first network"},
        {"ad_unit_primary_test", SettingType::Text, "test ad unit of the first network"},
        {"ad_game_fallback", SettingType::Text, "the game's id at the second ad network"},
        {"ad_unit_fallback", SettingType::Text, "rewarded ad unit of the second network"},
        {"ad_test_mode", SettingType::Flag, "ad networks in their test configuration"},
        {"ad_length_seconds", SettingType::WholeNumber, "seconds before an ad can be closed"},
        {"ad_fill_primary", SettingType::Flag, "whether the first ad network has ads to show"},
        {"ad_fill_fallback", SettingType::Flag, "whether the second ad network has ads"},
        {"gift_first_seconds", SettingType::WholeNumber, "seconds to the first falling gift"},
        {"analytics_enabled", SettingType::Flag, "whether analytics events are kept"},
    };
    return keys;
}

std::vector<std::string> ReadGameSettings(engine::Settings& settings, const std::string& file) {
    std::vector<std::string> problems;
    // Marked before the reading, so the mark is in place by the time the file's own faults are
    // logged.
    settings.MarkSecret("backend_client_secret");
    if (!settings.ReadFile(file)) {
        problems.push_back("settings: " + file + " is not used (see the error above)");
    }
    // Runs after a failed read as well, because a value may come from a key's PIXLING_ override
    // instead of the file.
    for (const SettingKey& key : KnownSettings()) {
        if (settings.Has(key.name) && !Reads(settings, key)) {
            // The line names the key and leaves out the value. Text keys never get here, so two
            // wordings are enough: "soon" for gift_first_seconds is reported as not a whole
            // number.
            problems.push_back(
                "settings: \"" + std::string(key.name) + "\" is not a " +
                (key.type == SettingType::Flag ? "true/false value" : "whole number") +
                "; its default is used");
        }
    }
    return problems;
}

void ReloadGameSettings() {
    engine::Settings fresh;
    for (const std::string& problem :
         ReadGameSettings(fresh, engine::Settings::DefaultFile().string())) {
        engine::Log::Error(problem);
    }
    // The object is assigned into, not replaced: a reference from an earlier GameSettings call
    // stays valid but shows the new values.
    Process().settings = std::move(fresh);
    Process().read = true;
}

const engine::Settings& GameSettings() {
    if (!Process().read) ReloadGameSettings();
    return Process().settings;
}

}  // namespace pixling
