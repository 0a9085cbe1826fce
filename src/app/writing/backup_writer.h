#pragma once
// Writes backup copies on a thread of its own, so a slow disk never holds up
// the keystroke that changed the text. Only the newest text of each file is
// kept waiting: a copy superseded before its turn is never written. Every
// copy is written atomically, so a crash leaves the previous one whole.
//
// Before a copy replaces the one on disk, the old one is kept as a version in
// the copy's history folder when it belongs to another writing session (a
// document opened, or a new text under a title that has a copy), when the new
// copy is more than a quarter smaller, or, while writing goes on, once every
// ten minutes of changes.
//
// While the text keeps changing, the writer rests between two copies: at
// least kCopyRest from the start of one copy to the start of the next, and
// at least as long as the last copy took, so a burst of typing makes a copy
// every few tenths of a second instead of one per key, and the copies never
// take more than half of a processor from the writer typing. A flush, and
// the writer's end, write what is waiting without a rest.
#include "core/writing/header_lines.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace penvox {

struct BackupCopy {
    std::string livePath;     // 备份/<stem>.txt or .pxt
    std::string historyDir;   // 备份/历史/<stem>; empty: no versions
    std::string extension;    // of the versions: "txt" or "pxt"
    bool makeFolder = false;  // the live copy's folder is made when missing
    // The file's bytes, made on the writer's thread when the copy's turn
    // comes (joining, encoding and encrypting the text cost nothing while the
    // writer keeps typing); or the bytes themselves.
    std::function<std::string()> makeBytes;
    std::string bytes;
    std::uint64_t session = 0;
    headers::Moment at;  // when the text changed
};

class BackupWriter {
public:
    static constexpr std::chrono::milliseconds kCopyRest{200};

    BackupWriter();
    ~BackupWriter();  // writes what is still waiting, then stops
    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    void write(BackupCopy copy);
    // A copy without a history.
    void write(std::string path, std::string bytes);
    // The clear copies of a text that is now to be encrypted: the live copy
    // `clearPath` becomes `encryptedPath`, and the versions kept of it in this
    // session are encrypted too; a clear file is removed once its encrypted
    // copy is written. An encrypted copy of another text standing at
    // `encryptedPath` (an earlier text under the same title) is kept as a
    // version first, like any copy replaced, as of `at`.
    void encryptCopies(const std::string& clearPath, const std::string& encryptedPath, const std::string& historyDir,
                       std::uint64_t session, const headers::Moment& at,
                       std::function<std::string(std::string_view)> encrypt);
    // Returns once every copy handed over so far is on disk (or failed).
    void flush();
    // How long until a copy handed over now would be written: the rest left
    // after the last copy (while a copy is being written, at least the
    // shortest rest from its start).
    std::chrono::milliseconds restLeft();
    // The shortest rest, kCopyRest unless changed (tests lengthen it to hold
    // a copy back for certain).
    void setShortestRest(std::chrono::milliseconds rest);

private:
    struct Conversion {
        std::string clearPath, encryptedPath, historyDir;
        std::uint64_t session;
        headers::Moment at;
        std::function<std::string(std::string_view)> encrypt;
    };
    using Task = std::variant<BackupCopy, Conversion>;
    // What the thread knows of each copy it wrote.
    struct Known {
        std::uint64_t session = 0;
        std::optional<std::string> bytes;          // as last written
        std::int64_t lastVersion = 0;              // seconds of the moment the last version was kept
        std::vector<std::string> sessionVersions;  // kept in the current session
    };

    void run();
    void writeCopy(BackupCopy& copy);
    void convert(const Conversion& conversion);
    // The live encrypted copy of the conversion's text written, whatever
    // stood there kept as a version first; false when it could not be.
    bool writeEncryptedCopy(const Conversion& conversion, const std::string& clear);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable rest_;  // ends a rest early: a flush, or the end
    std::condition_variable idle_;
    std::deque<Task> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    int flushing_ = 0;                                  // callers waiting in flush()
    std::chrono::steady_clock::time_point nextCopy_{};  // no copy starts before this, unless flushing
    std::chrono::milliseconds shortestRest_ = kCopyRest;
    std::map<std::string, Known> known_;  // by live path; only the thread touches it
    std::thread thread_;
};

}  // namespace penvox
