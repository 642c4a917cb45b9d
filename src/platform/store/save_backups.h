#pragma once
// Rolling copies of a save store file, in a "backups" folder next to it, named after the file
// and the time of the copy ("save-1767000000.db"). Each copy is made by
// SQLite's online backup into a temporary file that is renamed into place, so a copy is either
// whole or absent, never half-written. The newest kKeep copies are kept.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class SaveStore;

class SaveBackups {
public:
    static constexpr size_t kKeep = 8;

    struct Entry {
        std::filesystem::path file;
        int64_t unixSeconds = 0;  // when the copy was made
    };

    // Copies of `storeFile` live in storeFile's folder / "backups".
    explicit SaveBackups(std::filesystem::path storeFile);

    const std::filesystem::path& Folder() const { return folder_; }

    // Copies the open store; then removes all but the newest kKeep copies. The reason of a
    // failure is logged; false then.
    bool Make(const SaveStore& store, int64_t unixSeconds, bool prune = true);
    // Removes all but the newest kKeep copies.
    void Prune() const;
    // The stored JSON text of `key` in a store file, read without changing the file; empty when
    // the file or the key cannot be read.
    static std::string ReadKey(const std::filesystem::path& file, const std::string& key);
    // Newest first.
    std::vector<Entry> List() const;
    // True when SQLite reads `file` whole as a save store (every page checked, its table there);
    // a truncated or overwritten copy is false and must not be put back.
    static bool Readable(const std::filesystem::path& file);

    // Copies a backup file over the store file (which must not be open), replacing it whole,
    // journals included. False, with the reason logged, when it cannot.
    static bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to);
    // Puts `chosen` back in place of the store file (which must not be open): the save it
    // replaces, when there is one, becomes a backup first (made at `unixSeconds`), so nothing
    // is lost; then the oldest copies beyond kKeep go. False with `error` set, and the store
    // file as it was, when the copy is unreadable or cannot be kept or put back.
    bool Restore(const Entry& chosen, int64_t unixSeconds, std::string& error);

private:
    std::filesystem::path storeFile_;
    std::filesystem::path folder_;
    std::string prefix_;
};

}  // namespace engine
