#pragma once
// A folder that takes no new file while a file in it may still be written:
// without write permission for an ordinary user, immutable for a privileged
// one (whom permission bits do not stop). The tests of writes that must not
// go through a temporary file share it.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace penvox::testing {

// False when this file system cannot refuse new files in the folder.
inline bool refuseNewFiles(const std::string& folder, bool refuse) {
    if (::geteuid() != 0) return ::chmod(folder.c_str(), refuse ? 0555 : 0755) == 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = refuse ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Refuses new files in a folder for as long as it lives.
class NewFilesRefused {
public:
    explicit NewFilesRefused(std::string folder) : folder_(std::move(folder)), ok_(refuseNewFiles(folder_, true)) {}
    ~NewFilesRefused() {
        if (ok_) refuseNewFiles(folder_, false);
    }
    NewFilesRefused(const NewFilesRefused&) = delete;
    NewFilesRefused& operator=(const NewFilesRefused&) = delete;
    bool ok() const { return ok_; }

private:
    std::string folder_;
    bool ok_;
};

}  // namespace penvox::testing
