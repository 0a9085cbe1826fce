#include "core/settings/run_paths.h"
#include "core/text/gbk_codec.h"
#include "core/writing/header_lines.h"
#include "core/writing/relay_file.h"
#include "core/writing/writing_clock.h"

#include <gtest/gtest.h>

#include <random>

namespace penvox {
namespace {

TEST(RelayFile, VersionOneIsTheTextsGbkBytes) {
    const std::string text = gbk::fromUtf8("你好");
    EXPECT_EQ(relay::encode(text, relay::Version::V1), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(relay::decode("\xC4\xE3\xBA\xC3", relay::Version::V1), text);
    EXPECT_EQ(relay::decode(std::string("ab\0cd", 5), relay::Version::V1), "ab");  // up to a zero byte
}

TEST(RelayFile, VersionTwoRoundTripsAlsoWithZeroBytesInTheCipher) {
    std::mt19937 random(4);
    int withZero = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            if (i % 7 == 6) {
                text += "\r\n";
                continue;
            }
            text += static_cast<char>(std::uniform_int_distribution<int>(0xB0, 0xD7)(random));
            text += static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xF9)(random));
        }
        const std::string file = relay::encode(text, relay::Version::V2);
        ASSERT_EQ(file.size(), text.size());
        withZero += file.find('\0') != std::string::npos;
        ASSERT_EQ(relay::decode(file, relay::Version::V2), text) << round;
    }
    EXPECT_GT(withZero, 10);
    // A version 1 file decrypts to bytes that are not text: refused.
    EXPECT_FALSE(relay::decode(gbk::fromUtf8("一段普通的文字，用第一版发送。"), relay::Version::V2));
}

TEST(RelayFile, TheFileLivesInTheRuntimeFolder) {
    EXPECT_EQ(paths::relayFile("/run/user/1000", "/home/w"), "/run/user/1000/penvox/p穿越.txt");
    EXPECT_EQ(paths::relayFile("", "/home/w"), "/home/w/.cache/penvox/p穿越.txt");
    EXPECT_EQ(headers::relayDocument({2017, 5, 1, 9, 5, 3, 2}),
              "P穿越文档  产生于：2017年5月1日9时5分3秒    by：Penvox");
}

TEST(WritingClock, CountsSecondsIntoMinutesAndHours) {
    WritingClock clock;
    EXPECT_EQ(clock.text(), "你已经连续书写：00:00:00");
    for (int i = 0; i < 3661; ++i) clock.tick();
    EXPECT_EQ(clock.text(), "你已经连续书写：01:01:01");
    EXPECT_EQ(clock.hours, 1);
    clock.hours = 105;
    EXPECT_EQ(clock.text(), "你已经连续书写：05:01:01");
}

}  // namespace
}  // namespace penvox
