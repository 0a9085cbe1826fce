#include "core/writing/backup_name.h"
#include "core/writing/backup_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace penvox::backup {
namespace {

TEST(BackupName, KeepsTheTitleButForSlashAndZero) {
    EXPECT_EQ(fileName("临时文本： 产生于2017年5月1日9时5分3秒    by：Penvox"),
              "临时文本： 产生于2017年5月1日9时5分3秒    by：Penvox.txt");
    EXPECT_EQ(fileName("a/b/../c"), "a_b_.._c.txt");
    EXPECT_EQ(fileName(std::string("x\0y", 3)), "x_y.txt");
    EXPECT_EQ(fileName(R"(a\b:c*?"<>|)"), R"(a\b:c*?"<>|.txt)");
    EXPECT_EQ(fileName(".."), "...txt");
    EXPECT_EQ(fileName(""), ".txt");
    EXPECT_EQ(fileName("第一章", "pxt"), "第一章.pxt");
    EXPECT_STREQ(kFolder, "备份");
    EXPECT_STREQ(kHistoryFolder, "历史");
}

TEST(BackupName, ALongTitleGetsAShortenedNameOfItsOwn) {
    std::string title;
    while (title.size() < 600) title += "很长的标题";
    const std::string name = fileName(title);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(0, 100), title.substr(0, 100));
    // Whole characters only: the name is still valid UTF-8 up to its suffix.
    const std::string kept = name.substr(0, name.find('~'));
    EXPECT_EQ(kept.size() % 3, 0u);
    EXPECT_TRUE(name.ends_with(".txt"));
    // Two long titles that differ only at their ends get different names.
    EXPECT_NE(fileName(title + "一"), fileName(title + "二"));
    EXPECT_EQ(fileName(title), fileName(title));
    // At the limit a title is kept as it is.
    const std::string fits(kMaxStemBytes, 'a');
    EXPECT_EQ(stem(fits), fits);
    EXPECT_NE(stem(fits + "a"), fits + "a");
}

TEST(BackupHistory, VersionNamesSortByTheMomentTheyWereKept) {
    const headers::Moment at{2026, 12, 11, 9, 5, 3, 6};
    EXPECT_EQ(versionName(at, 1, "txt"), "20261211-090503.txt");
    EXPECT_EQ(versionName(at, 2, "pxt"), "20261211-090503_2.pxt");
    const std::vector<std::string> names = {"20261211-090503_10.txt", "notes.txt",
                                            "20261211-090503.txt",    "20251231-235959.txt",
                                            "20261211-090503_2.txt",  "2026-1.txt"};
    EXPECT_EQ(versionsOldestFirst(names),
              (std::vector<std::string>{"20251231-235959.txt", "20261211-090503.txt", "20261211-090503_2.txt",
                                        "20261211-090503_10.txt"}));
    EXPECT_TRUE(shrinksByMoreThanAQuarter(100, 74));
    EXPECT_FALSE(shrinksByMoreThanAQuarter(100, 75));
    EXPECT_EQ(secondsOf({1970, 1, 2, 0, 0, 1, 1}) - secondsOf({1970, 1, 1, 0, 0, 0, 1}), 86401);
    EXPECT_EQ(secondsOf({2027, 1, 1, 0, 0, 0, 1}) - secondsOf({2026, 12, 31, 23, 50, 0, 1}), 600);
}

class BackupHistoryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/penvox-history-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ + "/历史/第一章";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) all.push_back(e.path().filename().string());
        return versionsOldestFirst(all);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string root_, folder_;
};

TEST_F(BackupHistoryFolder, KeepsFiftyVersionsAndNoTwinOfTheNewest) {
    headers::Moment at{2026, 12, 11, 10, 0, 0, 6};
    ASSERT_TRUE(keepVersion(folder_, "one", at, "txt"));
    ASSERT_TRUE(keepVersion(folder_, "one", at, "txt"));  // the same as the newest: not kept again
    EXPECT_EQ(names(), std::vector<std::string>{"20261211-100000.txt"});
    ASSERT_TRUE(keepVersion(folder_, "two", at, "txt"));  // the same second: a second name
    EXPECT_EQ(names(), (std::vector<std::string>{"20261211-100000.txt", "20261211-100000_2.txt"}));
    EXPECT_EQ(read("20261211-100000_2.txt"), "two");
    for (int i = 0; i < 60; ++i) {
        at.minute = i % 60;
        at.hour = 11 + i / 60;
        ASSERT_TRUE(keepVersion(folder_, "text " + std::to_string(i), at, "txt"));
    }
    const std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), kMaxVersions);
    EXPECT_EQ(read(kept.back()), "text 59");
    EXPECT_EQ(read(kept.front()), "text 10");  // the oldest went first
}

}  // namespace
}  // namespace penvox::backup
