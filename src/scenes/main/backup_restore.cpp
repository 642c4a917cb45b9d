#include "scenes/main/backup_restore.h"

#include "platform/core/log.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

struct Pending {
    fs::path storeFile;
    std::optional<engine::SaveBackups::Entry> chosen;  // asked for, not yet done
    std::optional<RestoreOutcome> outcome;             // done, not yet told
};

// One program has one save in play, and the scene that asked is gone when the request is done.
Pending& State() {
    static Pending pending;
    return pending;
}

}  // namespace

void RequestBackupRestore(const fs::path& storeFile, const engine::SaveBackups::Entry& chosen) {
    State() = Pending{storeFile, chosen, std::nullopt};
}

void ApplyRequestedRestore(const fs::path& storeFile, int64_t unixSeconds) {
    Pending& pending = State();
    if (!pending.chosen) return;
    if (pending.storeFile != storeFile) {
        pending = Pending{};
        return;
    }
    RestoreOutcome outcome;
    outcome.backupTime = pending.chosen->unixSeconds;
    outcome.restored =
        engine::SaveBackups(storeFile).Restore(*pending.chosen, unixSeconds, outcome.error);
    if (outcome.restored) {
        engine::Log::Debug("save: the backup " + pending.chosen->file.string() + " was put back");
    } else {
        engine::Log::Error("save: the backup was not put back: " + outcome.error);
    }
    pending.chosen.reset();
    pending.outcome = outcome;
}

std::optional<RestoreOutcome> TakeRestoreOutcome(const fs::path& storeFile) {
    Pending& pending = State();
    if (!pending.outcome || pending.storeFile != storeFile) return std::nullopt;
    std::optional<RestoreOutcome> outcome = pending.outcome;
    pending = Pending{};
    return outcome;
}

}  // namespace pixling
