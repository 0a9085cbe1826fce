/*
 * Holds an exclusive flock on a lock file for as long as the object lives.
 */
#include "core/settings/exclusive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace penvox {

ExclusiveLock::ExclusiveLock(const std::string& lockPath) {
    // O_NOFOLLOW refuses a symbolic link as the lock file.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    // A wait cut short by a signal is retried; any other failure closes the file, leaving held()
    // false.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

ExclusiveLock::~ExclusiveLock() {
    if (fd_ >= 0) ::close(fd_);  // the hold goes with the descriptor
}

}  // namespace penvox
