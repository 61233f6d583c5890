/*
 * Takes the lock in the constructor with flock and gives it up in the destructor by closing the
 * file. The descriptor stays open only in the Held state; every other outcome leaves it at -1.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // An error here is not reported by itself: without the folder the open below fails, and its
    // errno becomes the reason.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = FilePath(folder);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file someone else made read-only still takes a lock when opened for reading.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
    } else {
        reason_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
    }
    // Runs after reason_ is built, because close may change errno.
    if (state_ != State::Held) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing the file releases the lock
}

std::filesystem::path FolderLock::FilePath(const std::filesystem::path& folder) {
    return folder / "instance.lock";
}

} // namespace engine
