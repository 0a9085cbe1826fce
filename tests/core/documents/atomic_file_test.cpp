#include "core/documents/atomic_file.h"

#include "../../support/fifo_rescue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;
namespace fs = std::filesystem;
using penvox::testing::FifoRescue;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/penvox-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    static void put(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        ASSERT_TRUE(out.good());
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOne) {
    const std::string file = path("doc.pxt");
    const mode_t oldMask = ::umask(022);
    std::string error = "untouched";
    const bool created = penvox::files::writeAtomically(file, everyByte(), &error);
    ::umask(oldMask);
    ASSERT_TRUE(created) << error;
    EXPECT_EQ(error, "untouched");  // only failures set a reason
    EXPECT_EQ(contents(file), everyByte());
    EXPECT_EQ(modeOf(file), 0644u);

    ASSERT_TRUE(penvox::files::writeAtomically(file, "shorter", nullptr));
    EXPECT_EQ(contents(file), "shorter");
    ASSERT_TRUE(penvox::files::writeAtomically(file, "", nullptr));
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.pxt"});  // no temporary file left
}

TEST_F(AtomicFileTest, AnExistingFileKeepsItsPermissionBits) {
    const std::string file = path("doc.txt");
    for (const unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
        SCOPED_TRACE(mode);
        put(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(penvox::files::writeAtomically(file, "new", nullptr));
        EXPECT_EQ(contents(file), "new");
        EXPECT_EQ(modeOf(file), mode);
    }
}

TEST_F(AtomicFileTest, ASymbolicLinkIsFollowed) {
    // An absolute link to an existing file.
    const std::string real = path("real.txt");
    put(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(real.c_str(), path("link.txt").c_str()), 0);
    ASSERT_TRUE(penvox::files::writeAtomically(path("link.txt"), "new", nullptr));
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(contents(real), "new");
    EXPECT_EQ(modeOf(real), 0600u);

    // A relative link through another link, to a file that does not exist yet:
    // the file is created where the chain leads and both links stay.
    ASSERT_TRUE(fs::create_directory(path("sub")));
    ASSERT_EQ(::symlink("sub/fresh.txt", path("hop.txt").c_str()), 0);
    ASSERT_EQ(::symlink("hop.txt", path("first.txt").c_str()), 0);
    ASSERT_TRUE(penvox::files::writeAtomically(path("first.txt"), "made", nullptr));
    EXPECT_TRUE(fs::is_symlink(path("first.txt")));
    EXPECT_TRUE(fs::is_symlink(path("hop.txt")));
    EXPECT_EQ(contents(path("sub/fresh.txt")), "made");

    // A loop of links cannot be written.
    ASSERT_EQ(::symlink("loop-b", path("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", path("loop-b").c_str()), 0);
    std::string error;
    EXPECT_FALSE(penvox::files::writeAtomically(path("loop-a"), "x", &error));
    EXPECT_EQ(error, "符号链接的层数太多（可能形成了循环）");
    EXPECT_TRUE(fs::is_symlink(path("loop-a")));
}

TEST_F(AtomicFileTest, WritesThatCannotLandFailWithTheReasonAndLeaveNothing) {
    put(path("plain"), "content");
    ASSERT_TRUE(fs::create_directory(path("folder")));
    struct Case {
        const char* what;
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing folder", path("missing/doc.txt"), "文件或文件夹不存在"},
        {"a folder as the target", path("folder"), "这是一个文件夹，不是文件"},
        {"a file as the folder", path("plain/doc.txt"), "路径中有一部分不是文件夹"},
        {"an empty path", "", "文件或文件夹不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(penvox::files::writeAtomically(c.target, "x", &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_FALSE(penvox::files::writeAtomically(c.target, "x", nullptr));
    }
    EXPECT_EQ(contents(path("plain")), "content");
    EXPECT_TRUE(fs::is_empty(path("folder")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "plain"}));
}

// A folder that takes no new file: without write permission for an ordinary
// user, immutable for a privileged one (whom permission bits do not stop).
bool refuseNewFiles(const std::string& folder, bool refuse) {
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

TEST_F(AtomicFileTest, AFolderThatTakesNoNewFileStillLetsAWritableFileBeWrittenInPlace) {
    const std::string file = path("doc.txt");
    put(file, "the old, longer content");
    if (!refuseNewFiles(dir_, true)) GTEST_SKIP() << "this file system cannot refuse new files here";
    std::string error;
    const bool written = penvox::files::writeAtomically(file, "new", &error);
    const bool refusedNew = !penvox::files::writeAtomically(path("other.txt"), "x", nullptr);
    refuseNewFiles(dir_, false);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(contents(file), "new");
    // A new file cannot be made there at all.
    EXPECT_TRUE(refusedNew);
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.txt"});
}

TEST_F(AtomicFileTest, TheLeftoversOfACrashGoAtTheNextWrite) {
    // A process that has ended: a child that is gone.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = ".penvox-" + std::to_string(child) + "-7.tmp";
    const std::string live = ".penvox-" + std::to_string(::getppid()) + "-3.tmp";   // a writer still at work
    const std::string stale = ".penvox-" + std::to_string(::getppid()) + "-4.tmp";  // ... but for two minutes
    for (const std::string& name : {ended, live, stale, std::string(".penvox-notes.tmp"), std::string("a.tmp")})
        put(path(name), "half");
    const std::time_t twoMinutesAgo = std::time(nullptr) - 120;
    const struct timespec times[2] = {{twoMinutesAgo, 0}, {twoMinutesAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path(stale).c_str(), times, 0), 0);

    ASSERT_TRUE(penvox::files::writeAtomically(path("doc.txt"), "text", nullptr));
    std::vector<std::string> expected = {".penvox-notes.tmp", live, "a.tmp", "doc.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

// A writer killed at any moment leaves the old content or the new one, never
// a mix, and the next write clears what it left behind.
TEST_F(AtomicFileTest, AWriterKilledAtRandomMomentsLeavesTheOldOrTheNewContent) {
    const std::string file = path("novel.txt");
    const std::string a(200 * 1024, 'a'), b(300 * 1024, 'b');
    put(file, a);
    unsigned seed = 20261211;
    int interrupted = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) penvox::files::writeAtomically(file, n % 2 ? a : b, nullptr);
        }
        seed = seed * 1103515245u + 12345u;
        ::usleep((seed >> 16) % 4000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = contents(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        bool leftover = false;
        for (const std::string& name : entries()) leftover |= name != "novel.txt";
        interrupted += leftover;
        ASSERT_TRUE(penvox::files::writeAtomically(file, a, nullptr));
        ASSERT_EQ(entries(), std::vector<std::string>{"novel.txt"}) << "round " << round;
    }
    // The kills did land in the middle of writes.
    EXPECT_GT(interrupted, 0);
}

TEST_F(AtomicFileTest, AFileWithoutWritePermissionIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop a privileged user";
    const std::string file = path("doc.txt");
    put(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(penvox::files::writeAtomically(file, "new", &error));
    EXPECT_EQ(error, "没有权限");
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(modeOf(file), 0444u);
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.txt"});
}

TEST_F(AtomicFileTest, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
    const std::string file = path("doc.txt");
    put(file, "the old text");
    // A file size limit makes the write fail half-way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = penvox::files::writeAtomically(file, std::string(10000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "文件太大");
    EXPECT_EQ(contents(file), "the old text");
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.txt"});
}

TEST_F(AtomicFileTest, ReadAllGivesTheWholeFileOrTheReason) {
    put(path("bytes"), everyByte() + std::string(200000, 'z'));  // more than one read
    put(path("empty"), "");
    ASSERT_TRUE(fs::create_directory(path("folder")));

    std::string error;
    const auto bytes = penvox::files::readAll(path("bytes"), &error);
    ASSERT_TRUE(bytes.has_value()) << error;
    EXPECT_EQ(*bytes, everyByte() + std::string(200000, 'z'));
    const auto empty = penvox::files::readAll(path("empty"), &error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");

    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing file", path("missing"), "文件或文件夹不存在"},
        {"a folder", path("folder"), "这是一个文件夹，不是文件"},
        {"a path through a file", path("bytes/x"), "路径中有一部分不是文件夹"},
        {"an empty path", "", "文件或文件夹不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_EQ(penvox::files::readAll(c.path, &error), std::nullopt);
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(penvox::files::readAll(c.path, nullptr), std::nullopt);
    }
}

TEST_F(AtomicFileTest, OnlyARegularFileIsReadAndNothingWaitsOnAPipe) {
    const std::string fifo = path("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), path("link-to-fifo.txt").c_str()), 0);
    ASSERT_TRUE(fs::create_directory(path("folder")));
    const FifoRescue rescue(fifo);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", fifo, "这不是普通文件"},
        {"a link to a FIFO", path("link-to-fifo.txt"), "这不是普通文件"},
        {"a device", "/dev/null", "这不是普通文件"},
        {"a folder", path("folder"), "这是一个文件夹，不是文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        int code = 0;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(penvox::files::readAll(c.path, &error, penvox::files::kMaxReadBytes, &code), std::nullopt);
        EXPECT_EQ(error, c.reason);
        EXPECT_NE(code, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    }
}

// A temporary file is never readable by others, not even for the moment
// between its creation and its mode being set: it is born with the mode of
// the file it replaces or 0600, whichever is narrower, whatever the umask.
// Each opening of a file in the folder is held until the test has looked at
// the file as it was born (fanotify's permission events).
TEST_F(AtomicFileTest, ATemporaryFileIsNeverReadableByOthers) {
    const int watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (watch < 0)
        GTEST_SKIP() << "watching files as they are opened needs fanotify and the "
                        "right to use it";
    put(path("private.txt"), "old");
    ASSERT_EQ(::chmod(path("private.txt").c_str(), 0600), 0);
    put(path("shared.txt"), "old");
    ASSERT_EQ(::chmod(path("shared.txt").c_str(), 0644), 0);
    ASSERT_EQ(::fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, dir_.c_str()), 0);

    const mode_t oldMask = ::umask(0);
    std::atomic<bool> written{false};
    std::map<std::string, bool> results;
    std::thread writer([&] {
        for (const char* name : {"private.txt", "shared.txt", "new.txt"})
            results[name] = penvox::files::writeAtomically(path(name), "secret text", nullptr);
        written = true;
    });
    std::vector<unsigned> bornModes;
    while (!written) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        alignas(fanotify_event_metadata) char buffer[4096];
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0) continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (ssize_t left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0) continue;
            struct stat st {};
            char name[4096] = {};
            ::fstat(event->fd, &st);
            const std::string link = "/proc/self/fd/" + std::to_string(event->fd);
            if (::readlink(link.c_str(), name, sizeof name - 1) > 0 &&
                fs::path(name).filename().string().starts_with(".penvox-"))
                bornModes.push_back(st.st_mode & 07777);
            const fanotify_response allow{event->fd, FAN_ALLOW};
            ::write(watch, &allow, sizeof allow);
            ::close(event->fd);
        }
    }
    writer.join();
    ::close(watch);
    ::umask(oldMask);

    EXPECT_EQ(results, (std::map<std::string, bool>{{"new.txt", true}, {"private.txt", true}, {"shared.txt", true}}));
    ASSERT_EQ(bornModes.size(),
              3u);  // every temporary file was seen as it was born
    for (const unsigned mode : bornModes) EXPECT_EQ(mode & 0077, 0u) << std::oct << mode;
    // Once written, each file has the mode it had, a new one the umask's.
    EXPECT_EQ(modeOf(path("private.txt")), 0600u);
    EXPECT_EQ(modeOf(path("shared.txt")), 0644u);
    EXPECT_EQ(modeOf(path("new.txt")), 0666u);
    EXPECT_EQ(contents(path("private.txt")), "secret text");
}

TEST_F(AtomicFileTest, AnUnreadableFileGivesItsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop a privileged user";
    put(path("secret"), "x");
    ASSERT_EQ(::chmod(path("secret").c_str(), 0000), 0);
    std::string error;
    EXPECT_EQ(penvox::files::readAll(path("secret"), &error), std::nullopt);
    EXPECT_EQ(error, "没有权限");
}

}  // namespace
