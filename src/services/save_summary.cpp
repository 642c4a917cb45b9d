/*
 * Reads a short summary out of a save file and words it for the command line or for the game.
 * ReadSaveSummary first asks whether the file is readable, then parses one key at a time,
 * replacing missing or odd values by defaults, so one bad key does not hide the others. Both text
 * functions test readable before they use the other fields.
 */
#include "services/save_summary.h"

#include <nlohmann/json.hpp>

#include "numbers/value_assets.h"
#include "platform/store/save_backups.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"

namespace pixling {
namespace {

nlohmann::json Parsed(const std::filesystem::path& file, const char* key) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // Member treats as not being an object.
    return nlohmann::json::parse(engine::SaveBackups::ReadKey(file, key), nullptr, false);
}

// The integer member `name` of a stored object, or `otherwise` when it is missing.
int64_t Member(const nlohmann::json& stored, const char* name, int64_t otherwise) {
    // The order matters: indexing a const object by a name it lacks is undefined, so contains has
    // to come first. A fraction such as 3.0 is not an integer here and gives the default.
    if (!stored.is_object() || !stored.contains(name) || !stored[name].is_number_integer()) {
        return otherwise;
    }
    return stored[name].get<int64_t>();
}

}  // namespace

SaveSummary ReadSaveSummary(const std::filesystem::path& file) {
    SaveSummary s;
    s.readable = engine::SaveBackups::Readable(file);
    if (!s.readable) return s;
    // A key not yet written is the new player's value.
    s.form = Member(Parsed(file, "characterData"), "id", 0) + 1;
    // The stored wave counts from 0: a stored 11 is shown as 12, and a missing value as 0 + 1 = 1.
    s.wave = Member(Parsed(file, "currentWave"), "value", 0) + 1;
    BigIntegerVariable pixel;
    // A stored value of the wrong form makes the conversion throw; catching it here keeps the form
    // and wave already read.
    try {
        const nlohmann::json stored = Parsed(file, "pixel");
        if (!stored.is_discarded()) from_json(stored, pixel);
    } catch (const std::exception&) {
    }
    s.pixels = pixel.Value().ToShortString();
    return s;
}

std::string SummaryLine(const SaveSummary& s) {
    if (!s.readable) return "unreadable";
    return "form " + std::to_string(s.form) + ", wave " + std::to_string(s.wave) + ", " + s.pixels +
           " pixels";
}

std::string SummaryText(const SaveSummary& s) {
    if (!s.readable) return TextManager::Translate("BackupUnreadable");
    return FormatText(TextManager::Translate("SaveLine"),
                      {std::to_string(s.form), std::to_string(s.wave), s.pixels});
}

}  // namespace pixling
