#pragma once
// Whole-file reads and writes for documents and settings.
//
// A write goes to a temporary file in the target's folder, is flushed to disk
// and renamed over the target, so a reader never sees half a file and a crash
// or a full disk leaves either the old file or the new one, never a mix. The
// temporary file is born readable by its owner alone (or narrower, as the
// file it replaces); once written it takes the old file's permission bits
// (and, for a privileged writer, its owner), a new file 0666 under the umask.
// A file the writer has no write permission for is refused, as it would be by
// writing it in place. A symbolic link is followed: the link stays and the
// file it points to is written.
//
// A folder that takes no new file (no write permission) leaves only writing
// over the old bytes in place, which a failure half-way could leave neither
// old nor new. So that is done only when the caller asks for it, having kept
// the old content elsewhere first (a document's version in the backup
// history): the room for the new content is reserved before the first byte is
// written, and a failure after it writes the old content back. Otherwise such
// a write is refused with the reason.
//
// Each write removes the temporary files a crash left in its folder: those of
// a process that no longer runs, or older than a minute.
//
// Only regular files are read: a FIFO, a device or a folder is refused before
// anything waits on it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace penvox::files {

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);

// False on failure, with the reason ("没有权限", "设备上没有空间", "文件或文件夹
// 不存在", ...: reasonFor) in `*error` when `error` is given. A failed write
// leaves the old file as it was and no temporary file. Never writes in place.
bool writeAtomically(const std::string& path, std::string_view bytes, std::string* error);

// Whether a write may go over the old bytes where the folder takes no new file.
enum class InPlace {
    Refused,
    // The caller has kept the old content elsewhere.
    AllowedOldContentKept,
};

// What the target holds after a write.
enum class Written {
    New,        // the new content
    Unchanged,  // its old content: nothing was written, or an in-place write
                // that failed half-way had the old content written back
    Damaged,    // an in-place write failed half-way and the old content could
                // not be written back: the file may hold part of each
};

struct WriteReport {
    Written holds = Written::Unchanged;
    bool inPlace = false;  // the write went over the old bytes
    // An in-place write failed after its first byte: the old content was
    // written back (Unchanged) or could not be (Damaged).
    bool failedHalfWay = false;
    std::string reason;  // why it failed; empty when it did not

    bool ok() const { return holds == Written::New; }
};

WriteReport write(const std::string& path, std::string_view bytes, InPlace inPlace);

// The most any reader of a path takes in: a writer's texts are far smaller,
// and a bound keeps a huge file from exhausting memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{512} * 1024 * 1024;

// In `*code` of a read: the path names something that is not a regular file
// (a FIFO, a device, a socket).
inline constexpr int kNotRegularFile = -1;

// Opens an existing regular file for reading, never waiting on it: the path
// is looked at before it is opened, opened without blocking and looked at
// again. The descriptor, or -1 with the reason in `*error` and the errno
// value (kNotRegularFile, EISDIR for a folder) in `*code`.
int openForReading(const std::string& path, std::string* error, int* code = nullptr);

// The whole content of a file; nullopt with the reason in `*error` (and the
// errno value, or kNotRegularFile, in `*code`) for a missing or unreadable
// file, a folder, a FIFO or device, or a file longer than `maxBytes` (EFBIG,
// "文件太大").
std::optional<std::string> readAll(const std::string& path, std::string* error, std::size_t maxBytes = kMaxReadBytes,
                                   int* code = nullptr);

// Every byte of `data` written to a descriptor (a write cut short by a
// signal goes on); false with errno set on a failure.
bool writeAll(int fd, std::string_view data);
// What is left behind a descriptor appended to `content`, which is to hold
// at most `limit` bytes: 0, EFBIG beyond the limit, or the errno value of a
// failed read.
int readRest(int fd, std::size_t limit, std::string& content);

// The reason for an errno value, in Chinese whatever the system's language
// (reasons::ofErrno); kNotRegularFile gives "这不是普通文件".
std::string reasonFor(int errnoValue);

}  // namespace penvox::files
