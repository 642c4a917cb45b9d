/*
 * Keeps a second process from using the same save by holding flock on a companion ".lock" file.
 * Take first looks for a lock this process already holds and shares it; only otherwise does it
 * open and lock the file. The lock is released when its last shared owner goes.
 */
#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Weak entries, so the map itself does not keep a lock alive.
std::map<fs::path, std::weak_ptr<SaveLock>>& Held() {
    static std::map<fs::path, std::weak_ptr<SaveLock>> held;
    return held;
}

// Different spellings of one path should give one key: a second flock through a new descriptor
// would be refused even within this process.
fs::path LockFileOf(const fs::path& save) {
    std::error_code ignored;
    const fs::path absolute = fs::weakly_canonical(save, ignored);
    return (absolute.empty() ? save : absolute).string() + ".lock";
}

}  // namespace

std::shared_ptr<SaveLock> SaveLock::Take(const fs::path& save, std::string& why) {
    const fs::path file = LockFileOf(save);
    if (auto held = Held()[file].lock()) return held;
    std::error_code ignored;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "the save " + save.string() + " cannot be locked: " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        why = error == EWOULDBLOCK
                  ? "the save " + save.string() +
                        " is in use by another copy of pixling; close it first"
                  : "the save " + save.string() + " cannot be locked: " + std::strerror(error);
        return nullptr;
    }
    std::shared_ptr<SaveLock> lock(new SaveLock(file, fd));
    Held()[file] = lock;
    return lock;
}

SaveLock::~SaveLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace engine
