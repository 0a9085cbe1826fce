// The print face: for each glyph the code points a Chinese writer's text
// holds, so that a printout reads back as the printed text.
#include "core/fonts/print_face.h"

#include <gtest/gtest.h>

namespace {

using penvox::fonts::ordinariness;
using penvox::fonts::unambiguous;
using penvox::sfnt::CharacterMap;
using penvox::sfnt::tagOf;

// Ranks run from 0, the most ordinary, to 3, the rarest: the ideographic space U+3000 ranks 0
// while the em space U+2003 ranks 2, and the Kangxi radical ⽂ ranks 3 beside the ordinary 文 at 0.
TEST(PrintFace, HowOrdinaryACharacterIs) {
    const struct {
        char32_t c;
        int rank;
    } cases[] = {
        {U'a', 0},  {U' ', 0},      {U'文', 0},     {U'，', 0}, {U'　', 0},     {U'～', 0},
        {U'／', 0}, {U'〈', 0},     {U'①', 0},      {U'∕', 1},  {U'‵', 1},      {U'兀', 0},
        {U'丂', 1}, {U'\u00A0', 2}, {U'\u2003', 2}, {U'〜', 2}, {U'\u2329', 2}, {U'\U00020000', 2},
        {U'\t', 3}, {U'\x7F', 3},   {U'⼀', 3},     {U'⽂', 3}, {U'⺎', 3},     {U'㇐', 3},
    };
    // The code point is printed in hex on failure, since many cases look alike or are invisible.
    for (const auto& c : cases) EXPECT_EQ(ordinariness(c.c), c.rank) << "U+" << std::hex << unsigned(c.c);
}

// Among the code points on one glyph only those of the lowest rank survive; a tie keeps all of
// them, and a glyph reached by a single code point is left as it is.
TEST(PrintFace, EachSharedGlyphKeepsOnlyItsMostOrdinaryCodePoints) {
    const struct {
        const char* what;
        CharacterMap shared;  // code points on one glyph
        CharacterMap kept;
    } cases[] = {
        {"an ideograph and its Kangxi radical", {{U'⼀', 7}, {U'一', 7}}, {{U'一', 7}}},
        {"an ideograph and a supplementary radical", {{U'⺎', 7}, {U'兀', 7}}, {{U'兀', 7}}},
        {"the em space and the ideographic space", {{U'\u2003', 7}, {U'　', 7}}, {{U'　', 7}}},
        {"the wave dash and the full-width tilde", {{U'〜', 7}, {U'～', 7}}, {{U'～', 7}}},
        {"two slashes of GBK", {{U'∕', 7}, {U'／', 7}}, {{U'／', 7}}},
        {"the angle brackets", {{U'\u2329', 7}, {U'〈', 7}}, {{U'〈', 7}}},
        {"three hyphens", {{U'-', 7}, {U'\u00AD', 7}, {U'\u2011', 7}}, {{U'-', 7}}},
        {"an ideograph and its compatibility form", {{U'不', 7}, {U'\uF967', 7}}, {{U'不', 7}}},
        {"equally rare characters both stay", {{U'\u2022', 7}, {U'\u2027', 7}}, {{U'\u2022', 7}, {U'\u2027', 7}}},
        {"a glyph of its own", {{U'文', 7}}, {{U'文', 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterMap map = c.shared;
        map[U'甲'] = 3;  // others are left alone
        CharacterMap expected = c.kept;
        expected[U'甲'] = 3;
        expected[U'\t'] = 9;  // the highest glyph no character reaches (of 10)
        EXPECT_EQ(unambiguous(map, 10), expected);
    }
}

// Glyphs 1 and 3 are reached, so the highest free one of the four is 2; the tab's own claim on
// glyph 1 is dropped because the space outranks it.
TEST(PrintFace, TheTabIsGivenAGlyphNoCharacterReachesWhenThereIsOne) {
    // The space's glyph stays the space's alone.
    EXPECT_EQ(unambiguous({{U'\t', 1}, {U' ', 1}, {U'a', 3}}, 4), (CharacterMap{{U'\t', 2}, {U' ', 1}, {U'a', 3}}));
    // Every glyph taken: no tab (the missing glyph 0 is never one).
    EXPECT_EQ(unambiguous({{U' ', 1}, {U'a', 2}}, 3), (CharacterMap{{U' ', 1}, {U'a', 2}}));
}

// printFace copies the installed tables looked up through tableOf, drops GSUB, writes a new name
// table and replaces the character map with the unambiguous one; the expected map shows ⼀ gone and
// the tab on glyph 19, the highest of 20.
TEST(PrintFace, TheFaceIsTheInstalledOneWithItsMapNameAndSubstitutionsChanged) {
    std::string maxp(6, '\0');
    // maxp holds the glyph count as a big-endian 16-bit number at bytes 4 and 5.
    maxp[5] = 20;  // 20 glyphs
    CharacterMap cmap{{U'⼀', 5}, {U'一', 5}, {U'a', 6}};
    const std::map<penvox::sfnt::Tag, std::string> installed{
        {tagOf("maxp"), maxp},
        {tagOf("cmap"), penvox::sfnt::writeCmap(cmap)},
        {tagOf("CFF "), "outlines"},
        {tagOf("GPOS"), "positions"},
        {tagOf("GSUB"), "substitutions"},
        {tagOf("name"), "installed name"},
    };
    // An absent tag reads as an empty string, the same answer the no-map case at the end relies
    // on.
    const auto tableOf = [&installed](penvox::sfnt::Tag tag) {
        const auto it = installed.find(tag);
        return it == installed.end() ? std::string() : it->second;
    };
    const std::optional<std::string> face = penvox::fonts::printFace(tableOf, "Print Face", "PrintFace");
    ASSERT_TRUE(face);

    std::map<penvox::sfnt::Tag, std::string> tables;
    const auto u32 = [&face](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>((*face)[at + i]);
        return v;
    };
    // The table count is the high half of the 32 bits at offset 4; each 16-byte record from offset
    // 12 holds tag, checksum, offset and length.
    for (std::uint32_t i = 0; i < (u32(4) >> 16); ++i) {
        const std::size_t record = 12 + 16 * i;
        tables[u32(record)] = face->substr(u32(record + 8), u32(record + 12));
    }
    EXPECT_EQ(tables.count(tagOf("GSUB")), 0u);
    EXPECT_EQ(tables[tagOf("CFF ")], "outlines");
    EXPECT_EQ(tables[tagOf("GPOS")], "positions");
    EXPECT_EQ(tables[tagOf("name")], penvox::sfnt::writeName("Print Face", "PrintFace"));
    EXPECT_EQ(penvox::sfnt::readCmap(tables[tagOf("cmap")]), (CharacterMap{{U'\t', 19}, {U'a', 6}, {U'一', 5}}));

    // No character map, no face.
    EXPECT_FALSE(penvox::fonts::printFace([](penvox::sfnt::Tag) { return std::string(); }, "F", "F"));
}

}  // namespace
