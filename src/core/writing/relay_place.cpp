#include "core/writing/relay_place.h"

#include "core/documents/atomic_file.h"
#include "core/errors/reasons.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace penvox::relay {

namespace {

// A descriptor closed with its holder.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string quoted(const std::string& path) { return "“" + path + "”"; }

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withErrno(std::string_view what, int errnoValue) {
    std::string out(what);
    out += "：";
    out += reasons::ofErrno(errnoValue);
    return out;
}

constexpr std::string_view kNotUsed = "；为安全起见，P穿越不使用它";
constexpr std::string_view kCannotWrite = "无法写入P穿越文件";

enum class Folder { Open, Missing, Refused };

// Opens the relay folder (made 0700 first when `make` and it is missing) and
// checks that it is the user's own, as the header says.
Folder openFolder(const std::string& folder, bool make, Descriptor& fd, std::string& reason) {
    bool made = false;
    if (make) {
        std::error_code ignored;  // a parent that cannot be made shows in the mkdir below
        std::filesystem::create_directories(files::folderOf(folder), ignored);
        if (::mkdir(folder.c_str(), 0700) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            reason = withErrno("无法建立P穿越文件夹" + quoted(folder), errno);
            return Folder::Refused;
        }
    }
    fd.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ENOENT) return Folder::Missing;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            reason = "P穿越文件夹" + quoted(folder) + "是一个符号链接，不是真正的文件夹，可能是别的用户放置的" +
                     std::string(kNotUsed);
        else if (error == ENOTDIR)
            reason = "P穿越文件夹" + quoted(folder) + "不是文件夹，P穿越无法使用它";
        else
            reason = withErrno("无法打开P穿越文件夹" + quoted(folder), error);
        return Folder::Refused;
    }
    // The umask may have taken bits the folder needs.
    if (made) ::fchmod(fd.get(), 0700);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason = withErrno("无法打开P穿越文件夹" + quoted(folder), errno);
        return Folder::Refused;
    }
    if (st.st_uid != ::geteuid()) {
        reason = "P穿越文件夹" + quoted(folder) + "属于另一个用户" + std::string(kNotUsed);
        return Folder::Refused;
    }
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode & 0777));
        reason = "P穿越文件夹" + quoted(folder) + "的权限是 " + mode + "，别的用户也能访问它" + std::string(kNotUsed) +
                 "（它的权限应当是 700）";
        return Folder::Refused;
    }
    return Folder::Open;
}

// The temporary files of a send: ".<name>.<pid>-<n>.tmp".
std::string temporaryPrefix(const std::string& name) { return "." + name + "."; }

// Removes the temporary files a send left when its process was killed.
void removeLeftovers(int folder, const std::string& name) {
    const int listing = ::dup(folder);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    const std::string prefix = temporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (!file.starts_with(prefix) || !file.ends_with(".tmp")) continue;
        long pid = 0;
        for (const char c : file.substr(prefix.size())) {
            if (c < '0' || c > '9' || pid > 100000000) break;
            pid = pid * 10 + (c - '0');
        }
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool failed(std::string* out, std::string reason) {
    if (out) *out = std::move(reason);
    return false;
}

}  // namespace

Look look(const std::string& relayFile) {
    Look result;
    Descriptor folder;
    switch (openFolder(files::folderOf(relayFile), false, folder, result.reason)) {
    case Folder::Missing: return result;
    case Folder::Refused: result.state = Look::State::Refused; return result;
    case Folder::Open: break;
    }
    struct stat st {};
    if (::fstatat(folder.get(), nameOf(relayFile).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            result.state = Look::State::Refused;
            result.reason = withErrno("无法查看P穿越文件" + quoted(relayFile), errno);
        }
        return result;
    }
    result.state = Look::State::Something;
    result.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::uint32_t>(st.st_mode & S_IFMT),
                       static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return result;
}

bool write(const std::string& relayFile, std::string_view bytes, std::string* reason) {
    Descriptor folder;
    std::string refused;
    if (openFolder(files::folderOf(relayFile), true, folder, refused) != Folder::Open)
        return failed(reason, refused.empty() ? withErrno("无法建立P穿越文件夹", ENOENT) : refused);
    const std::string name = nameOf(relayFile);
    removeLeftovers(folder.get(), name);

    static std::atomic<unsigned> counter{0};
    std::string temp;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
        temp = temporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        file.reset(::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.get() < 0 && errno != EEXIST) return failed(reason, withErrno(kCannotWrite, errno));
    }
    if (file.get() < 0) return failed(reason, withErrno(kCannotWrite, EEXIST));
    int failure = 0;
    // The receiver is the same user, whatever the umask.
    if (::fchmod(file.get(), 0600) != 0 || !files::writeAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        failure = errno != 0 ? errno : EIO;
    if (::close(file.release()) != 0 && failure == 0) failure = errno;
    // rename() replaces whatever has the name, a link included, and follows none.
    if (failure == 0 && ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return failed(reason, withErrno(kCannotWrite, failure));
    }
    ::fsync(folder.get());
    return true;
}

Read read(const std::string& relayFile) {
    Read result;
    Descriptor folder;
    switch (openFolder(files::folderOf(relayFile), false, folder, result.reason)) {
    case Folder::Missing: return result;
    case Folder::Refused: result.state = Read::State::Refused; return result;
    case Folder::Open: break;
    }
    const auto refuse = [&result](std::string reason) {
        result.state = Read::State::Refused;
        result.reason = std::move(reason);
        return result;
    };
    // Not through a link, and never waiting on a pipe.
    Descriptor file(
        ::openat(folder.get(), nameOf(relayFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return result;
        struct stat st {};
        if (::fstatat(folder.get(), nameOf(relayFile).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return refuse("P穿越文件是一个符号链接，不是发送方写下的文件；为安全起见，P穿越不读取它");
        return refuse(withErrno("无法读取P穿越文件", error));
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return refuse(withErrno("无法读取P穿越文件", errno));
    if (S_ISDIR(st.st_mode)) return refuse("P穿越文件的位置上是一个文件夹，不是文件，P穿越无法读取它");
    if (!S_ISREG(st.st_mode)) return refuse("P穿越文件不是普通文件（是管道、设备或套接字），P穿越不读取它");
    if (st.st_uid != ::geteuid()) return refuse("P穿越文件属于另一个用户；为安全起见，P穿越不读取它");
    if (static_cast<std::uint64_t>(st.st_size) > files::kMaxReadBytes)
        return refuse("无法读取P穿越文件：" + reasons::fileTooLarge(files::kMaxReadBytes));
    std::string bytes;
    if (const int error = files::readRest(file.get(), files::kMaxReadBytes, bytes); error != 0)
        return refuse(error == EFBIG ? "无法读取P穿越文件：" + reasons::fileTooLarge(files::kMaxReadBytes)
                                     : withErrno("无法读取P穿越文件", error));
    result.state = Read::State::Taken;
    result.bytes = std::move(bytes);
    return result;
}

bool remove(const std::string& relayFile, std::string* reason) {
    Descriptor folder;
    std::string refused;
    if (openFolder(files::folderOf(relayFile), false, folder, refused) != Folder::Open) return true;
    if (::unlinkat(folder.get(), nameOf(relayFile).c_str(), 0) == 0 || errno == ENOENT) return true;
    const int error = errno;
    if (error == EISDIR) return failed(reason, "P穿越文件" + quoted(relayFile) + "的位置上是一个文件夹，无法删除");
    return failed(reason, withErrno("无法删除P穿越文件" + quoted(relayFile), error));
}

}  // namespace penvox::relay
