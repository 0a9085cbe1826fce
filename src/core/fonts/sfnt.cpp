/*
 * Reads the Unicode character map out of a font's 'cmap' table and writes the pieces of a new
 * face: a one-subtable 'cmap', a four-name 'name' table and the assembled file. Every number is
 * big-endian, read by u16At and u32At and written by putU16, putU32 and setU32. The readers check
 * lengths before they index. assemble sets the head checksum only after every table is laid out
 * and padded.
 */
#include "core/fonts/sfnt.h"

#include <algorithm>

namespace penvox::sfnt {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
// Offset of checkSumAdjustment in 'head', which comes after the table's two 32-bit version fields.
constexpr std::size_t kHeadAdjustmentAt = 8;

// The caller keeps `at + 1` inside `b`; the cast to unsigned char stops bytes above 0x7F from
// sign-extending.
std::uint32_t u16At(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

std::uint32_t u32At(std::string_view b, std::size_t at) { return u16At(b, at) << 16 | u16At(b, at + 2); }

void putU16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value >> 16);
    putU16(out, value & 0xFFFF);
}

void setU32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// Format 12: groups of consecutive code points on consecutive glyphs.
bool readFormat12(std::string_view sub, CharacterMap& map) {
    if (sub.size() < 16) return false;
    const std::uint32_t length = u32At(sub, 4);
    if (length < 16 || length > sub.size()) return false;
    const std::uint32_t groups = u32At(sub, 12);
    // A group count that the declared length cannot hold is refused; since the length was checked
    // to fit `sub`, every group read stays in bounds.
    if (groups > (length - 16) / 12) return false;
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t at = 16 + 12 * std::size_t{g};
        const char32_t first = u32At(sub, at);
        const char32_t last = u32At(sub, at + 4);
        const std::uint32_t glyph = u32At(sub, at + 8);
        if (first > last || last > kLastCodePoint) continue;
        for (char32_t c = first; c <= last; ++c) {
            // Glyphs run on from the group's start: first 0x41, last 0x43 and glyph 36 give
            // 0x41→36, 0x42→37 and 0x43→38. An id past 0xFFFF ends the group, glyph 0 stays
            // unmapped, and a later group overwrites an earlier one's code points.
            const std::uint64_t id = std::uint64_t{glyph} + (c - first);
            if (id > 0xFFFF) break;
            if (id != 0) map[c] = static_cast<std::uint16_t>(id);
        }
    }
    return true;
}

// Format 4: segments of the BMP, each either shifting its code points by a
// delta or looking them up in the glyph array.
bool readFormat4(std::string_view sub, CharacterMap& map) {
    if (sub.size() < 14) return false;
    const std::size_t length = std::min<std::size_t>(u16At(sub, 2), sub.size());
    const std::size_t segments = u16At(sub, 6) / 2;
    // After the 14-byte header come the end codes, a two-byte pad, then the start codes, deltas
    // and range offsets, with one 16-bit entry per segment in each array.
    const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      offsets = deltas + 2 * segments;
    if (offsets + 2 * segments > length) return false;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t last = u16At(sub, ends + 2 * s);
        const std::uint32_t first = u16At(sub, starts + 2 * s);
        const std::uint32_t delta = u16At(sub, deltas + 2 * s);
        const std::uint32_t rangeOffset = u16At(sub, offsets + 2 * s);
        if (first > last) continue;
        for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
            std::uint32_t glyph;
            if (rangeOffset == 0) {
                // Adding modulo 65536 makes a stored 0xFFE3 act as -29: code 0x41 gives (65 +
                // 65507) & 0xFFFF = 36.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // A range offset counts bytes from its own entry, so the glyph index lies that
                // many bytes past that entry, plus two bytes per code point after the segment's
                // start.
                const std::size_t at = offsets + 2 * s + rangeOffset + 2 * (c - first);
                if (at + 2 > length) break;
                glyph = u16At(sub, at);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) map[c] = static_cast<std::uint16_t>(glyph);
        }
    }
    return true;
}

bool isUnicode(std::uint32_t platform, std::uint32_t encoding) {
    return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

// Sum of big-endian 32-bit words modulo 2^32, with a short last word padded with zeros; it serves
// both each table and the whole file.
std::uint32_t checksum(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

}  // namespace

CharacterMap readCmap(std::string_view table) {
    CharacterMap map;
    if (table.size() < 4) return map;
    const std::size_t records = u16At(table, 2);
    if (4 + 8 * records > table.size()) return map;
    std::string_view format12, format4;
    for (std::size_t r = 0; r < records; ++r) {
        const std::size_t at = 4 + 8 * r;
        const std::uint32_t offset = u32At(table, at + 4);
        if (!isUnicode(u16At(table, at), u16At(table, at + 2)) || offset + 2 > table.size()) continue;
        const std::string_view sub = table.substr(offset);
        const std::uint32_t format = u16At(sub, 0);
        if (format == 12 && format12.empty()) format12 = sub;
        if (format == 4 && format4.empty()) format4 = sub;
    }
    // Format 12 wins when it reads. A failed read may leave entries behind, so the map is emptied
    // before format 4 is tried and again afterwards, and total failure gives an empty map.
    if (!format12.empty() && readFormat12(format12, map)) return map;
    map.clear();
    if (!format4.empty() && readFormat4(format4, map)) return map;
    map.clear();
    return map;
}

std::string writeCmap(const CharacterMap& map) {
    std::vector<std::uint32_t> groups;  // first, last, glyph of each group
    // The map runs in ascending code point order, as format 12 groups must. A code point extends
    // the current group when it follows the group's last one and keeps its glyph offset: 0x41→36,
    // 0x42→37 and 0x44→39 give groups (0x41, 0x42, 36) and (0x44, 0x44, 39).
    for (const auto& [c, glyph] : map) {
        const std::size_t n = groups.size();
        if (n > 0 && groups[n - 2] + 1 == c && groups[n - 1] + (c - groups[n - 3]) == glyph) {
            groups[n - 2] = c;
            continue;
        }
        groups.insert(groups.end(), {c, c, glyph});
    }
    const std::uint32_t count = static_cast<std::uint32_t>(groups.size() / 3);
    std::string out;
    putU16(out, 0);  // version
    putU16(out, 2);  // encoding records, both naming the one subtable
    constexpr std::uint32_t kSubtableAt = 4 + 2 * 8;
    putU16(out, 0);  // Unicode, full repertoire
    putU16(out, 4);
    putU32(out, kSubtableAt);
    putU16(out, 3);  // Windows, UCS-4
    putU16(out, 10);
    putU32(out, kSubtableAt);
    putU16(out, 12);
    putU16(out, 0);
    putU32(out, 16 + 12 * count);
    putU32(out, 0);  // language
    putU32(out, count);
    for (const std::uint32_t value : groups) putU32(out, value);
    return out;
}

std::string writeName(std::string_view family, std::string_view postScriptName) {
    const std::pair<std::uint32_t, std::string_view> names[] = {
        {1, family}, {2, "Regular"}, {4, family}, {6, postScriptName}};
    std::string records, strings;
    for (const auto& [id, text] : names) {
        putU16(records, 3);       // Windows
        putU16(records, 1);       // Unicode BMP
        putU16(records, 0x0409);  // English (United States)
        putU16(records, id);
        // Length and offset count bytes of UTF-16 big-endian text; each byte becomes one 16-bit
        // unit, which is the right character only for ASCII.
        putU16(records, static_cast<std::uint32_t>(2 * text.size()));
        putU16(records, static_cast<std::uint32_t>(strings.size()));
        for (const char c : text) putU16(strings, static_cast<unsigned char>(c));
    }
    std::string out;
    const auto count = static_cast<std::uint32_t>(std::size(names));
    putU16(out, 0);
    putU16(out, count);
    putU16(out, 6 + 12 * count);
    return out + records + strings;
}

std::uint16_t glyphCount(std::string_view maxp) {
    return maxp.size() < 6 ? 0 : static_cast<std::uint16_t>(u16At(maxp, 4));
}

std::string assemble(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const bool cff = std::any_of(tables.begin(), tables.end(),
                                 [](const Table& t) { return t.tag == tagOf("CFF ") || t.tag == tagOf("CFF2"); });
    const auto count = static_cast<std::uint32_t>(tables.size());
    // power is the largest power of two not above the count: 10 tables give power 8 and log2 3, so
    // searchRange is 128 and rangeShift is 32.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string out;
    putU32(out, cff ? tagOf("OTTO") : 0x00010000u);
    putU16(out, count);
    putU16(out, power * 16);
    putU16(out, log2);
    putU16(out, count * 16 - power * 16);
    std::size_t offset = 12 + 16 * std::size_t{count};
    std::size_t headAt = 0;
    bool hasHead = false;
    for (Table& t : tables) {
        // The adjustment is zeroed before the head's own checksum and the file sum are taken, as
        // the whole-file formula requires; `tables` is a by-value parameter, so only the
        // function's own vector changes.
        if (t.tag == tagOf("head") && t.bytes.size() >= kHeadAdjustmentAt + 4) {
            setU32(t.bytes, kHeadAdjustmentAt, 0);
            headAt = offset;
            hasHead = true;
        }
        putU32(out, t.tag);
        putU32(out, checksum(t.bytes));
        putU32(out, static_cast<std::uint32_t>(offset));
        putU32(out, static_cast<std::uint32_t>(t.bytes.size()));
        // Each slot rounds up to four bytes, so `offset` ends as the file's total size.
        offset += (t.bytes.size() + 3) & ~std::size_t{3};
    }
    out.reserve(offset);
    for (const Table& t : tables) {
        out += t.bytes;
        out.resize((out.size() + 3) & ~std::size_t{3}, '\0');
    }
    // The adjustment makes the checksum of the whole file equal 0xB1B0AFBA.
    if (hasHead) setU32(out, headAt + kHeadAdjustmentAt, 0xB1B0AFBAu - checksum(out));
    return out;
}

}  // namespace penvox::sfnt
