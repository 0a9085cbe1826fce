#include "core/documents/atomic_file.h"

#include "../../support/fifo_rescue.h"
#include "../../support/file_size_limit.h"
#include "../../support/new_files_refused.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;
namespace fs = std::filesystem;
using penvox::files::InPlace;
using penvox::files::write;
using penvox::files::WriteReport;
using penvox::files::Written;
using penvox::testing::FifoRescue;
using penvox::testing::FileSizeLimit;
using penvox::testing::NewFilesRefused;
using penvox::testing::refuseNewFiles;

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
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        return std::move(bytes).str();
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

// A folder that takes no new file: nothing can be written beside the file
// and renamed over it. The file is written over in place only when the
// caller has kept its old content and says so; otherwise the write is
// refused with the reason.
TEST_F(AtomicFileTest, AFolderThatTakesNoNewFileIsWrittenInPlaceOnlyWhenAllowed) {
    const std::string file = path("doc.txt");
    put(file, "the old, longer content");
    const NewFilesRefused refused(dir_);
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";
    std::string error;
    EXPECT_FALSE(penvox::files::writeAtomically(file, "new", &error));
    EXPECT_EQ(error, "文件夹中不能新建临时文件（"s + (::geteuid() == 0 ? "操作不被允许" : "没有权限") +
                         "）；为了不损坏原文件，没有直接改写它");
    EXPECT_EQ(contents(file), "the old, longer content");

    for (const std::string& content : {"new"s, "a longer content than the one before"s, ""s}) {
        const WriteReport report = write(file, content, InPlace::AllowedOldContentKept);
        EXPECT_TRUE(report.ok()) << report.reason;
        EXPECT_TRUE(report.inPlace);
        EXPECT_EQ(contents(file), content);
    }
    // A new file cannot be made there at all.
    EXPECT_FALSE(write(path("other.txt"), "x", InPlace::AllowedOldContentKept).ok());
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.txt"});
}

// An in-place write that stops half-way (a file size limit here, as a disk
// that fills up) writes the old content back and says so. (Where the file
// system takes the room ahead against the limit, it refuses before the first
// byte: the file holds its old content all the same.)
TEST_F(AtomicFileTest, AnInPlaceWriteThatStopsHalfWayWritesTheOldContentBack) {
    const std::string file = path("doc.txt");
    const std::string old = "the old text, which must come through whole";
    put(file, old);
    const NewFilesRefused refused(dir_);
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";
    WriteReport report;
    {
        const FileSizeLimit limit(4096);
        report = write(file, std::string(10000, 'x'), InPlace::AllowedOldContentKept);
    }
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.inPlace);
    EXPECT_EQ(report.holds, Written::Unchanged);
    EXPECT_EQ(report.reason, "文件太大");
    EXPECT_EQ(contents(file), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.txt"});
}

// A small disk, full: the room for the longer text is not there, which is
// found before the first byte goes over the old ones, and nothing is written.
TEST_F(AtomicFileTest, AnInPlaceWriteThatFindsNoRoomWritesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string disk = path("disk");
    ASSERT_TRUE(fs::create_directory(disk));
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system could be mounted: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string docs = disk + "/docs";
    ASSERT_TRUE(fs::create_directory(docs));
    const std::string file = docs + "/doc.txt";
    const std::string old(3000, 'o');
    put(file, old);
    {
        const int fill = ::open((disk + "/fill").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fill, 0);
        const std::string block(4096, 'f');
        while (::write(fill, block.data(), block.size()) > 0) {}
        ::close(fill);
    }
    const NewFilesRefused refused(docs);
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";

    WriteReport report = write(file, std::string(6000, 'n'), InPlace::AllowedOldContentKept);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.inPlace);
    EXPECT_FALSE(report.failedHalfWay);
    EXPECT_EQ(report.holds, Written::Unchanged);
    EXPECT_EQ(report.reason, "设备上没有空间");
    EXPECT_EQ(contents(file), old);
    // A text that fits in the room the file has goes through.
    report = write(file, std::string(3500, 'n'), InPlace::AllowedOldContentKept);
    EXPECT_TRUE(report.ok()) << report.reason;
    EXPECT_EQ(contents(file), std::string(3500, 'n'));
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

// A folder of its own for the in-place kills, on a memory file system when
// there is one, where a flush costs nothing.
std::string killFolder() {
    char pattern[] = "/dev/shm/penvox-kills-XXXXXX";
    if (::mkdtemp(pattern)) return pattern;
    char fallback[] = "/tmp/penvox-kills-XXXXXX";
    return ::mkdtemp(fallback) ? fallback : "";
}

// The writer of tests/support/in_place_writer.cpp goes over a file in place
// as the window saves a document in a folder that takes no new file: it keeps
// the old content as a version, says so, writes, and says what the file
// holds. Killed at any moment, the file holds the old content or the new one,
// or else the old content is in the version it kept; and what it said last
// agrees with what the file holds.
TEST_F(AtomicFileTest, AnInPlaceWriterKilledAtRandomMomentsLosesNothingAndSaysTheTruth) {
    const std::string root = killFolder();
    ASSERT_FALSE(root.empty());
    struct Remove {
        std::string at;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(at, ec);
        }
    } remove{root};
    const std::string docs = root + "/docs", history = root + "/history", said = root + "/said";
    ASSERT_TRUE(fs::create_directory(docs));
    const std::string file = docs + "/novel.txt";
    // The writer's three texts, any mix of which is none of them.
    const std::string texts[] = {std::string(200 * 1024, 'a'), std::string(300 * 1024, 'b'),
                                 std::string(400 * 1024, 'c')};
    put(file, texts[0]);
    const NewFilesRefused refused(docs);
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";

    constexpr int kRounds = 300;
    unsigned seed = 20261213;
    int midWrite = 0, keptOld = 0, mixes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string before = contents(file);
        ::unlink(said.c_str());
        const std::string firstSecond = std::to_string(round * 1000L);
        const char* argv[] = {PENVOX_IN_PLACE_WRITER, file.c_str(),        history.c_str(),
                              said.c_str(),           firstSecond.c_str(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
        // Killed at a random moment of its first writes.
        for (int wait = 0; wait < 5000 && contents(said).empty(); ++wait) ::usleep(200);
        seed = seed * 1103515245u + 12345u;
        ::usleep((seed >> 16) % 4000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself";

        const std::string now = contents(file);
        std::vector<std::string> lines;
        {
            std::ifstream in(said);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(now.size()) +
                     " bytes, said last: " + (lines.empty() ? "nothing" : lines.back()));
        // What the file held before each write, as the writer's words tell:
        // each version it kept holds exactly that.
        std::string held = before, lastVersion;
        int writing = -1;
        bool inTheMiddle = false;
        for (const std::string& line : lines) {
            char name[64] = {};
            if (std::sscanf(line.c_str(), "kept %63s writing %d", name, &writing) == 2) {
                lastVersion = history + "/" + name;
                if (fs::exists(lastVersion)) {
                    EXPECT_TRUE(contents(lastVersion) == held) << name << " does not hold what the file held";
                }
                inTheMiddle = true;
            } else if (line != "started") {
                ASSERT_NE(line, "damaged");
                if (line == "holds new") held = texts[writing];
                keptOld += line == "holds old";
                inTheMiddle = false;
            }
        }
        if (inTheMiddle) {
            // Killed in the middle of a write: the file holds the old content
            // or the new one, or anything else while the old one is in the
            // version just kept (checked above).
            ++midWrite;
            EXPECT_TRUE(fs::exists(lastVersion));
            mixes += now != held && now != texts[writing];
        } else {
            EXPECT_TRUE(now == held) << "the file is not what the writer said last";
        }
        ASSERT_FALSE(HasFailure());
    }
    // The kills did land in the middle of writes, and the text beyond the
    // writer's file size limit was refused or written back.
    EXPECT_GT(midWrite, 0);
    EXPECT_GT(keptOld, 0);
    std::printf("%d of %d kills in the middle of a write, %d of them leaving neither text whole\n", midWrite, kRounds,
                mixes);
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
    if (watch < 0) GTEST_SKIP() << "watching files as they are opened needs fanotify and the right to use it";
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
    ASSERT_EQ(bornModes.size(), 3u);  // every temporary file was seen as it was born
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
