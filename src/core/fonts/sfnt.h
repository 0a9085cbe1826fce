#pragma once
// The pieces of an OpenType or TrueType font file (the "sfnt" container) that
// the printing face is made from: its character map, its naming table, and
// the file itself put together from its tables.
//
// The tables come from the fonts installed on the system; a character map
// that cannot be read gives an empty map, never a read past its end.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace penvox::sfnt {

using Tag = std::uint32_t;

// The tag of four ASCII characters ("cmap", "CFF ").
constexpr Tag tagOf(std::string_view fourCharacters) {
    Tag tag = 0;
    for (std::size_t i = 0; i < 4; ++i)
        tag = (tag << 8) | static_cast<unsigned char>(i < fourCharacters.size() ? fourCharacters[i] : ' ');
    return tag;
}

// Code point to glyph.
using CharacterMap = std::map<char32_t, std::uint16_t>;

// The Unicode character map of a 'cmap' table: its format 12 subtable (every
// plane) when it has one, else its format 4 subtable (the BMP). Empty when it
// holds neither or they cannot be read. Glyph 0 (the missing glyph) is no
// entry.
CharacterMap readCmap(std::string_view table);

// A 'cmap' table holding `map` as one format 12 subtable, listed for Unicode
// (full repertoire) and for Windows (UCS-4), the encodings every reader takes.
std::string writeCmap(const CharacterMap& map);

// A 'name' table naming a regular face: its family, its subfamily "Regular",
// its full name (the family again) and its PostScript name. ASCII names.
std::string writeName(std::string_view family, std::string_view postScriptName);

// The number of glyphs a 'maxp' table gives; 0 when it is cut off.
std::uint16_t glyphCount(std::string_view maxp);

struct Table {
    Tag tag = 0;
    std::string bytes;
};

// A font file of these tables: an OpenType file with CFF outlines when a
// 'CFF ' or 'CFF2' table is among them, a TrueType file otherwise; the
// directory sorted by tag, every table on a four-byte boundary with its
// checksum, and the 'head' table's whole-file checksum adjustment set.
std::string assemble(std::vector<Table> tables);

}  // namespace penvox::sfnt
