// Simplified and traditional conversion over GBK: a table of words both
// ways with the OpenCC dictionaries installed, byte lengths kept, ASCII and
// other bytes untouched, and the mappings that must not be taken (a small
// dictionary of the test's own).
#include "core/text/chinese_conversion.h"

#include "core/text/gbk_codec.h"

#include <opencc/MarisaDict.hpp>
#include <opencc/TextDict.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace penvox {
namespace {

using conversion::CharacterTable;
using conversion::Direction;

std::string convert(Direction direction, const std::string& utf8) {
    const CharacterTable* table = CharacterTable::installed(direction);
    EXPECT_NE(table, nullptr) << "OpenCC's dictionaries are missing";
    const std::string gbkText = gbk::fromUtf8(utf8);
    const std::string converted = table ? table->convert(gbkText) : gbkText;
    EXPECT_EQ(converted.size(), gbkText.size()) << utf8;
    return gbk::toUtf8(converted);
}

TEST(ChineseConversion, WordsBothWaysKeepTheirLength) {
    const struct {
        const char* simplified;
        const char* traditional;
    } words[] = {
        {"汉字", "漢字"},         {"简体中文", "簡體中文"},         {"这是一个测试。", "這是一個測試。"},
        {"龙飞凤舞", "龍飛鳳舞"}, {"学习\r\n读书", "學習\r\n讀書"}, {"第1章 风云", "第1章 風雲"},
    };
    for (const auto& w : words) {
        EXPECT_EQ(convert(Direction::ToTraditional, w.simplified), w.traditional);
        EXPECT_EQ(convert(Direction::ToSimplified, w.traditional), w.simplified);
    }
    // Character for character, no phrases: 发 takes its first candidate 發,
    // and going back does not always give the first form again.
    EXPECT_EQ(convert(Direction::ToTraditional, "头发"), "頭發");
    EXPECT_EQ(convert(Direction::ToSimplified, "頭髮"), "头发");
}

TEST(ChineseConversion, WhatIsNoDoubleByteCharacterStaysAsItIs) {
    const CharacterTable* table = CharacterTable::installed(Direction::ToTraditional);
    ASSERT_NE(table, nullptr);
    const std::string ascii = "Chapter 12: 100% done!\r\n\tok";
    EXPECT_EQ(table->convert(ascii), ascii);
    EXPECT_EQ(table->convert(""), "");
    // A GB18030 four-byte sequence (here 𠀀), a lone lead byte at the end,
    // a lead byte before a byte that cannot follow it.
    const std::string fourBytes = gbk::fromUtf8("\xF0\xA0\x80\x80");
    ASSERT_EQ(fourBytes.size(), 4u);
    const std::string odd = fourBytes + gbk::fromUtf8("汉") + "\x81\x7F" + "\xB0";
    EXPECT_EQ(table->convert(odd), fourBytes + gbk::fromUtf8("漢") + "\x81\x7F" + "\xB0");
}

TEST(ChineseConversion, OnlyMappingsToOneGbkCharacterAreTaken) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "penvox-conversion-test";
    std::filesystem::create_directories(folder);
    const std::string text = (folder / "chars.txt").string(), dict = (folder / "chars.ocd2").string();
    {
        std::ofstream out(text);
        out << "丢\t\xF0\xA0\x80\x80 丟\n"  // first candidate outside GBK's double bytes
            << "云\t雲朵\n"                 // two characters for one
            << "马\t馬 騳\n"                // first candidate wins
            << "书\t€\n";                   // a single byte for two
    }
    std::FILE* in = std::fopen(text.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    const opencc::TextDictPtr source = opencc::TextDict::NewFromFile(in);
    std::fclose(in);
    std::FILE* out = std::fopen(dict.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    opencc::MarisaDict::NewFromDict(*source)->SerializeToFile(out);
    std::fclose(out);

    std::string reason;
    const std::optional<CharacterTable> table = CharacterTable::load(dict, &reason);
    ASSERT_TRUE(table) << reason;
    EXPECT_EQ(gbk::toUtf8(table->convert(gbk::fromUtf8("丢云马书"))), "丢云馬书");

    // Why not, in Chinese, naming the file.
    const std::string absent = (folder / "absent.ocd2").string();
    EXPECT_FALSE(CharacterTable::load(absent, &reason));
    EXPECT_EQ(reason, "无法打开字典文件 " + absent + "：文件或文件夹不存在");
    EXPECT_FALSE(CharacterTable::load(text, &reason)) << "a text file is no dictionary";
    EXPECT_EQ(reason, "字典文件 " + text + " 无法读取：它已损坏，或不是简繁转换的字典");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace penvox
