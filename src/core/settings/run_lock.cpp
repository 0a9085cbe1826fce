#include "core/settings/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace penvox {

RunLock::RunLock(const std::string& lockPath) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_SH) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

RunLock::~RunLock() {
    if (fd_ >= 0) ::close(fd_);  // releases whatever lock is held
}

bool RunLock::releaseAndCheckLast() {
    if (fd_ < 0) return true;
    if (released_) return false;
    released_ = true;
    // Trading the shared hold for an exclusive one succeeds only when no
    // other copy holds the file.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        ::flock(fd_, LOCK_UN);
        return false;
    }
    return true;
}

}  // namespace penvox
