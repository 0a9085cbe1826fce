#include "core/documents/atomic_file.h"

#include "core/errors/reasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace penvox::files {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on link chains

// The file a write lands in. A link is followed hop by hop rather than with
// realpath(), so a link whose target does not exist yet still leads there
// (as the shell's "echo > link" does) instead of being replaced by a file.
bool resolveTarget(const std::string& path, std::string& target, int& errnoValue) {
    target = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;  // a regular file, something else, or nothing yet
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            errnoValue = errno;
            return false;
        }
        if (static_cast<std::size_t>(n) >= link.size()) {
            // The link changed under us; take another look.
            continue;
        }
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) {
            errnoValue = ENOENT;
            return false;
        }
        target = link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    errnoValue = ELOOP;
    return false;
}

// The temporary files of this program: ".penvox-<pid>-<n>.tmp".
bool temporaryName(std::string_view name, long& pid) {
    constexpr std::string_view prefix = ".penvox-", suffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0) return false;
    pid = 0;
    for (const char c : middle.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100000000) return false;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : middle.substr(dash + 1))
        if (c < '0' || c > '9') return false;
    return true;
}

// Removes what a crash left: temporary files of a process that no longer
// runs, or older than a minute (a live writer is done with its file long
// before that).
void removeLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!temporaryName(entry->d_name, pid)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool gone = pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (gone || now - st.st_mtime > 60) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Writes `data` at `offset` on, whole; false with errno set when it stops
// short. `landed` tells whether any byte reached the file.
bool writeAllAt(int fd, std::string_view data, off_t offset, bool& landed) {
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        landed = true;
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Reads `size` bytes from the file's start; nullopt with errno set when it cannot.
std::optional<std::string> readAt(int fd, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;  // shorter than it was a moment ago
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

// Makes sure the new content will find room before its first byte goes over
// the old one: the room is taken now (without changing the file's length, so
// the file still holds its old content), or, on a file system that cannot
// take room ahead, the free room is checked. 0, or the errno value.
int reserveRoom(int fd, std::size_t newSize, std::size_t oldSize) {
    if (newSize == 0) return 0;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) == 0) return 0;
    const int refused = errno;
    if (refused != EOPNOTSUPP && refused != ENOSYS && refused != EINVAL) return refused;
    struct statvfs room {};
    if (::fstatvfs(fd, &room) != 0 || newSize <= oldSize) return 0;
    const std::uint64_t block = room.f_frsize ? room.f_frsize : room.f_bsize;
    const std::uint64_t free = static_cast<std::uint64_t>(room.f_bavail) * block;
    // A block to spare for the partly filled last one.
    return newSize - oldSize + block <= free ? 0 : ENOSPC;
}

// Where the folder takes no new file, a file that may itself be written is
// written over its old bytes: only once the room for the new content is
// taken, and a failure after the first byte writes the old content back.
WriteReport writeInPlace(const std::string& target, std::string_view bytes) {
    WriteReport report;
    report.inPlace = true;
    auto refused = [&report](int errnoValue) {
        report.reason = reasonFor(errnoValue);
        return report;
    };
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(errno);
    struct stat st {};
    int failure = ::fstat(fd, &st) != 0 ? errno : 0;
    if (failure == 0 && !S_ISREG(st.st_mode)) failure = kNotRegularFile;
    if (failure == 0 && static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) failure = EFBIG;
    // The old content, to be written back should the new one stop half-way.
    std::optional<std::string> old;
    if (failure == 0 && !(old = readAt(fd, static_cast<std::size_t>(st.st_size)))) failure = errno;
    if (failure == 0) failure = reserveRoom(fd, bytes.size(), old->size());
    if (failure != 0) {
        ::close(fd);
        return refused(failure);
    }

    bool landed = false;
    auto step = [&failure](bool ok) {
        if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
    };
    step(writeAllAt(fd, bytes, 0, landed));
    if (failure == 0 && bytes.size() < old->size()) {
        landed = true;
        step(::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0);
    }
    if (failure == 0) step(::fsync(fd) == 0);
    if (failure == 0) {
        ::close(fd);
        report.holds = Written::New;
        return report;
    }
    report.reason = reasonFor(failure);
    if (!landed) {
        ::close(fd);
        return report;  // nothing reached the file: it holds its old content
    }
    // Half-way: the old content goes back, and is read back to be sure.
    report.failedHalfWay = true;
    bool rewritten = false;
    if (writeAllAt(fd, *old, 0, rewritten) && ::ftruncate(fd, static_cast<off_t>(old->size())) == 0) ::fsync(fd);
    struct stat now {};
    const bool restored = ::fstat(fd, &now) == 0 && static_cast<std::size_t>(now.st_size) == old->size() &&
                          readAt(fd, old->size()) == old;
    ::close(fd);
    report.holds = restored ? Written::Unchanged : Written::Damaged;
    return report;
}

// The process's umask, read without changing it (another thread may be
// creating a file at this very moment).
mode_t currentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    static std::mutex changing;
    const std::lock_guard<std::mutex> only(changing);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

}  // namespace

std::string reasonFor(int errnoValue) {
    if (errnoValue == kNotRegularFile) return std::string(reasons::kNotRegularFile);
    return reasons::ofErrno(errnoValue);
}

bool writeAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    WriteReport report = write(path, bytes, InPlace::Refused);
    if (!report.ok() && error) *error = std::move(report.reason);
    return report.ok();
}

WriteReport write(const std::string& path, std::string_view bytes, InPlace inPlace) {
    WriteReport report;
    auto failed = [&report](int errnoValue) {
        report.reason = reasonFor(errnoValue);
        return report;
    };
    if (path.empty()) return failed(ENOENT);
    std::string target;
    int resolveError = 0;
    if (!resolveTarget(path, target, resolveError)) return failed(resolveError);
    const std::string folder = folderOf(target);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return failed(errno);
    if (exists && S_ISDIR(existing.st_mode)) return failed(EISDIR);
    // A device or a pipe is not replaced by a file.
    if (exists && !S_ISREG(existing.st_mode)) return failed(kNotRegularFile);
    // A file the writer may not write stays as it is, although the rename of
    // a new file over it would be allowed by its folder.
    if (exists && ::access(target.c_str(), W_OK) != 0) return failed(errno);

    removeLeftovers(folder);
    // Born readable by its owner alone, or narrower still as the old file:
    // nobody else can open it while it holds part of the text.
    const mode_t born = exists ? (existing.st_mode & 0600) : 0600;
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder;
        temp += "/.penvox-";
        temp += std::to_string(::getpid());
        temp += '-';
        temp += std::to_string(counter++);
        temp += ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, born);
        if (fd < 0 && errno != EEXIST) {
            const int folderRefused = errno;
            if (!exists || (folderRefused != EACCES && folderRefused != EPERM)) return failed(folderRefused);
            if (inPlace == InPlace::AllowedOldContentKept) return writeInPlace(target, bytes);
            report.reason = reasons::noTemporaryFile(folderRefused);
            return report;
        }
    }
    if (fd < 0) return failed(EEXIST);

    int failure = 0;
    auto step = [&failure](bool ok) {
        if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
    };
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
        // Only possible for a privileged writer; a failure keeps our ownership.
        const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
        (void)owned;
    }
    step(writeAll(fd, bytes));
    if (failure == 0) step(::fsync(fd) == 0);
    // Its permission bits once it holds the whole text.
    if (failure == 0) step(::fchmod(fd, exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask())) == 0);
    step(::close(fd) == 0);
    if (failure == 0) step(::rename(temp.c_str(), target.c_str()) == 0);
    if (failure != 0) {
        ::unlink(temp.c_str());
        return failed(failure);
    }
    // Makes the rename itself durable.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    report.holds = Written::New;
    return report;
}

int openForReading(const std::string& path, std::string* error, int* code) {
    auto refused = [error, code](int errnoValue) {
        if (error) *error = reasonFor(errnoValue);
        if (code) *code = errnoValue;
        return -1;
    };
    auto kind = [](const struct stat& st) {
        return S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    };
    if (path.empty()) return refused(ENOENT);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return refused(errno);
    if (const int notAFile = kind(st)) return refused(notAFile);
    // Not waiting even if the path was made a FIFO a moment ago.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(errno);
    int problem = ::fstat(fd, &st) != 0 ? errno : kind(st);
    if (problem != 0) {
        ::close(fd);
        return refused(problem);
    }
    if (code) *code = 0;
    return fd;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int readRest(int fd, std::size_t limit, std::string& content) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        if (static_cast<std::size_t>(n) > limit - content.size()) return EFBIG;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> readAll(const std::string& path, std::string* error, std::size_t maxBytes, int* code) {
    auto failed = [error, code](int errnoValue) -> std::optional<std::string> {
        if (error) *error = reasonFor(errnoValue);
        if (code) *code = errnoValue;
        return std::nullopt;
    };
    const int fd = openForReading(path, error, code);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return failed(e);
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return failed(EFBIG);
    }
    std::string content;
    if (st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
    const int e = readRest(fd, maxBytes, content);
    ::close(fd);
    if (e != 0) return failed(e);
    if (code) *code = 0;
    return content;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace penvox::files
