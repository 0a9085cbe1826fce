// The font file pieces the print face is made of: character maps read and
// written, and a font file put together from its tables.
#include "core/fonts/sfnt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using penvox::sfnt::CharacterMap;
using penvox::sfnt::tagOf;

std::uint32_t u16At(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b.at(at)) << 8 |
                                      static_cast<unsigned char>(b.at(at + 1)));
}
std::uint32_t u32At(const std::string& b, std::size_t at) { return u16At(b, at) << 16 | u16At(b, at + 2); }

void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// A 'cmap' table with one format 4 subtable (Windows, Unicode BMP) of the
// given segments: end, start, delta, range offset, then the glyph array.
struct Segment {
    std::uint16_t end, start, delta, rangeOffset;
};
std::string format4Cmap(const std::vector<Segment>& segments, const std::vector<std::uint16_t>& glyphArray) {
    std::string sub;
    put16(sub, 4);
    put16(sub, 0);  // length, set below
    put16(sub, 0);
    put16(sub, 2 * segments.size());
    put16(sub, 0);
    put16(sub, 0);
    put16(sub, 0);
    for (const Segment& s : segments) put16(sub, s.end);
    put16(sub, 0);
    for (const Segment& s : segments) put16(sub, s.start);
    for (const Segment& s : segments) put16(sub, s.delta);
    for (const Segment& s : segments) put16(sub, s.rangeOffset);
    for (const std::uint16_t g : glyphArray) put16(sub, g);
    sub[2] = static_cast<char>(sub.size() >> 8);
    sub[3] = static_cast<char>(sub.size());
    std::string table;
    put16(table, 0);
    put16(table, 1);
    put16(table, 3);
    put16(table, 1);
    put16(table, 0);
    put16(table, 12);
    return table + sub;
}

TEST(Sfnt, ACharacterMapWrittenReadsBackTheSame) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        CharacterMap map;
        const int entries = static_cast<int>(random() % 3000);
        for (int i = 0; i < entries; ++i) {
            // Runs of consecutive code points and glyphs, and scattered ones,
            // over every plane.
            const char32_t c = random() % 4 == 0 ? static_cast<char32_t>(random() % 0x110000)
                                                 : static_cast<char32_t>(0x4E00 + random() % 300);
            map[c] = static_cast<std::uint16_t>(1 + random() % 0xFFFE);
            if (random() % 2 && c + 1 <= 0x10FFFF && map[c] < 0xFFFF) map[c + 1] = map[c] + 1;
        }
        EXPECT_EQ(penvox::sfnt::readCmap(penvox::sfnt::writeCmap(map)), map) << "round " << round;
    }
    EXPECT_TRUE(penvox::sfnt::readCmap(penvox::sfnt::writeCmap({})).empty());
}

TEST(Sfnt, AFormat4MapIsReadWithItsDeltasAndItsGlyphArray) {
    // 'A'..'C' shifted by a delta; 一 and 丁 from the glyph array (丁 with a
    // zero there: no glyph); the closing segment 0xFFFF.
    const std::string table = format4Cmap(
        {
            {0x43, 0x41, static_cast<std::uint16_t>(10 - 0x41), 0},
            {0x4E01, 0x4E00, 0, 4},  // 4 bytes on from its own offset: the glyph array's start
            {0xFFFF, 0xFFFF, 1, 0},
        },
        {500, 0});
    const CharacterMap expected{{U'A', 10}, {U'B', 11}, {U'C', 12}, {U'一', 500}};
    EXPECT_EQ(penvox::sfnt::readCmap(table), expected);

    // Cut anywhere, the table is read no further than it goes, and what is
    // read of it is never made up.
    for (std::size_t size = 0; size < table.size(); ++size) {
        const std::string cut = table.substr(0, size);
        for (const auto& [c, glyph] : penvox::sfnt::readCmap(cut)) {
            const auto it = expected.find(c);
            EXPECT_TRUE(it != expected.end() && it->second == glyph) << "cut at " << size;
        }
    }
}

TEST(Sfnt, AFontFileHoldsItsTablesSortedAndChecksummed) {
    std::string head(54, '\0');
    head[8] = '\x12';  // a stale adjustment, replaced
    const std::vector<penvox::sfnt::Table> tables{
        {tagOf("name"), "naming"}, {tagOf("head"), head}, {tagOf("CFF "), "outlines"}, {tagOf("cmap"), "map!"}};
    const std::string file = penvox::sfnt::assemble(tables);

    EXPECT_EQ(u32At(file, 0), tagOf("OTTO"));
    ASSERT_EQ(u16At(file, 4), tables.size());
    EXPECT_EQ(u16At(file, 6), 64u);  // search range: the largest power of two, times 16
    EXPECT_EQ(u16At(file, 8), 2u);
    EXPECT_EQ(u16At(file, 10), 0u);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::uint32_t tag = u32At(file, record);
        EXPECT_GT(tag, previous) << "sorted by tag";
        previous = tag;
        const std::uint32_t offset = u32At(file, record + 8), length = u32At(file, record + 12);
        EXPECT_EQ(offset % 4, 0u);
        const auto original = std::find_if(tables.begin(), tables.end(), [tag](const auto& t) { return t.tag == tag; });
        ASSERT_NE(original, tables.end());
        ASSERT_EQ(length, original->bytes.size());
        if (tag != tagOf("head")) {
            EXPECT_EQ(file.substr(offset, length), original->bytes);
        }
    }
    // The whole file sums to the magic number once the adjustment is in.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < file.size(); i += 4) sum += u32At(file, i);
    EXPECT_EQ(file.size() % 4, 0u);
    EXPECT_EQ(sum, 0xB1B0AFBAu);

    // Without CFF outlines it is a TrueType file.
    EXPECT_EQ(u32At(penvox::sfnt::assemble({{tagOf("glyf"), "x"}}), 0), 0x00010000u);
}

TEST(Sfnt, TheNamingTableNamesTheFace) {
    const std::string name = penvox::sfnt::writeName("Print Face", "PrintFace");
    ASSERT_EQ(u16At(name, 2), 4u);
    const std::size_t strings = u16At(name, 4);
    std::map<std::uint32_t, std::string> names;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = 6 + 12 * i;
        EXPECT_EQ(u16At(name, at), 3u);  // Windows, Unicode
        EXPECT_EQ(u16At(name, at + 2), 1u);
        std::string text;
        const std::size_t length = u16At(name, at + 8), offset = u16At(name, at + 10);
        for (std::size_t k = 0; k < length; k += 2)
            text.push_back(static_cast<char>(u16At(name, strings + offset + k)));
        names[u16At(name, at + 6)] = text;
    }
    const std::map<std::uint32_t, std::string> expected{
        {1, "Print Face"}, {2, "Regular"}, {4, "Print Face"}, {6, "PrintFace"}};
    EXPECT_EQ(names, expected);
}

}  // namespace
