// The relay file where its folder is shared with other users: a folder that
// is not the writer's own is refused with the reason, the file is never
// reached through a link, and what is not the writer's own regular file is
// never read.
#include "core/writing/relay_place.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace penvox {
namespace {

// A user id that is not the tests' own.
constexpr uid_t kOtherUser = 4242;

class RelayPlace : public ::testing::Test {
public:  // the planting steps of the tables below reach in
    void SetUp() override {
        char pattern[] = "/tmp/penvox-relay-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        shared_ = pattern;
        ::chmod(shared_.c_str(), 01777);  // a runtime folder every user may write in, like /tmp
        folder_ = shared_ + "/penvox";
        relay_ = folder_ + "/p穿越.txt";
        novel_ = shared_ + "/novel.txt";
        put(novel_, "第一章 the writer's novel");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(shared_, ec);
    }

    static void put(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    static bool isLink(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    void makeOwnFolder() const { ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0); }
    static bool root() { return ::geteuid() == 0; }

    std::string shared_, folder_, relay_, novel_;
};

TEST_F(RelayPlace, ASendMakesThePrivateFolderAndTheFileGoesRoundOnce) {
    const mode_t oldMask = ::umask(0277);  // a umask that would leave the folder unwritable
    std::string reason;
    const bool sent = relay::write(relay_, "你好", &reason);
    ::umask(oldMask);
    ASSERT_TRUE(sent) << reason;
    EXPECT_EQ(modeOf(folder_), 0700u);
    EXPECT_EQ(modeOf(relay_), 0600u);
    EXPECT_EQ(contents(relay_), "你好");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1) << "no temporary file stays";

    const relay::Look seen = relay::look(relay_);
    EXPECT_EQ(seen.state, relay::Look::State::Something);
    const relay::Read read = relay::read(relay_);
    EXPECT_EQ(read.state, relay::Read::State::Taken);
    EXPECT_EQ(read.bytes, "你好");
    EXPECT_TRUE(relay::remove(relay_, &reason)) << reason;
    EXPECT_FALSE(fs::exists(relay_));
    EXPECT_EQ(relay::look(relay_).state, relay::Look::State::Nothing);
    EXPECT_EQ(relay::read(relay_).state, relay::Read::State::Missing);
    EXPECT_TRUE(relay::remove(relay_, &reason)) << "nothing there is nothing left";
}

TEST_F(RelayPlace, ASendMakesMissingParentsToo) {
    const std::string deep = shared_ + "/home/.cache/penvox/p穿越.txt";
    std::string reason;
    ASSERT_TRUE(relay::write(deep, "x", &reason)) << reason;
    EXPECT_EQ(contents(deep), "x");
    EXPECT_EQ(modeOf(shared_ + "/home/.cache/penvox"), 0700u);
}

// A folder that is not the writer's own: every operation refuses with the
// reason, and nothing in or through it is touched.
TEST_F(RelayPlace, AFolderThatIsNotTheWritersOwnIsRefused) {
    const struct {
        const char* what;
        bool needsRoot;
        std::function<void(RelayPlace&)> plant;
        const char* reason;
    } cases[] = {
        {"another user's folder open to all, the file linked to the novel", true,
         [](RelayPlace& t) {
             ASSERT_EQ(::mkdir(t.folder_.c_str(), 0777), 0);
             ASSERT_EQ(::chmod(t.folder_.c_str(), 0777), 0);
             ASSERT_EQ(::symlink(t.novel_.c_str(), t.relay_.c_str()), 0);
             ASSERT_EQ(::lchown(t.relay_.c_str(), kOtherUser, kOtherUser), 0);
             ASSERT_EQ(::chown(t.folder_.c_str(), kOtherUser, kOtherUser), 0);
         },
         "属于另一个用户"},
        {"another user's private folder", true,
         [](RelayPlace& t) {
             t.makeOwnFolder();
             ASSERT_EQ(::chown(t.folder_.c_str(), kOtherUser, kOtherUser), 0);
         },
         "属于另一个用户"},
        {"the writer's folder open to all, the file linked to the novel", false,
         [](RelayPlace& t) {
             ASSERT_EQ(::mkdir(t.folder_.c_str(), 0777), 0);
             ASSERT_EQ(::chmod(t.folder_.c_str(), 0777), 0);
             ASSERT_EQ(::symlink(t.novel_.c_str(), t.relay_.c_str()), 0);
         },
         "的权限是 777，别的用户也能访问它"},
        {"the writer's folder readable by the group", false,
         [](RelayPlace& t) {
             t.makeOwnFolder();
             ASSERT_EQ(::chmod(t.folder_.c_str(), 0750), 0);
         },
         "的权限是 750"},
        {"a link to a private folder holding a link to the novel", false,
         [](RelayPlace& t) {
             const std::string elsewhere = t.shared_ + "/elsewhere";
             ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
             ASSERT_EQ(::symlink(t.novel_.c_str(), (elsewhere + "/p穿越.txt").c_str()), 0);
             ASSERT_EQ(::symlink(elsewhere.c_str(), t.folder_.c_str()), 0);
         },
         "是一个符号链接"},
        {"a file where the folder should be", false, [](RelayPlace& t) { put(t.folder_, "not a folder"); },
         "不是文件夹"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root()) continue;  // only root can give a folder to another user
        TearDown();
        SetUp();
        c.plant(*this);
        if (::testing::Test::HasFatalFailure()) return;

        std::string reason;
        EXPECT_FALSE(relay::write(relay_, "the relay's text", &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_NE(reason.find("“" + folder_ + "”"), std::string::npos) << reason;
        EXPECT_EQ(contents(novel_), "第一章 the writer's novel") << "a send wrote through the planted link";

        const relay::Look seen = relay::look(relay_);
        EXPECT_EQ(seen.state, relay::Look::State::Refused);
        EXPECT_EQ(seen.reason, reason);
        const relay::Read read = relay::read(relay_);
        EXPECT_EQ(read.state, relay::Read::State::Refused);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_EQ(read.reason, reason);
        // Taking the file away leaves a folder the relay does not use alone.
        const bool linked = isLink(relay_) || isLink(shared_ + "/elsewhere/p穿越.txt");
        EXPECT_TRUE(relay::remove(relay_, &reason));
        EXPECT_EQ(isLink(relay_) || isLink(shared_ + "/elsewhere/p穿越.txt"), linked);
    }
    if (!root()) GTEST_SKIP() << "the cases of another user's folder need root (chown)";
}

TEST_F(RelayPlace, ALinkAtTheFileIsReplacedOnSendAndNeverRead) {
    makeOwnFolder();
    ASSERT_EQ(::symlink(novel_.c_str(), relay_.c_str()), 0);

    const relay::Read read = relay::read(relay_);
    EXPECT_EQ(read.state, relay::Read::State::Refused);
    EXPECT_NE(read.reason.find("符号链接"), std::string::npos) << read.reason;
    EXPECT_TRUE(read.bytes.empty());

    std::string reason;
    ASSERT_TRUE(relay::write(relay_, "sent", &reason)) << reason;
    EXPECT_FALSE(isLink(relay_));
    EXPECT_EQ(contents(relay_), "sent");
    EXPECT_EQ(contents(novel_), "第一章 the writer's novel");

    // A link planted again is taken away as a link: the novel stays.
    ASSERT_EQ(::unlink(relay_.c_str()), 0);
    ASSERT_EQ(::symlink(novel_.c_str(), relay_.c_str()), 0);
    EXPECT_TRUE(relay::remove(relay_, &reason)) << reason;
    EXPECT_FALSE(isLink(relay_));
    EXPECT_EQ(contents(novel_), "第一章 the writer's novel");
}

TEST_F(RelayPlace, WhatIsNotTheWritersOwnRegularFileIsNotRead) {
    const struct {
        const char* what;
        bool needsRoot;
        std::function<void(RelayPlace&)> plant;
        const char* reason;
    } cases[] = {
        {"a pipe nobody writes into", false, [](RelayPlace& t) { ASSERT_EQ(::mkfifo(t.relay_.c_str(), 0600), 0); },
         "不是普通文件"},
        {"a folder", false, [](RelayPlace& t) { ASSERT_EQ(::mkdir(t.relay_.c_str(), 0700), 0); }, "是一个文件夹"},
        {"another user's file", true,
         [](RelayPlace& t) {
             put(t.relay_, "planted");
             ASSERT_EQ(::chown(t.relay_.c_str(), kOtherUser, kOtherUser), 0);
         },
         "属于另一个用户"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root()) continue;
        TearDown();
        SetUp();
        makeOwnFolder();
        c.plant(*this);
        if (::testing::Test::HasFatalFailure()) return;
        const auto started = std::chrono::steady_clock::now();
        const relay::Read read = relay::read(relay_);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the read waited";
        EXPECT_EQ(read.state, relay::Read::State::Refused);
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST_F(RelayPlace, AFolderAtTheFilesNameIsNeitherRemovedNorWrittenOver) {
    makeOwnFolder();
    ASSERT_EQ(::mkdir(relay_.c_str(), 0700), 0);
    put(relay_ + "/inside.txt", "kept");

    EXPECT_EQ(relay::look(relay_).state, relay::Look::State::Something);
    std::string reason;
    EXPECT_FALSE(relay::remove(relay_, &reason));
    EXPECT_NE(reason.find("是一个文件夹，无法删除"), std::string::npos) << reason;
    reason.clear();
    EXPECT_FALSE(relay::write(relay_, "sent", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(contents(relay_ + "/inside.txt"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1) << "no temporary file stays";
}

TEST_F(RelayPlace, LookKnowsTheSameThingAgain) {
    makeOwnFolder();
    ASSERT_EQ(::mkdir(relay_.c_str(), 0700), 0);
    const relay::Look first = relay::look(relay_);
    EXPECT_EQ(relay::look(relay_).identity, first.identity);
    ASSERT_EQ(::rmdir(relay_.c_str()), 0);
    std::string reason;
    ASSERT_TRUE(relay::write(relay_, "x", &reason)) << reason;
    const relay::Look second = relay::look(relay_);
    EXPECT_EQ(second.state, relay::Look::State::Something);
    EXPECT_FALSE(second.identity == first.identity);
}

TEST_F(RelayPlace, ASendRemovesWhatAKilledSendLeft) {
    makeOwnFolder();
    // A process id that runs no process: beyond the kernel's largest.
    const std::string leftover = folder_ + "/.p穿越.txt.99999999-3.tmp";
    const std::string other = folder_ + "/.other.99999999-3.tmp";
    put(leftover, "half a text");
    put(other, "not the relay's");
    std::string reason;
    ASSERT_TRUE(relay::write(relay_, "whole", &reason)) << reason;
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace penvox
