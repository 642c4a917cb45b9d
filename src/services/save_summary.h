#pragma once
// What a save file holds, in the few words a player tells saves apart by: the form, the wave and
// the pixels. Read straight from a store file (a backup, or the save itself once written),
// without changing it; the backups list of the command line and of the game both use it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace pixling {

struct SaveSummary {
    bool readable = false;  // false: a damaged file, nothing below is known
    // Counted from 1, as the game screen shows them: the first form is form 1.
    int64_t form = 1;
    int64_t wave = 1;
    std::string pixels = "0";  // the short format (1.23K)
};

SaveSummary ReadSaveSummary(const std::filesystem::path& file);

// "form 6, wave 12, 1.23K pixels", or "unreadable" (the command line's English).
std::string SummaryLine(const SaveSummary& summary);
// The same in the player's language.
std::string SummaryText(const SaveSummary& summary);

}  // namespace pixling
