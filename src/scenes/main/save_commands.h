#pragma once
// The save's command-line actions, run instead of the game:
//   --backups              lists the rolling backups (time, form, wave, pixels)
//   --restore-backup N     puts backup N back (the current save becomes a backup first)
//   --export-save FILE     writes the whole save as one JSON document
//   --import-save FILE     checks FILE completely, then replaces the save with it
// They act on PIXLING_SAVE when set, else on the player's save in the data folder.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pixling {

struct SaveCommand {
    std::string action;    // "--backups", "--restore-backup", "--export-save", "--import-save"
    std::string argument;  // N or FILE
};

// Takes a save action out of the command line (argv without the program name); the other words
// stay. An action without its argument gives an empty argument.
std::optional<SaveCommand> TakeSaveCommand(std::vector<std::string>& words);

// Runs it; the exit code (0 done, 1 failed, 2 wrong use).
int RunSaveCommand(const SaveCommand& command, std::ostream& out, std::ostream& err);

// The lines --help adds for them.
std::string SaveCommandUsage();

}  // namespace pixling
