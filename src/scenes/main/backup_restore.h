#pragma once
// A backup the player chose in the game is put back between two runs of the main scene: the
// running game holds its save open, so the restore waits until that scene is gone and is done
// before the next one opens the file, the same way the command line's --restore-backup does it
// (the save it replaces becomes a backup first). The next main scene then tells how it went.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/save_backups.h"

namespace pixling {

// Puts `chosen` back in place of `storeFile` at the next start of the scenes.
void RequestBackupRestore(const std::filesystem::path& storeFile,
                          const engine::SaveBackups::Entry& chosen);

// Before anything opens `storeFile`: does the restore asked for it, if any; a request for
// another file is dropped.
void ApplyRequestedRestore(const std::filesystem::path& storeFile, int64_t unixSeconds);

struct RestoreOutcome {
    bool restored = false;
    int64_t backupTime = 0;  // when the backup put back was made
    std::string error;       // why it was not, when it was not
};

// The outcome of the restore done for `storeFile`, once.
std::optional<RestoreOutcome> TakeRestoreOutcome(const std::filesystem::path& storeFile);

}  // namespace pixling
