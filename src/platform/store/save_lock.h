#pragma once
// An exclusive hold on a save file for as long as a run writes it, so two copies of the game
// can never overwrite each other's progress. The hold is a lock on "<save>.lock" beside the
// file (flock); the system lets it go when the process ends, however it ends.
//
// Within one process the hold is shared: taking it again (a rebuilt scene) gives the same one.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SaveLock {
public:
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The hold on `save`, or nullptr with `why` naming the save when another process has it.
    static std::shared_ptr<SaveLock> Take(const std::filesystem::path& save, std::string& why);

private:
    SaveLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    std::filesystem::path file_;
    int fd_;
};

}  // namespace engine
