#include "core/documents/atomic_file.h"

#include "core/documents/reasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

bool fail(std::string* error, int errnoValue) {
    if (error) *error = reasonFor(errnoValue);
    return false;
}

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

// Where the folder takes no new file, a file that may itself be written is
// written in place: over its old bytes, cut to the new length, flushed.
bool writeInPlace(const std::string& target, std::string_view bytes, std::string* error) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, errno);
    int failure = 0;
    auto step = [&failure](bool ok) {
        if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
    };
    step(writeAll(fd, bytes));
    if (failure == 0) step(::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0);
    if (failure == 0) step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    return failure == 0 ? true : fail(error, failure);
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
    if (path.empty()) return fail(error, ENOENT);
    std::string target;
    int resolveError = 0;
    if (!resolveTarget(path, target, resolveError)) return fail(error, resolveError);
    const std::string folder = folderOf(target);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return fail(error, errno);
    if (exists && S_ISDIR(existing.st_mode)) return fail(error, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe is not replaced by a file.
        if (error) *error = reasons::kNotRegularFile;
        return false;
    }
    // A file the writer may not write stays as it is, although the rename of
    // a new file over it would be allowed by its folder.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail(error, errno);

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
            const int refused = errno;
            if (exists && (refused == EACCES || refused == EPERM)) return writeInPlace(target, bytes, error);
            return fail(error, refused);
        }
    }
    if (fd < 0) return fail(error, EEXIST);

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
        return fail(error, failure);
    }
    // Makes the rename itself durable.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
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
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return failed(e);
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) {
            ::close(fd);
            return failed(EFBIG);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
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
