/*
 * Builds a print font from an existing font's tables. It reads the cmap, copies the listed tables
 * unchanged, and writes a new cmap in which each glyph keeps only its most ordinary code points.
 * The tab is mapped to an otherwise unreached glyph, and a new name table is added. Character rank
 * runs from 0 (ASCII or GB2312) through 1 (other two-byte GBK) and 2 (outside two-byte GBK or the
 * BMP) to 3 (control characters, radicals and strokes).
 */
#include "core/fonts/print_face.h"

#include "core/text/gbk_codec.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace penvox::fonts {

namespace {

constexpr char32_t kTab = 0x09;

// These code points get the worst rank, 3, so they lose any glyph they share with another
// character.
bool standsIn(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F)  // control characters
           || (c >= 0x2E80 && c <= 0x2FDF)       // CJK radicals supplement, Kangxi radicals
           || (c >= 0x31C0 && c <= 0x31EF);      // CJK strokes
}

// Example: 0xB0 0xA1 passes; a lead byte of 0xAA or 0x81 fails, though both are GBK lead bytes.
bool isGb2312(unsigned char lead, unsigned char trail) {
    return ((lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7)) && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

int ordinariness(char32_t codePoint) {
    if (standsIn(codePoint)) return 3;
    if (codePoint < 0x7F) return 0;
    // Surrogates and code points beyond the BMP do not fit one UTF-16 unit, so they are not
    // encoded here and rank 2.
    if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 2;
    const std::string bytes = gbk::fromUtf16(std::u16string(1, static_cast<char16_t>(codePoint)));
    // A result that is not exactly two bytes, such as a four-byte GB18030 sequence, ranks 2.
    if (bytes.size() != 2) return 2;
    return isGb2312(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1])) ? 0 : 1;
}

sfnt::CharacterMap unambiguous(const sfnt::CharacterMap& map, std::uint16_t glyphCount) {
    // The first pass finds each glyph's best rank. The second keeps only code points at that rank:
    // a glyph shared by a control character and a letter keeps just the letter, and equal ranks
    // all stay.
    std::unordered_map<std::uint16_t, int> best;  // the lowest ordinariness of each glyph's code points
    for (const auto& [c, glyph] : map) {
        const int rank = ordinariness(c);
        const auto [it, added] = best.try_emplace(glyph, rank);
        if (!added && rank < it->second) it->second = rank;
    }
    sfnt::CharacterMap kept;
    for (const auto& [c, glyph] : map)
        if (c != kTab && ordinariness(c) == best.at(glyph)) kept.emplace_hint(kept.end(), c, glyph);
    // The highest glyph no character reaches, for the tab.
    std::set<std::uint16_t> reached;
    for (const auto& entry : kept) reached.insert(entry.second);
    // Counts down from glyphCount − 1 and stops before glyph 0. Example: with 100 glyphs and glyph
    // 99 unreached, the tab maps to 99. If every glyph is reached, the tab stays unmapped.
    for (std::uint32_t glyph = glyphCount; glyph-- > 1;) {
        if (reached.count(static_cast<std::uint16_t>(glyph)) == 0) {
            kept[kTab] = static_cast<std::uint16_t>(glyph);
            break;
        }
    }
    return kept;
}

const std::vector<sfnt::Tag>& copiedTables() {
    // The tag list is built once, on the first call. It leaves out cmap and name, which printFace
    // writes itself.
    static const std::vector<sfnt::Tag> kTables = [] {
        std::vector<sfnt::Tag> tags;
        for (const char* name :
             {"head", "hhea", "hmtx", "maxp", "OS/2", "post", "vhea", "vmtx", "VORG", "BASE", "GDEF", "GPOS",
              "JSTF", "MATH", "STAT", "CFF ", "CFF2", "glyf", "loca", "cvt ", "fpgm", "prep", "gasp", "hdmx",
              "kern", "LTSH", "VDMX", "PCLT", "fvar", "avar", "gvar", "cvar", "HVAR", "VVAR", "MVAR", "COLR",
              "CPAL", "SVG ", "CBDT", "CBLC", "EBDT", "EBLC", "EBSC", "sbix", "meta"})
            tags.push_back(sfnt::tagOf(name));
        return tags;
    }();
    return kTables;
}

std::optional<std::string> printFace(const std::function<std::string(sfnt::Tag)>& table, std::string_view family,
                                     std::string_view postScriptName) {
    const sfnt::CharacterMap map = sfnt::readCmap(table(sfnt::tagOf("cmap")));
    if (map.empty()) return std::nullopt;
    std::vector<sfnt::Table> tables;
    std::uint16_t glyphs = 0;
    for (const sfnt::Tag tag : copiedTables()) {
        std::string bytes = table(tag);
        if (bytes.empty()) continue;
        if (tag == sfnt::tagOf("maxp")) glyphs = sfnt::glyphCount(bytes);
        tables.push_back({tag, std::move(bytes)});
    }
    // Without a maxp table, or with zero glyphs in it, there is no glyph range for the tab search,
    // so no font is built.
    if (glyphs == 0) return std::nullopt;
    tables.push_back({sfnt::tagOf("cmap"), sfnt::writeCmap(unambiguous(map, glyphs))});
    tables.push_back({sfnt::tagOf("name"), sfnt::writeName(family, postScriptName)});
    return sfnt::assemble(std::move(tables));
}

}  // namespace penvox::fonts
