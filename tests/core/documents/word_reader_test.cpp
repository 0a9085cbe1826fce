// The Word readers: real documents written by LibreOffice (tests/fixtures/word,
// made by make_fixtures.sh there), and small documents built here byte by byte
// to reach the rules and the damage the fixtures cannot show.
#include "chinese_reason.h"
#include "core/documents/compound_file.h"
#include "core/documents/word_doc.h"
#include "core/documents/word_docx.h"
#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;
using namespace std::string_view_literals;
using penvox::testing::notChinese;
using penvox::word::ReadResult;

namespace {

// Builds the path of a file under the word folder of the build-defined PENVOX_FIXTURES directory;
// an empty name gives the folder itself, which the refusal test reads as a folder.
std::string fixturePath(const std::string& name) {
    std::string path = PENVOX_FIXTURES;
    path.append("/word/").append(name);
    return path;
}

// Joins pieces by appending ("literal" + string draws a false -Wrestrict from
// GCC 12 at -O2).
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

// Reads the whole fixture as bytes; a missing file records a test failure through EXPECT_TRUE and
// then yields an empty string rather than stopping the test.
std::string fixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expected text, written as UTF-8 in the tests, in the program's bytes.
std::string programText(std::string_view utf8) { return penvox::gbk::fromUtf8(utf8); }

// ---------------------------------------------------------------------------
// Little-endian writing helpers.

void putU16(std::string& s, std::size_t at, std::uint16_t v) {
    // Little-endian: the low byte goes first, so 0xA5EC is stored as EC then A5.
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// Writes the low 16 bits before the high 16 bits, which makes the four bytes little-endian
// overall.
void putU32(std::string& s, std::size_t at, std::uint32_t v) {
    putU16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
    putU16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// Grows the string by two zero bytes first and then overwrites them, so the value always lands at
// the new end.
void appendU16(std::string& s, std::uint16_t v) {
    s.append(2, '\0');
    putU16(s, s.size() - 2, v);
}

// Same growth-then-write pattern as appendU16, four bytes wide.
void appendU32(std::string& s, std::uint32_t v) {
    s.append(4, '\0');
    putU32(s, s.size() - 4, v);
}

// Builds the value from the highest byte down, so bytes 01 02 03 04 read as 0x04030201; the caller
// must keep at + 3 inside s, because nothing here checks bounds.
std::uint32_t getU32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// Each UTF-16 unit is written as given, so an unpaired surrogate half survives; the test of a
// surrogate pair split across two pieces depends on that.
std::string utf16le(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) appendU16(out, c);
    return out;
}

// ---------------------------------------------------------------------------
// A compound file writer, just enough to lay out the files the tests need:
// FAT sectors first, then allocation-table extension sectors, optional free
// padding, the directory, the mini table, the mini stream, the big streams.

constexpr std::uint32_t kEnd = 0xFFFFFFFE;
// Marks a sector as unused in the allocation tables and in the header's table-location list; the
// mini table's padding of 0xFF bytes has the same value.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
// Marks the sectors that hold the allocation table itself.
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
// Marks the sectors that hold allocation-table extension entries, meaning locations of table
// sectors beyond the 109 the header can list.
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;

// A stream to place in the root storage; its size alone decides where it goes: empty, in the mini
// stream (under 4096 bytes) or in regular sectors.
struct CfbStream {
    std::u16string name;
    std::string data;
};

// shift is the base-2 logarithm of the sector size: 9 gives 512 bytes, 12 gives 4096 bytes and a
// version 4 header.
struct CfbOptions {
    unsigned shift = 9;
    std::uint32_t padSectors = 0;  // free sectors before the directory
};

// What the tests need after building: the bytes, plus the layout facts they use to damage chosen
// places.
struct CfbFile {
    std::string bytes;
    std::uint32_t sectorSize = 512;
    std::vector<std::uint32_t> fatLocations;
    // Holds only streams of 4096 bytes or more; mini-stream and empty streams have no entry, so
    // at() throws for them.
    std::map<std::u16string, std::uint32_t> bigStart;  // first sector of each big stream
    std::uint32_t directoryStart = 0;

    // Sector 0 starts one sector size into the file because the header fills the first
    // sector-sized block; at 512 bytes, sector 4 starts at offset 2560.
    std::size_t sectorOffset(std::uint32_t sector) const { return (std::size_t{sector} + 1) * sectorSize; }
    // Finds the allocation-table entry that describes a sector; at 512 bytes a table sector holds
    // 128 entries, so sector 200 is entry 72 of the second table sector.
    std::size_t fatEntryOffset(std::uint32_t sector) const {
        const std::uint32_t perSector = sectorSize / 4;
        return sectorOffset(fatLocations.at(sector / perSector)) + 4 * (sector % perSector);
    }
};

// Lays out a whole compound file in one pass: it packs the small streams into the mini stream,
// counts sectors, sizes the allocation table, chains every region in a fixed order, and then
// writes the header, the tables, the data and the directory.
CfbFile buildCfb(const std::vector<CfbStream>& streams, CfbOptions options = {}) {
    CfbFile f;
    f.sectorSize = 1u << options.shift;
    const std::uint32_t ss = f.sectorSize;
    // Rounds up to whole sectors: 6000 bytes at 512 take 12 sectors, and 0 bytes take none.
    const auto sectorsFor = [ss](std::size_t bytes) { return static_cast<std::uint32_t>((bytes + ss - 1) / ss); };

    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint32_t> starts(streams.size(), kEnd);
    // Packs every small stream back to back in 64-byte mini sectors; starts[i] stays kEnd for
    // empty streams and, for now, for big ones.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::string& d = streams[i].data;
        // The cutoff is inclusive, so a stream of exactly 4096 bytes goes to regular sectors; the
        // Edge stream in the sector-size test covers that boundary.
        if (d.size() >= 4096 || d.empty()) continue;
        const auto first = static_cast<std::uint32_t>(miniStream.size() / 64);
        const auto count = static_cast<std::uint32_t>((d.size() + 63) / 64);
        starts[i] = first;
        // Links the stream's mini sectors in order; 300 bytes at mini sector 0 take 5 sectors with
        // entries 1, 2, 3, 4 and kEnd.
        for (std::uint32_t k = 0; k < count; ++k) miniFat.push_back(k + 1 < count ? first + k + 1 : kEnd);
        miniStream += d;
        // Pads to a whole mini sector so the next stream starts on a 64-byte boundary, which keeps
        // first = size / 64 exact.
        miniStream.append(count * 64 - d.size(), '\0');
    }
    // Directory entries are 128 bytes, giving 4 per 512-byte sector or 32 per 4096-byte sector.
    const std::uint32_t entriesPerSector = ss / 128;
    // The extra entry is the root, which always occupies index 0.
    const std::uint32_t dirSectors =
        static_cast<std::uint32_t>((streams.size() + 1 + entriesPerSector - 1) / entriesPerSector);
    const std::uint32_t miniFatSectors = sectorsFor(miniFat.size() * 4);
    const std::uint32_t miniStreamSectors = sectorsFor(miniStream.size());
    std::uint32_t bigSectors = 0;
    for (const CfbStream& s : streams)
        if (s.data.size() >= 4096) bigSectors += sectorsFor(s.data.size());
    // Every sector that is neither an allocation-table sector nor an extension sector, including
    // the free padding.
    const std::uint32_t dataSectors = options.padSectors + dirSectors + miniFatSectors + miniStreamSectors + bigSectors;

    // Finds a fixed point, because the table must also describe its own sectors and the extension
    // sectors. At 512 bytes with 14119 data sectors, it goes from 1 to 111 and then to 112 table
    // sectors with 1 extension sector, and 112 × 128 entries cover the 14232 sectors.
    std::uint32_t fatSectors = 1;
    std::uint32_t difatSectors = 0;
    for (;;) {
        // The header lists 109 table sectors; each extension sector lists ss / 4 − 1 more (127 at
        // 512 bytes), its last slot being the link to the next one, so the count is ceil((fat −
        // 109) / 127).
        difatSectors = fatSectors > 109 ? (fatSectors - 109 + ss / 4 - 2) / (ss / 4 - 1) : 0;
        const std::uint32_t needed = (fatSectors + difatSectors + dataSectors + ss / 4 - 1) / (ss / 4);
        if (needed <= fatSectors) break;
        fatSectors = needed;
    }
    const std::uint32_t total = fatSectors + difatSectors + dataSectors;
    // Sized to whole table sectors, so the entries after the last used sector stay kFree.
    std::vector<std::uint32_t> fat(std::size_t{fatSectors} * (ss / 4), kFree);
    std::uint32_t next = 0;
    // The table sectors take the lowest sector numbers, and fatLocations records them in order for
    // the header and for fatEntryOffset.
    for (std::uint32_t k = 0; k < fatSectors; ++k) {
        f.fatLocations.push_back(next);
        fat[next++] = kFatSect;
    }
    // Extension sectors follow the table sectors directly, so their numbers are contiguous from
    // difatStart.
    const std::uint32_t difatStart = next;
    for (std::uint32_t k = 0; k < difatSectors; ++k) fat[next++] = kDifSect;
    // Padding sectors are skipped without being chained, so they stay kFree and push every later
    // region to higher sector numbers.
    next += options.padSectors;
    // Allocates count consecutive sectors from next and links each to the following one, ending
    // with kEnd; a count of 0 allocates nothing and returns kEnd.
    const auto chain = [&fat, &next](std::uint32_t count) {
        const std::uint32_t first = count ? next : kEnd;
        for (std::uint32_t k = 0; k < count; ++k, ++next) fat[next] = k + 1 < count ? next + 1 : kEnd;
        return first;
    };
    // The order is fixed: directory, mini table, mini stream, then big streams. Damaging a big
    // stream's sectors or cutting the file inside one therefore leaves the small streams readable.
    f.directoryStart = chain(dirSectors);
    const std::uint32_t miniFatStart = chain(miniFatSectors);
    const std::uint32_t miniStreamStart = chain(miniStreamSectors);
    // Big streams are placed only now, after the regions they must follow, and their first sectors
    // are recorded for the tests.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i].data.size() >= 4096) {
            starts[i] = chain(sectorsFor(streams[i].data.size()));
            f.bigStart[streams[i].name] = starts[i];
        }
    }
    // Checks that the chains used exactly the planned number of sectors, so the table size
    // computed above really covers the layout.
    EXPECT_EQ(next, total);

    std::string& b = f.bytes;
    // One header block plus every sector, all zero to start with.
    b.assign(f.sectorOffset(total), '\0');
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(signature[i]);
    // The version field and byte-order mark; the version at 26 must agree with the sector size, 4
    // for 4096-byte sectors and 3 otherwise.
    putU16(b, 24, 0x3E);
    putU16(b, 26, options.shift == 12 ? 4 : 3);
    putU16(b, 28, 0xFFFE);
    putU16(b, 30, static_cast<std::uint16_t>(options.shift));
    // Mini sector shift 6 means 64-byte mini sectors, matching the packing above.
    putU16(b, 32, 6);
    // The directory sector count is filled in only for 4096-byte sectors and left 0 for 512-byte
    // sectors.
    putU32(b, 40, options.shift == 12 ? dirSectors : 0);
    putU32(b, 44, fatSectors);
    putU32(b, 48, f.directoryStart);
    // The mini stream cutoff, the same 4096 that decides placement above.
    putU32(b, 56, 4096);
    // With no small streams there is no mini table, so its start is written as kEnd.
    putU32(b, 60, miniFatSectors ? miniFatStart : kEnd);
    putU32(b, 64, miniFatSectors);
    putU32(b, 68, difatSectors ? difatStart : kEnd);
    putU32(b, 72, difatSectors);
    // The header's own list holds the first 109 table-sector locations; the unused slots are
    // kFree.
    for (std::uint32_t i = 0; i < 109; ++i) putU32(b, 76 + 4 * i, i < fatSectors ? f.fatLocations[i] : kFree);
    // Each extension sector continues the list from index 109 + d × 127; slots past the last table
    // sector are kFree.
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        const std::size_t at = f.sectorOffset(difatStart + d);
        const std::uint32_t per = ss / 4 - 1;
        for (std::uint32_t i = 0; i < per; ++i) {
            const std::uint32_t k = 109 + d * per + i;
            putU32(b, at + 4 * i, k < fatSectors ? f.fatLocations[k] : kFree);
        }
        // The last slot links to the next extension sector, or to kEnd for the last one; the loop
        // test overwrites this slot to point back at its own sector.
        putU32(b, at + 4 * per, d + 1 < difatSectors ? difatStart + d + 1 : kEnd);
    }
    // Writes entry i into table sector i / (ss / 4) at slot i % (ss / 4); this relies on the table
    // sectors being written before anything reads them.
    for (std::size_t i = 0; i < fat.size(); ++i)
        putU32(b, f.sectorOffset(f.fatLocations[i / (ss / 4)]) + 4 * (i % (ss / 4)), fat[i]);

    // Writes data across sectors from first onward; this is only valid because chain() always
    // allocates consecutive sectors.
    const auto writeSectors = [&](std::uint32_t first, std::string_view data) {
        for (std::size_t k = 0; k < data.size(); ++k)
            b[f.sectorOffset(first + static_cast<std::uint32_t>(k / ss)) + k % ss] = data[k];
    };
    std::string miniFatBytes;
    for (std::uint32_t v : miniFat) appendU32(miniFatBytes, v);
    // Fills the rest of the last mini-table sector with 0xFF bytes, which reads as kFree entries.
    miniFatBytes.append(miniFatSectors * ss - miniFatBytes.size(), '\xFF');
    writeSectors(miniFatStart, miniFatBytes);
    writeSectors(miniStreamStart, miniStream);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (streams[i].data.size() >= 4096) writeSectors(starts[i], streams[i].data);

    // Builds the directory in its own buffer, because entries index from the region start rather
    // than from a sector.
    std::string directory(std::size_t{dirSectors} * ss, '\0');
    // Writes one 128-byte entry: UTF-16 name, name length in bytes with its terminator, type,
    // colour, left and right siblings, child, start sector and a 64-bit size split into two 32-bit
    // halves.
    const auto entry = [&directory](std::size_t index, std::u16string_view name, std::uint8_t type, std::uint32_t right,
                                    std::uint32_t child, std::uint32_t start, std::uint64_t size) {
        const std::size_t at = index * 128;
        for (std::size_t k = 0; k < name.size(); ++k) putU16(directory, at + 2 * k, name[k]);
        // The length counts the terminating zero: "Big" takes 3 units, so 8 bytes; an unused entry
        // has length 0.
        putU16(directory, at + 64, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
        directory[at + 66] = static_cast<char>(type);
        directory[at + 67] = 1;
        putU32(directory, at + 68, kFree);
        putU32(directory, at + 72, right);
        putU32(directory, at + 76, child);
        putU32(directory, at + 116, start);
        putU32(directory, at + 120, static_cast<std::uint32_t>(size));
        putU32(directory, at + 124, static_cast<std::uint32_t>(size >> 32));
    };
    // The root's start and size describe the mini stream; its child is entry 1 and the left
    // sibling of every entry is kFree.
    entry(0, u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, miniStream.empty() ? kEnd : miniStreamStart,
          miniStream.size());
    // The streams form a chain of right siblings, 1 → 2 → …, which the sibling-loop test later
    // bends back on itself.
    for (std::size_t i = 0; i < streams.size(); ++i)
        entry(i + 1, streams[i].name, 2, i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree, kFree,
              starts[i], streams[i].data.size());
    // Fills the rest of the last directory sector with unused entries of type 0.
    for (std::size_t i = streams.size() + 1; i < std::size_t{dirSectors} * entriesPerSector; ++i)
        entry(i, u"", 0, kFree, kFree, kFree, 0);
    writeSectors(f.directoryStart, directory);
    return f;
}

// ---------------------------------------------------------------------------
// A Word 97-2003 document writer: a file information block, the text pieces
// after it in the WordDocument stream, and the piece table in the table stream.

struct Piece {
    // The bytes exactly as placed in the WordDocument stream: one byte per character when
    // compressed, otherwise two.
    std::string stored;  // as it lies in the stream
    bool compressed;
};

// An 8-bit piece; the reader is expected to take it as code page 1252, as the mapping test shows.
Piece ansi(std::string bytes) { return {std::move(bytes), true}; }
// A UTF-16 piece, stored little-endian.
Piece unicode(std::u16string_view text) { return {utf16le(text), false}; }

struct DocOptions {
    // Picks both the table stream's name and the flag bit (0x0200) that tells the reader which
    // table stream to use.
    bool table1 = true;
    // Other flag bits; the tests set 0x0100 to produce an encrypted document.
    std::uint16_t flags = 0;
    // The test that sets 0x0068 expects the document to be refused as Word 6.0/95.
    std::uint16_t nFib = 0x00C1;
    // A value of 0 or more overrides the text length written at offset 76; the tests use this to
    // cut the main text short or to claim too much.
    std::int64_t ccpText = -1;  // -1: every piece's characters
    // When set, one property entry (tag 0x01) comes before the piece table, so the reader has to
    // skip it.
    bool withPrc = true;        // a property entry before the piece table
    // The number of filler bytes in the table stream before the piece-table data.
    std::uint32_t clxOffset = 16;
};

// The two stream images, plus the piece-table data kept on its own for the tests to inspect.
struct DocParts {
    std::string wordDocument;
    std::string table;
    std::string clx;
};

// Writes a file information block of 0x400 bytes, the pieces after it, the text length, and a
// piece table in the table stream whose place and length the block records.
DocParts buildDocParts(const std::vector<Piece>& pieces, const DocOptions& o = {}) {
    DocParts parts;
    std::string& w = parts.wordDocument;
    // The text starts at offset 0x400 (1024), so the first piece's position is 1024, or 2048 with
    // the compressed bit when it is 8-bit.
    w.assign(0x400, '\0');
    // The identifier the reader checks; the badIdent case changes it to be refused.
    putU16(w, 0, 0xA5EC);
    putU16(w, 2, o.nFib);
    // The table-stream bit is added to the caller's flags, so flags should not set 0x0200
    // themselves.
    putU16(w, 10, static_cast<std::uint16_t>(o.flags | (o.table1 ? 0x0200 : 0)));
    putU16(w, 32, 14);
    putU16(w, 62, 22);
    putU16(w, 152, 93);
    // Character positions: an 8-bit piece of 6 bytes adds 6, and a UTF-16 piece of 4 bytes adds 2.
    std::uint32_t cp = 0;
    std::vector<std::uint32_t> cps{0};
    std::vector<std::uint32_t> fcs;
    for (const Piece& p : pieces) {
        // 8-bit text is addressed in half-byte units with the compressed bit.
        fcs.push_back(p.compressed ? (static_cast<std::uint32_t>(w.size()) * 2) | 0x40000000u
                                   : static_cast<std::uint32_t>(w.size()));
        // The pieces lie in order right after the information block with no gaps.
        w += p.stored;
        // Advances the character position by the piece's character count.
        cp += static_cast<std::uint32_t>(p.compressed ? p.stored.size() : p.stored.size() / 2);
        cps.push_back(cp);
    }
    // Padding to at least 5000 bytes keeps the stream at or above the 4096-byte cutoff, so
    // buildCfb stores it in regular sectors.
    w.resize(std::max<std::size_t>(w.size(), 5000), '\0');
    // Offset 76 holds the main text length; by default it is the total of all pieces, so every
    // character counts as main text.
    putU32(w, 64 + 12, static_cast<std::uint32_t>(o.ccpText >= 0 ? o.ccpText : cp));

    // The piece-table data: an optional property entry, then tag 0x02 with a 32-bit length, n + 1
    // character positions, and n 8-byte piece descriptors.
    std::string& clx = parts.clx;
    // A property entry of 7 bytes: tag, a 16-bit size of 4, and four bytes of content.
    if (o.withPrc) {
        clx += '\x01';
        appendU16(clx, 4);
        clx += "\x52\x24\x00\x01"s;
    }
    clx += '\x02';
    // The length counts positions and descriptors: one piece gives 4 × 2 + 8 = 16, so in general
    // it is 12n + 4.
    appendU32(clx, static_cast<std::uint32_t>(4 * cps.size() + 8 * fcs.size()));
    for (std::uint32_t c : cps) appendU32(clx, c);
    // Each descriptor is 2 bytes, the 4-byte position, then 2 more bytes, so the position sits 2
    // bytes into each descriptor.
    for (std::uint32_t fc : fcs) {
        appendU16(clx, 0);
        appendU32(clx, fc);
        appendU16(clx, 0);
    }
    // Filler before the piece table, so the reader must use the recorded offset rather than assume
    // offset 0.
    parts.table.assign(o.clxOffset, 'x');
    parts.table += clx;
    // Offset 154 begins an array of 8-byte offset/length pairs; index 33 is the pair the
    // piece-table lambda and the damage cases use to find the piece table.
    const std::size_t pairs = 154;
    putU32(w, pairs + 33 * 8, o.clxOffset);
    // The recorded length is the whole piece-table data, including any property entry.
    putU32(w, pairs + 33 * 8 + 4, static_cast<std::uint32_t>(clx.size()));
    return parts;
}

// The table stream's name follows table1, so the flag bit and the stream that is present always
// agree here.
std::string buildDoc(const std::vector<Piece>& pieces, const DocOptions& o = {}) {
    DocParts parts = buildDocParts(pieces, o);
    return buildCfb({{u"WordDocument", parts.wordDocument}, {o.table1 ? u"1Table" : u"0Table", parts.table}}).bytes;
}

// ---------------------------------------------------------------------------
// Zip archives built with libzip.

// With a password, every member is encrypted with it.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& members, const char* password = nullptr) {
    // One error record is reused for creating the buffer source and for opening the archive.
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable in-memory source that the archive is written into when it is closed.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Takes an extra reference, so the buffer survives zip_close and can be read back afterwards.
    zip_source_keep(target);
    // Starts a new archive in the buffer rather than opening an existing one.
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, data] : members) {
        zip_source_t* s = zip_source_buffer(archive, data.data(), data.size(), 0);
        // Member names are marked as UTF-8; a negative index means the add failed.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        if (password != nullptr) {
            // Traditional PKWARE encryption, the kind the encrypted-member case expects to be
            // refused with a password reason.
            EXPECT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password),
                      0)
                << zip_strerror(archive);
        }
    }
    // Closing is what writes the archive bytes into target.
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes;
    // Reopens the same source for reading, which is possible only because of zip_source_keep.
    EXPECT_EQ(zip_source_open(target), 0);
    char buffer[4096];
    // Reads in 4 KB chunks until zip_source_read returns 0 at the end or a negative value on
    // error.
    for (zip_int64_t n; (n = zip_source_read(target, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    zip_source_close(target);
    // Drops the reference taken by zip_source_keep.
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// Package relationships that point the office document at word/document.xml, the usual place.
const std::string kRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Wraps a body in a document element; an empty prefix makes the main namespace the default, so
// names in the body are written without a prefix.
std::string documentXml(std::string_view body, std::string_view prefix = "w") {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    // With prefix "x" the elements read x:document and x:body; with an empty prefix they are
    // plain.
    const std::string p = prefix.empty() ? std::string() : std::string(prefix) + ":";
    xml += cat({"<", p, "document xmlns", prefix.empty() ? "" : ":", prefix,
                R"(="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"});
    xml += cat({"<", p, "body>", body, "</", p, "body></", p, "document>"});
    return xml;
}

// A minimal package: the relationships plus the document part, with no content-types part.
std::string makeDocx(std::string_view body) {
    return makeZip({{"_rels/.rels", kRels}, {"word/document.xml", documentXml(body)}});
}

// Rewrites the uncompressed size of every member in both the local headers
// and the central directory, as a forged archive would.
void forgeUncompressedSize(std::string& zip, std::uint32_t size) {
    // Scans every offset for a local or central header signature; stopping at 30 bytes short of
    // the end keeps the write at offset 22 or 24 in range.
    for (std::size_t at = 0; at + 30 <= zip.size(); ++at) {
        if (zip.compare(at, 4, "PK\x03\x04") == 0)
            putU32(zip, at + 22, size);
        else if (zip.compare(at, 4, "PK\x01\x02") == 0)
            putU32(zip, at + 24, size);
    }
}

// ---------------------------------------------------------------------------
// The committed fixtures.

struct FixtureCase {
    // A fixture base name; the .doc and .docx files share it, and expectedUtf8 is the text both
    // must give.
    const char* base;
    const char* expectedUtf8;
};

// The expected text uses \r\n line ends and includes characters outside GBK, so the readers must
// keep those characters whole.
const FixtureCase kFixtures[] = {
    {"chinese",
     "春眠不觉晓，处处闻啼鸟。\r\n"
     "\r\n"
     "ASCII: Penvox 8.1\t制表符\r\n"
     "第一行\r\n第二行\r\n"
     "超出GBK：𠀀，表情：😀。\r\n"},
    // Cells one per line, each row closed by an empty line.
    {"table", "表格前\r\n甲一\r\n乙二\r\n\r\n丙三\r\n丁四\r\n\r\n表格后\r\n"},
    {"empty", ""},
    {"english", "Hello, world.\r\nCafé naïve “quoted” — dash… €5\r\n"},
};

// Reads every fixture in both formats through the file-path readers, and also checks that
// converting back to UTF-8 restores the exact original.
TEST(WordFixtures, EachFormatReadsTheExactText) {
    for (const FixtureCase& c : kFixtures) {
        for (const char* extension : {".doc", ".docx"}) {
            const std::string name = std::string(c.base) + extension;
            SCOPED_TRACE(name);
            // Picks the reader by extension; the other-format test shows that the readers look at
            // the content as well.
            const ReadResult r = std::string_view(extension) == ".doc" ? penvox::word::readDoc(fixturePath(name))
                                                                       : penvox::word::readDocx(fixturePath(name));
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.text, programText(c.expectedUtf8));
            // Characters beyond GBK come back whole, not as '?'.
            EXPECT_EQ(penvox::gbk::toUtf8(r.text), c.expectedUtf8);
        }
    }
}

// The byte readers must give the same text as the path readers for every fixture.
TEST(WordFixtures, TheFromBytesReadersAgreeWithTheFileReaders) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.base);
        const ReadResult doc = penvox::word::readDocBytes(fixture(std::string(c.base) + ".doc"));
        const ReadResult docx = penvox::word::readDocxBytes(fixture(std::string(c.base) + ".docx"));
        ASSERT_TRUE(doc.ok) << doc.error;
        ASSERT_TRUE(docx.ok) << docx.error;
        EXPECT_EQ(doc.text, programText(c.expectedUtf8));
        EXPECT_EQ(docx.text, programText(c.expectedUtf8));
    }
}

// The English fixture's text is stored 8-bit (one byte a character, in the
// piece table's compressed form) and the Chinese one's as UTF-16, so both
// kinds of piece come from a real file.
TEST(WordFixtures, TheEnglishDocumentHoldsAnEightBitPieceAndTheChineseOneAUnicodePiece) {
    // Walks the real piece table by hand: the piece-table offset from pair 33, the tag, the
    // length, the piece count (lcb − 4) / 12, and then the first descriptor's position.
    const auto firstPieceFc = [](const std::string& bytes) {
        penvox::cfb::CompoundFile file;
        std::string error, word, table;
        EXPECT_TRUE(file.open(bytes, error)) << error;
        EXPECT_TRUE(file.readStream(u"WordDocument", word, error)) << error;
        EXPECT_TRUE(file.readStream(u"1Table", table, error)) << error;
        const std::uint32_t fcClx = getU32(word, 154 + 33 * 8);
        // Tag 0x02 at the recorded offset means no property entry comes first, so the offsets
        // below need no skipping.
        EXPECT_EQ(table[fcClx], '\x02');  // no property entries before the piece table
        const std::uint32_t lcb = getU32(table, fcClx + 1);
        const std::size_t pieces = (lcb - 4) / 12;
        EXPECT_EQ(pieces, 1u);
        // Skips the tag and length (5 bytes), n + 1 positions, and 2 bytes into the first
        // descriptor; for one piece that is fcClx + 15.
        return getU32(table, fcClx + 5 + 4 * (pieces + 1) + 2);
    };
    // Bit 0x40000000 set means an 8-bit piece, clear means UTF-16.
    EXPECT_NE(firstPieceFc(fixture("english.doc")) & 0x40000000u, 0u);
    EXPECT_EQ(firstPieceFc(fixture("chinese.doc")) & 0x40000000u, 0u);
}

// Turns each pair of hex digits into a byte; a trailing odd digit is ignored, and std::stoi throws
// on a pair it cannot read.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Each case must fail with empty text, an error containing the expected part, and an error that
// passes the notChinese check.
TEST(WordFixtures, DamagedAndMisnamedFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        ReadResult result;
        const char* errorPart;
    };
    const std::string missing = fixturePath("no-such-file.doc");
    // Found by the fuzzer: the end record counts two entries, the directory
    // holds one damaged one; libzip answers "no such file" for it.
    const std::string phantomEntry = fromHex(
        "504b01021403140000000000a4ae8c5d3d8772014e0200004e02000d000000000000000000ffffffffffffffffffb400000000"
        "0000000000504b0506000000000200020038000000000000000000");
    // The readers run while the array is built, so every case is read before any check.
    const Case cases[] = {
        {"a zip whose directory names what it lacks", penvox::word::readDocxBytes(phantomEntry),
         "文档已损坏（压缩包的目录里列出了并不存在的内容）"},
        {"the same bytes read as a .doc", penvox::word::readDocBytes(phantomEntry), "不是 Word 文档"},
        {"a truncated .doc", penvox::word::readDoc(fixturePath("truncated.doc")), "文档已损坏"},
        {"a truncated .docx", penvox::word::readDocx(fixturePath("truncated.docx")), "文档已损坏（压缩包不完整）"},
        {"a missing .doc", penvox::word::readDoc(missing), "文件不存在"},
        {"a missing .docx", penvox::word::readDocx(missing), "文件不存在"},
        {"a folder as .doc", penvox::word::readDoc(fixturePath("")), "这是一个文件夹，不是文件"},
        {"a folder as .docx", penvox::word::readDocx(fixturePath("")), "这是一个文件夹，不是文件"},
        {"a device as .doc", penvox::word::readDoc("/dev/null"), "这不是普通文件"},
        {"a device as .docx", penvox::word::readDocx("/dev/null"), "这不是普通文件"},
        {"the fixture script as .doc", penvox::word::readDoc(fixturePath("make_fixtures.sh")), "不是 Word 文档"},
        {"the fixture script as .docx", penvox::word::readDocx(fixturePath("make_fixtures.sh")),
         "不是 Word 文档（文件不是 docx 文档所用的压缩包）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.ok);
        EXPECT_EQ(c.result.text, "");
        EXPECT_NE(c.result.error.find(c.errorPart), std::string::npos) << c.result.error;
        EXPECT_EQ(notChinese(c.result.error), "") << c.result.error;
    }
}

// A file is read by what its bytes hold: readDoc accepts a docx package, and readDocx accepts a
// compound file, giving the same text.
TEST(WordFixtures, AFileOfTheOtherFormatIsReadForWhatItIs) {
    const std::string expected = programText(kFixtures[0].expectedUtf8);
    const ReadResult docxAsDoc = penvox::word::readDoc(fixturePath("chinese.docx"));
    ASSERT_TRUE(docxAsDoc.ok) << docxAsDoc.error;
    EXPECT_EQ(docxAsDoc.text, expected);
    const ReadResult docAsDocx = penvox::word::readDocx(fixturePath("chinese.doc"));
    ASSERT_TRUE(docAsDocx.ok) << docAsDocx.error;
    EXPECT_EQ(docAsDocx.text, expected);
}

// Mutated copies of every fixture: each read must end, promptly, with either
// text or a reason, and never with more text than the file could hold.
TEST(WordFixtures, MutatedCopiesNeverCrashHangOrBalloon) {
    // A fixed seed makes the mutations the same on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // The rules every result must keep: success or a non-empty reason, no text on failure, at most
    // 4 × input + 64 bytes of text, and under five seconds.
    const auto check = [](const ReadResult& r, std::size_t inputSize, std::chrono::steady_clock::duration took) {
        EXPECT_TRUE(r.ok || !r.error.empty());
        if (!r.ok) {
            EXPECT_EQ(r.text, "");
            EXPECT_EQ(notChinese(r.error), "") << r.error;
        }
        EXPECT_LE(r.text.size(), 4 * inputSize + 64);
        EXPECT_LT(took, std::chrono::seconds(5));
    };
    for (const FixtureCase& c : kFixtures) {
        for (const char* extension : {".doc", ".docx"}) {
            const std::string original = fixture(std::string(c.base) + extension);
            const bool isDoc = std::string_view(extension) == ".doc";
            for (int round = 0; round < 150; ++round) {
                std::string bytes = original;
                // Rounds take turns: truncation to a random length (possibly the full length), one
                // overwritten byte, or sixteen overwritten bytes.
                const int kind = round % 3;
                if (kind == 0) {
                    bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(random));
                } else {
                    const int flips = kind == 1 ? 1 : 16;
                    // An overwrite may pick the byte's own value, so some rounds leave the file
                    // unchanged; the empty check guards the range after a truncation to 0.
                    for (int k = 0; k < flips && !bytes.empty(); ++k) {
                        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
                        bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
                    }
                }
                const auto start = std::chrono::steady_clock::now();
                const ReadResult r = isDoc ? penvox::word::readDocBytes(bytes) : penvox::word::readDocxBytes(bytes);
                // The size passed is the mutated size, so the 4× bound follows what was actually
                // read.
                check(r, bytes.size(), std::chrono::steady_clock::now() - start);
            }
        }
    }
    // The zip's members are checksummed, so mutate the XML inside instead.
    const std::string xml = documentXml(
        "<w:p><w:r><w:t>甲</w:t><w:tab/></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:fldChar w:fldCharType=\"begin\"/>"
        "<w:instrText>PAGE</w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t>1</w:t>"
        "<w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:tc></w:tr></w:tbl>");
    // The archive is built after mutating, so its checksums match and the XML parser, not the zip
    // layer, meets the damage.
    for (int round = 0; round < 200; ++round) {
        std::string mutated = xml;
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, mutated.size() - 1)(random);
            // Replaces three characters with picks from an 11-character set of markup and name
            // letters, index 0 to 10, to make broken tags, attributes and names.
            mutated[at] = "<>/=\" w:ptx"[std::uniform_int_distribution<int>(0, 10)(random)];
        }
        // This archive has no relationships part, so the reader has to fall back to the usual part
        // name.
        const std::string zip = makeZip({{"word/document.xml", mutated}});
        const auto start = std::chrono::steady_clock::now();
        check(penvox::word::readDocxBytes(zip), mutated.size(), std::chrono::steady_clock::now() - start);
    }
}

// ---------------------------------------------------------------------------
// .docx rules, on documents built here.

TEST(DocxReader, WalksTheBodyByItsRules) {
    // Each body is wrapped by makeDocx and must read successfully to the exact text.
    struct Case {
        const char* what;
        std::string body;
        const char* expectedUtf8;
    };
    // Paragraphs end with \r\n, table cells each end a line, and a row closes with an empty line;
    // one lone empty paragraph gives no text.
    const Case cases[] = {
        {"paragraphs, with an empty one",
         "<w:p><w:r><w:t>甲</w:t></w:r></w:p><w:p/><w:p><w:r><w:t>乙</w:t></w:r></w:p>", "甲\r\n\r\n乙\r\n"},
        {"runs join within a paragraph", "<w:p><w:r><w:t>春</w:t></w:r><w:r><w:t>天</w:t></w:r></w:p>", "春天\r\n"},
        {"tab, breaks and hyphens",
         "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br w:type=\"page\"/><w:t>d</w:t>"
         "<w:cr/><w:t>e</w:t><w:noBreakHyphen/><w:t>f</w:t><w:softHyphen/><w:t>g</w:t><w:ptab w:relativeTo=\"margin\" "
         "w:alignment=\"right\" w:leader=\"none\"/><w:t>h</w:t></w:r></w:p>",
         "a\tb\r\nc\r\nd\r\ne-fg\th\r\n"},
        {"blanks are kept, a blank-only run too",
         "<w:p><w:r><w:t xml:space=\"preserve\">  两 空格  </w:t></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r>"
         "<w:r><w:t>止</w:t></w:r></w:p>",
         "  两 空格   止\r\n"},
        {"entities and character references", "<w:p><w:r><w:t>&lt;a&gt; &amp; &#x4E2D;&#25991;</w:t></w:r></w:p>",
         "<a> & 中文\r\n"},
        {"tab stops in paragraph properties are not tabs",
         "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t>正文</w:t></w:r></w:p>",
         "正文\r\n"},
        {"inserted text kept, deleted text left out",
         "<w:p><w:r><w:t>保留</w:t></w:r><w:ins w:id=\"1\" w:author=\"a\"><w:r><w:t>插入</w:t></w:r></w:ins>"
         "<w:del w:id=\"2\" w:author=\"a\"><w:r><w:delText>删除</w:delText></w:r></w:del>"
         "<w:moveFrom w:id=\"3\" w:author=\"a\"><w:r><w:t>移走</w:t></w:r></w:moveFrom>"
         "<w:moveTo w:id=\"4\" w:author=\"a\"><w:r><w:t>移来</w:t></w:r></w:moveTo></w:p>",
         "保留插入移来\r\n"},
        {"a deleted paragraph mark joins the next paragraph",
         "<w:p><w:pPr><w:rPr><w:del w:id=\"1\" w:author=\"a\"/></w:rPr></w:pPr><w:r><w:t>前</w:t></w:r></w:p>"
         "<w:bookmarkEnd w:id=\"0\"/><w:p><w:r><w:t>后</w:t></w:r></w:p>",
         "前后\r\n"},
        {"a deleted mark before a table keeps its line end",
         "<w:p><w:pPr><w:rPr><w:del w:id=\"1\" w:author=\"a\"/></w:rPr></w:pPr><w:r><w:t>前</w:t></w:r></w:p>"
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>格</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         "前\r\n格\r\n\r\n"},
        {"a field keeps its result, not its code",
         "<w:p><w:r><w:t>第</w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE "
         "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>3</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>页</w:t></w:r></w:p>",
         "第3页\r\n"},
        {"a field nested in another's code is part of that code",
         "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>IF </w:instrText>"
         "<w:fldChar w:fldCharType=\"begin\"/><w:instrText>MERGEFIELD x</w:instrText>"
         "<w:fldChar w:fldCharType=\"separate\"/><w:t>内</w:t><w:fldChar w:fldCharType=\"end\"/>"
         "<w:instrText> = 1 \"是\"</w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t>是</w:t>"
         "<w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
         "是\r\n"},
        {"a field without a result shows nothing",
         "<w:p><w:r><w:t>甲</w:t><w:fldChar w:fldCharType=\"begin\"/><w:t>码</w:t><w:tab/>"
         "<w:fldChar w:fldCharType=\"end\"/><w:t>乙</w:t></w:r></w:p>",
         "甲乙\r\n"},
        {"a field result spanning paragraphs keeps them",
         "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>TOC</w:instrText>"
         "<w:fldChar w:fldCharType=\"separate\"/><w:t>一</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>二</w:t><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
         "一\r\n二\r\n"},
        {"a field never closed drops nothing",
         "<w:p><w:r><w:t>前</w:t><w:fldChar w:fldCharType=\"begin\"/><w:t>后</w:t></w:r></w:p><w:p><w:r><w:t>"
         "尾</w:t></w:r></w:p>",
         "前后\r\n尾\r\n"},
        {"a simple field's result",
         "<w:p><w:fldSimple w:instr=\" DATE \"><w:r><w:t>2024</w:t></w:r></w:fldSimple></w:p>", "2024\r\n"},
        {"hyperlinks, content controls and smart tags hold text",
         "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/></w:sdtPr><w:sdtContent><w:p><w:hyperlink r:id=\"rId5\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:r><w:t>链接</w:t></w:r>"
         "</w:hyperlink><w:sdt><w:sdtContent><w:r><w:t>控件</w:t></w:r></w:sdtContent></w:sdt>"
         "<w:smartTag w:uri=\"u\" w:element=\"e\"><w:r><w:t>标记</w:t></w:r></w:smartTag></w:p></w:sdtContent></w:sdt>",
         "链接控件标记\r\n"},
        {"text boxes, pictures, symbols and note references are left out",
         "<w:p><w:r><w:t>文</w:t></w:r><w:r><w:drawing><wp:inline><w:txbxContent><w:p><w:r><w:t>框</w:t></w:r>"
         "</w:p></w:txbxContent></wp:inline></w:drawing></w:r><w:r><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/>"
         "<w:footnoteReference w:id=\"1\"/><w:t>字</w:t></w:r></w:p>",
         "文字\r\n"},
        {"a table: cells in order, each row closed by an empty line",
         "<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc><w:p><w:r><w:t>甲</w:t></w:r></w:p><w:p><w:r><w:t>甲2</w:t>"
         "</w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>丙</w:t></w:r></w:p></w:tc>"
         "<w:tc><w:p><w:r><w:t>丁</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>",
         "甲\r\n甲2\r\n\r\n\r\n丙\r\n丁\r\n\r\n\r\n"},
        {"a table inside a cell",
         "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p><w:r><w:t>内</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
         "<w:p><w:r><w:t>外</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         "内\r\n\r\n外\r\n\r\n"},
        {"a row deleted in tracked changes goes",
         "<w:tbl><w:tr><w:trPr><w:del w:id=\"1\" w:author=\"a\"/></w:trPr><w:tc><w:p><w:r><w:delText>旧</w:delText>"
         "</w:r></w:p></w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>新</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         "新\r\n\r\n"},
        {"characters beyond GBK", "<w:p><w:r><w:t>𠀀😀€</w:t></w:r></w:p>", "𠀀😀€\r\n"},
        {"one empty paragraph is an empty document", "<w:p><w:pPr/></w:p><w:sectPr/>", ""},
        {"two empty paragraphs are two empty lines", "<w:p/><w:p/>", "\r\n\r\n"},
        {"no paragraph at all", "<w:sectPr/>", ""},
    };
    // Compares in the program's bytes, so characters outside GBK must survive the conversion too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = penvox::word::readDocxBytes(makeDocx(c.body));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.text, programText(c.expectedUtf8));
    }
}

// The main part is found through the relationship's target, whatever prefix the elements use, or
// by the usual name when that fails.
TEST(DocxReader, FindsTheMainPartWhateverItsNameOrPrefix) {
    const std::string body = "<x:p><x:r><x:t>别名</x:t></x:r></x:p>";
    // The first relationship has another type and must be passed over; the target has a leading
    // slash and is found as content/main.xml.
    const std::string rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/content/main.xml"/>)"
        R"(</Relationships>)";
    struct Case {
        const char* what;
        std::string zip;
    };
    // The last case names a part that is absent, so the reader must fall back to
    // word/document.xml.
    const Case cases[] = {
        {"another prefix, another part name",
         makeZip({{"_rels/.rels", rels}, {"content/main.xml", documentXml(body, "x")}})},
        {"the namespace as default", makeZip({{"word/document.xml", documentXml("<p><r><t>别名</t></r></p>", "")}})},
        {"no relationships: the usual name", makeZip({{"word/document.xml", documentXml(body, "x")}})},
        {"the relationship names a missing part: the usual name",
         makeZip({{"_rels/.rels", rels}, {"word/document.xml", documentXml(body, "x")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = penvox::word::readDocxBytes(c.zip);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.text, programText("别名\r\n"));
    }
}

TEST(DocxReader, RefusesWhatIsNotAReadableDocument) {
    // Builds 20000 nested content controls, far deeper than real documents, which must be refused
    // as too deep rather than overflow the stack.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<w:sdt><w:sdtContent>";
    deep += "<w:p><w:r><w:t>深</w:t></w:r></w:p>";
    for (int i = 0; i < 20000; ++i) deep += "</w:sdtContent></w:sdt>";
    // Random bytes under a zip signature, so the reader goes down the zip path and must fail
    // there.
    std::string randomBytes(3000, '\0');
    std::mt19937 random(5);
    for (char& ch : randomBytes) ch = static_cast<char>(random());
    randomBytes[0] = 'P';
    randomBytes[1] = 'K';

    struct Case {
        const char* what;
        std::string bytes;
        const char* errorPart;
    };
    // The last two cases are compound files, so readDocxBytes also has to recognise that format
    // and give its reasons.
    const Case cases[] = {
        {"no bytes", "", "文件是空的"},
        {"random bytes", randomBytes, "不是 Word 文档"},
        {"a zip without the document part", makeZip({{"word/styles.xml", "<x/>"}, {"readme.txt", "hi"}}),
         "不是 Word 文档（压缩包里没有文档的正文部分）"},
        {"malformed XML", makeZip({{"word/document.xml", documentXml("<w:p><w:r><w:t>甲</w:r></w:p>")}}),
         "文档已损坏（正文部分的格式有误"},
        {"a document without a body", makeZip({{"word/document.xml", "<w:document xmlns:w=\"x\"/>"}}),
         "不是 Word 文档（正文部分里没有文档主体）"},
        {"an empty document part", makeZip({{"word/document.xml", ""}}), "文档已损坏（正文部分的格式有误"},
        {"an encrypted zip member", makeZip({{"word/document.xml", documentXml("<w:p/>")}}, "secret"),
         "文档设有密码保护"},
        {"nesting beyond any real document", makeDocx(deep), "文档已损坏（内容嵌套得太深）"},
        {"an OLE file that is neither Word nor encrypted", buildCfb({{u"Workbook", "data"}}).bytes,
         "不是 Word 文档（文件里没有 Word 文档的正文）"},
        {"an encrypted package",
         buildCfb({{u"EncryptionInfo", "x"}, {u"EncryptedPackage", std::string(5000, 'e')}}).bytes, "文档设有密码保护"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = penvox::word::readDocxBytes(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, "");
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        EXPECT_EQ(notChinese(r.error), "") << r.error;
    }
}

// The second argument of readDocxBytes is the byte limit for the document part; the default is 64
// MB, per the forged-size case.
TEST(DocxReader, NeverReadsMoreThanTheLimitWhateverTheArchiveClaims) {
    // 4000 bytes of text compress well, so the stored size tells little about the unpacked size.
    const std::string body = cat({"<w:p><w:r><w:t>", std::string(4000, 'a'), "</w:t></w:r></w:p>"});
    const std::string zip = makeZip({{"word/document.xml", documentXml(body)}});
    const std::size_t xmlSize = documentXml(body).size();

    // Up to the limit the part is read.
    const ReadResult atLimit = penvox::word::readDocxBytes(zip, xmlSize);
    ASSERT_TRUE(atLimit.ok) << atLimit.error;
    EXPECT_EQ(atLimit.text, std::string(4000, 'a') + "\r\n");

    // One byte over, as stated honestly by the archive.
    const ReadResult over = penvox::word::readDocxBytes(zip, xmlSize - 1);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, cat({"文档的正文部分太大（", std::to_string(xmlSize), " 字节，上限是 ",
                               std::to_string(xmlSize - 1), " 字节）"}));

    // A forged small size: the read itself stops at the limit.
    std::string understated = zip;
    // Every member now claims 100 bytes while holding about 4 KB, so only a read capped at the
    // limit can catch it.
    forgeUncompressedSize(understated, 100);
    const ReadResult forgedSmall = penvox::word::readDocxBytes(understated, 1000);
    EXPECT_FALSE(forgedSmall.ok);
    EXPECT_EQ(forgedSmall.text, "");
    EXPECT_EQ(forgedSmall.error, "文档的正文部分超过了上限（1000 字节）");

    // An absurd stated size is refused before anything is read, at the
    // default limit.
    std::string overstated = zip;
    // 0xFFFFFF00 bytes is just under 4 GiB and is reported as 4096 MB, far over the default limit,
    // so the stated size is refused.
    forgeUncompressedSize(overstated, 0xFFFFFF00u);
    const ReadResult forgedHuge = penvox::word::readDocxBytes(overstated);
    EXPECT_FALSE(forgedHuge.ok);
    EXPECT_EQ(forgedHuge.error, "文档的正文部分太大（4096 MB，上限是 64 MB）");
}

TEST(DocxReader, ABombOverTheDefaultLimitIsRefused) {
    // 65 MiB of blanks squeeze into a few tens of kilobytes.
    const std::string xml = documentXml(cat({"<w:p><w:r><w:t>", std::string(65u << 20, ' '), "</w:t></w:r></w:p>"}));
    const std::string zip = makeZip({{"word/document.xml", xml}});
    // Confirms the bomb really is small on disk, so the refusal comes from the unpacked size.
    ASSERT_LT(zip.size(), 1u << 20);
    const ReadResult r = penvox::word::readDocxBytes(zip);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("64 MB"), std::string::npos) << r.error;
    EXPECT_EQ(notChinese(r.error), "") << r.error;
}

// ---------------------------------------------------------------------------
// The compound file reader.

TEST(CompoundFile, ReadsBigAndSmallStreamsAtBothSectorSizes) {
    // Bytes that vary with position, so a misplaced or repeated sector would change the
    // comparison.
    std::string big(20000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    const std::string small = "small stream content, under the mini stream cutoff";
    const std::string exactlyCutoff(4096, 'c');
    for (unsigned shift : {9u, 12u}) {
        SCOPED_TRACE(shift);
        // At 4096-byte sectors the header block is 4096 bytes and the directory sector count is
        // filled in.
        CfbFile f = buildCfb({{u"Big", big}, {u"Small", small}, {u"Edge", exactlyCutoff}, {u"Empty", ""}}, {shift, 0});
        // Version 3 writers may leave garbage in the high half of a size.
        if (shift == 9) putU32(f.bytes, f.sectorOffset(f.directoryStart) + 128 + 124, 0xDEADBEEF);
        penvox::cfb::CompoundFile file;
        std::string error, out;
        ASSERT_TRUE(file.open(f.bytes, error)) << error;
        EXPECT_TRUE(file.readStream(u"Big", out, error)) << error;
        EXPECT_EQ(out, big);
        // The name is looked up with a different ASCII case than it was stored with.
        EXPECT_TRUE(file.readStream(u"small", out, error)) << error;  // names ignore ASCII case
        EXPECT_EQ(out, small);
        EXPECT_TRUE(file.readStream(u"Edge", out, error)) << error;
        EXPECT_EQ(out, exactlyCutoff);
        EXPECT_TRUE(file.readStream(u"Empty", out, error)) << error;
        EXPECT_EQ(out, "");
        EXPECT_FALSE(file.hasStream(u"Missing"));
        EXPECT_FALSE(file.readStream(u"Missing", out, error));
        // The root is a storage, not a stream, so it is not found by name.
        EXPECT_FALSE(file.hasStream(u"Root Entry"));
    }
}

TEST(CompoundFile, FollowsTheAllocationTableBeyondTheHeadersEntries) {
    // Enough free sectors that the stream's own sectors are described by an
    // allocation-table sector listed only in an extension sector.
    const std::string data(9000, 'd');
    // 14100 free sectors push Far's start to sector 14214; the table sector describing it is the
    // 112th (14214 / 128 = 111), beyond the 109 the header lists.
    const CfbFile f = buildCfb({{u"Far", data}}, {9, 14100});
    ASSERT_GT(f.fatLocations.size(), 109u);
    // Index of the table sector that describes Far's first sector; 109 or more means only the
    // extension sector lists it.
    ASSERT_GE(f.bigStart.at(u"Far") / 128, 109u);
    penvox::cfb::CompoundFile file;
    std::string error, out;
    ASSERT_TRUE(file.open(f.bytes, error)) << error;
    ASSERT_TRUE(file.readStream(u"Far", out, error)) << error;
    EXPECT_EQ(out, data);

    // An extension chain that loops onto itself is refused.
    std::string looped = f.bytes;
    const std::uint32_t difat = getU32(looped, 68);
    // Slot 127 is the link of the only extension sector; pointing it at itself makes the list
    // loop.
    putU32(looped, f.sectorOffset(difat) + 4 * 127, difat);
    // 237 table sectors need 109 from the header, 127 from the first extension sector and one
    // more, so the reader must follow the link into the loop.
    putU32(looped, 44, 109 + 127 + 1);  // more table sectors than one extension sector lists
    EXPECT_FALSE(file.open(looped, error));
    EXPECT_FALSE(error.empty());
}

TEST(CompoundFile, RefusesDamagedStructures) {
    const std::string big(6000, 'b');
    // Sectors 0 to 3 hold the table, directory, mini table and mini stream; Big takes sectors 4 to
    // 15, and Small lies in the mini stream.
    const CfbFile f = buildCfb({{u"Big", big}, {u"Small", std::string(300, 's')}});
    const std::uint32_t first = f.bigStart.at(u"Big");

    struct Case {
        const char* what;
        std::string bytes;
        bool opens;  // the damage shows only when the stream is read
    };
    std::vector<Case> cases;
    {
        std::string b = f.bytes;
        // Big's sectors are consecutive, so first + 1 is its second sector.
        putU32(b, f.fatEntryOffset(first + 1), first);  // second sector leads back to the first
        cases.push_back({"a sector chain that loops", b, true});
    }
    {
        std::string b = f.bytes;
        // A sector number far past the end of a file of 17 sectors.
        putU32(b, f.fatEntryOffset(first + 1), 0x00FFFFFF);
        cases.push_back({"a sector chain that leaves the file", b, true});
    }
    {
        std::string b = f.bytes;
        // The chain ends after one sector while the size asks for 12.
        putU32(b, f.fatEntryOffset(first), 0xFFFFFFFE);
        cases.push_back({"a chain shorter than the stream", b, true});
    }
    {
        std::string b = f.bytes;
        // Cuts 188 bytes into Big's second sector: 5 × 512 + 700 = 3260 bytes remain, with the
        // directory and mini stream still whole.
        b.resize(f.sectorOffset(first) + 700);
        cases.push_back({"a file cut inside the stream", b, true});
    }
    {
        std::string b = f.bytes;
        // The directory is one sector, and its chain now leads back to itself.
        putU32(b, f.fatEntryOffset(f.directoryStart), f.directoryStart);
        cases.push_back({"a directory chain that loops", b, false});
    }
    {
        std::string b = f.bytes;
        // Claims 100000 table sectors in a file of 17.
        putU32(b, 44, 100000);
        cases.push_back({"an allocation table larger than the file", b, false});
    }
    {
        std::string b = f.bytes;
        // Sector shift 10 (1024 bytes) is neither 9 nor 12.
        putU16(b, 30, 10);
        cases.push_back({"an unknown sector size", b, false});
    }
    {
        std::string b = f.bytes;
        // 300 bytes cannot hold the 512-byte header.
        b.resize(300);
        cases.push_back({"a file cut inside its header", b, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        penvox::cfb::CompoundFile file;
        std::string error, out;
        // Damage inside a stream must still let the file open, while damage to the header or
        // tables must fail at open.
        ASSERT_EQ(file.open(c.bytes, error), c.opens) << error;
        if (c.opens) {
            EXPECT_FALSE(file.readStream(u"Big", out, error));
            EXPECT_FALSE(error.empty());
            // The intact small stream is still there.
            EXPECT_TRUE(file.readStream(u"Small", out, error)) << error;
            EXPECT_EQ(out, std::string(300, 's'));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(CompoundFile, DirectoryLinksThatLoopEndTheWalk) {
    // Both streams lie in the mini stream; A is entry 1 and B is entry 2.
    CfbFile f = buildCfb({{u"A", "aaa"}, {u"B", "bbb"}});
    // B's right sibling points back at A, A's left at B, the root's child at B.
    const std::size_t dir = f.sectorOffset(f.directoryStart);
    // The root now leads to B, B's right sibling to A, and A's left sibling back to B, a cycle the
    // directory walk must stop.
    putU32(f.bytes, dir + 2 * 128 + 72, 1);
    putU32(f.bytes, dir + 1 * 128 + 68, 2);
    putU32(f.bytes, dir + 76, 2);
    penvox::cfb::CompoundFile file;
    std::string error, out;
    ASSERT_TRUE(file.open(f.bytes, error)) << error;
    EXPECT_TRUE(file.readStream(u"A", out, error)) << error;
    EXPECT_EQ(out, "aaa");
    EXPECT_TRUE(file.readStream(u"B", out, error)) << error;
    EXPECT_EQ(out, "bbb");
}

// ---------------------------------------------------------------------------
// .doc rules, on documents built here.

TEST(DocReader, MapsWordsMarksAndPieces) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* expectedUtf8;
    };
    // Marks that show nothing are dropped, cell marks end cells and doubled ones end rows, and
    // field codes give way to their results.
    const Case cases[] = {
        {"8-bit and UTF-16 pieces in turn",
         {ansi("Hello "), unicode(u"世界"), ansi(", again\r")},
         "Hello 世界, again\r\n"},
        {"8-bit text is code page 1252",
         {ansi("\x80\x82\x85\x8E\x93quote\x94\x96\x97\x99\x9F \xE9\xA9\xFC\r")},
         "€‚…Ž“quote”–—™Ÿ é©ü\r\n"},
        {"paragraph, line, page, section and column breaks",
         {unicode(u"a\rb\vc\fd\x0E"
                  u"e\r")},
         "a\r\nb\r\nc\r\nd\r\ne\r\n"},
        {"hyphens, tabs and marks that show nothing",
         {unicode(u"a\x1E"
                  u"b\x1F"
                  u"c\td\x01\x08\x02\x05"
                  u"e\x00\x0A\r"sv)},
         "a-bc\tde\r\n"},
        {"table cells and rows",
         {unicode(u"前\r甲\x07乙\x07\x07丙\x07\x07\x07后\r")},
         "前\r\n甲\r\n乙\r\n\r\n丙\r\n\r\n\r\n后\r\n"},
        {"a field keeps its result",
         {unicode(u"第\x13 PAGE \x14"
                  u"3\x15页\r")},
         "第3页\r\n"},
        {"a field in another's code is part of that code",
         {unicode(u"\x13IF \x13 MERGEFIELD x \x14内\x15 = 1 \"是\" \x14是\x15\r")},
         "是\r\n"},
        {"a field without a result shows nothing", {unicode(u"甲\x13 TC \"x\" \x15乙\r")}, "甲乙\r\n"},
        {"a field result spanning paragraphs", {unicode(u"\x13TOC\x14一\r二\x15\r")}, "一\r\n二\r\n"},
        {"stray separators and ends are dropped",
         {unicode(u"a\x14"
                  u"b\x15"
                  u"c\r")},
         "abc\r\n"},
        {"a field never closed drops nothing", {unicode(u"前\x13后\r尾\r")}, "前后\r\n尾\r\n"},
        {"a surrogate pair across two pieces", {unicode(u"\xD840"), unicode(u"\xDC00\r")}, "𠀀\r\n"},
        {"one empty paragraph is an empty document", {unicode(u"\r")}, ""},
        {"two empty paragraphs are two empty lines", {ansi("\r\r")}, "\r\n\r\n"},
        {"no text at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case goes through a full compound file built here, so the whole reading path runs.
        const ReadResult r = penvox::word::readDocBytes(buildDoc(c.pieces));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.text, programText(c.expectedUtf8));
    }
}

TEST(DocReader, TakesOnlyTheMainTextFromTheRightTableStream) {
    // Footnote text follows the main text in the same pieces.
    DocOptions mainOnly;
    // The pieces hold 3 + 10 = 13 characters; a main text length of 8 covers 正文\r and more\r, so
    // note\r is left out.
    mainOnly.ccpText = 8;
    ReadResult r = penvox::word::readDocBytes(buildDoc({unicode(u"正文\r"), ansi("more\rnote\r")}, mainOnly));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, programText("正文\r\nmore\r\n"));

    // A 0Table document with no property entry and the piece table at offset 0 of the table
    // stream.
    DocOptions table0;
    table0.table1 = false;
    table0.withPrc = false;
    table0.clxOffset = 0;
    r = penvox::word::readDocBytes(buildDoc({unicode(u"零表\r")}, table0));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, programText("零表\r\n"));

    // Both table streams present: the flag chooses.
    DocParts one = buildDocParts({unicode(u"一号表\r")});
    DocParts zero = buildDocParts({unicode(u"零号表\r")}, table0);
    // The WordDocument comes from one, whose flag names 1Table, so the 0Table stream beside it
    // must be ignored.
    const std::string both =
        buildCfb({{u"WordDocument", one.wordDocument}, {u"0Table", zero.table}, {u"1Table", one.table}}).bytes;
    r = penvox::word::readDocBytes(both);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, programText("一号表\r\n"));
}

TEST(DocReader, RefusesWhatIsNotAReadableDocument) {
    const std::vector<Piece> text{unicode(u"正文\r")};
    DocOptions encrypted;
    encrypted.flags = 0x0100;
    DocOptions word95;
    word95.nFib = 0x0068;
    DocOptions hugeCount;
    hugeCount.ccpText = 0x7FFFFFFF;
    DocOptions longerThanPieces;
    longerThanPieces.ccpText = 10;

    // An embedded document's streams live in a storage below the root.
    const auto wordDocumentInStorage = [&text]() {
        CfbFile f = buildCfb({{u"ObjectPool", "x"}, {u"WordDocument", buildDocParts(text).wordDocument}});
        const std::size_t dir = f.sectorOffset(f.directoryStart);
        // Type 1 makes entry 1 a storage; with its right sibling cleared, the root sees only it.
        f.bytes[dir + 128 + 66] = 1;                  // ObjectPool becomes a storage
        putU32(f.bytes, dir + 128 + 72, 0xFFFFFFFF);  // with no right sibling
        putU32(f.bytes, dir + 128 + 76, 2);           // and WordDocument as its child
        return f.bytes;
    };
    // Pairs a possibly damaged WordDocument stream with a table stream in a fresh compound file.
    const auto withWordDocument = [](std::string wordDocument, std::string table) {
        return buildCfb({{u"WordDocument", std::move(wordDocument)}, {u"1Table", std::move(table)}}).bytes;
    };
    const DocParts good = buildDocParts(text);
    std::string badIdent = good.wordDocument;
    // Any identifier other than the one the builder writes.
    putU16(badIdent, 0, 0xA5DB);
    std::string clxOutside = good.wordDocument;
    // A piece-table offset of 1 GiB, far past the table stream's end.
    putU32(clxOutside, 154 + 33 * 8, 1u << 30);
    std::string pieceOutside = good.table;
    // 16 filler bytes, 7 of property entry, 5 of tag and length, and 8 of positions, then 2 into
    // the descriptor: this is the only piece's position, moved past the stream's end.
    putU32(pieceOutside, 16 + 7 + 5 + 8 + 2, 0x00FFFFF0);  // the piece's fc
    std::string outOfOrder = good.table;
    // The first character position, at 16 + 7 + 5 = 28, is set to 1 instead of 0.
    putU32(outOfOrder, 16 + 7 + 5, 1);  // the first piece no longer starts at 0
    std::string noPieceTable = good.table;
    // The tag at offset 23 is changed to 0x05, so no piece table is found there.
    noPieceTable[16 + 7] = 0x05;
    std::string pieceTableTooLong = good.table;
    // The piece table's length at offset 24 now claims 65536 bytes, where it has 28 in all.
    putU32(pieceTableTooLong, 16 + 7 + 1, 0x10000);

    struct Case {
        const char* what;
        std::string bytes;
        const char* errorPart;
    };
    // Each case must fail with a reason; the order follows the reader's checks, from the file as a
    // whole down to the piece table.
    const Case cases[] = {
        {"no bytes", "", "文件是空的"},
        {"an RTF file", "{\\rtf1\\ansi hello}", "这是 RTF 文档，不是 Word 97-2003 文档"},
        {"plain text", "just some text", "不是 Word 文档"},
        {"not a compound file", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and then nothing",
         "文档已损坏（文件在文件头处被截断）"},
        {"encrypted", buildDoc(text, encrypted), "文档设有密码保护"},
        {"an encrypted package", buildCfb({{u"EncryptedPackage", "x"}, {u"WordDocument", "y"}}).bytes,
         "文档设有密码保护"},
        {"Word 95", buildDoc(text, word95), "不支持 Word 6.0/95 及更早版本的文档"},
        {"no WordDocument stream", buildCfb({{u"1Table", "t"}}).bytes, "不是 Word 文档（文件里没有 Word 文档的正文）"},
        {"a WordDocument stream in a substorage only", wordDocumentInStorage(),
         "不是 Word 文档（文件里没有 Word 文档的正文）"},
        {"an unknown identifier", withWordDocument(badIdent, good.table),
         "不是 Word 文档（文件的标识不是 Word 97-2003 文档的标识）"},
        {"a cut-off file information block", withWordDocument(good.wordDocument.substr(0, 200), good.table),
         "文档已损坏（文件信息块被截断）"},
        {"no table stream", buildCfb({{u"WordDocument", good.wordDocument}}).bytes, "文档已损坏（缺少表流）"},
        {"the piece table outside the table stream", withWordDocument(clxOutside, good.table),
         "文档已损坏（片段表位于表流之外）"},
        {"a piece outside the text stream", withWordDocument(good.wordDocument, pieceOutside),
         "文档已损坏（有一段文字位于文档之外）"},
        {"pieces out of order", withWordDocument(good.wordDocument, outOfOrder), "文档已损坏（片段表的顺序错乱）"},
        {"no piece table", withWordDocument(good.wordDocument, noPieceTable), "文档已损坏（缺少片段表）"},
        {"a piece table longer than its room", withWordDocument(good.wordDocument, pieceTableTooLong),
         "文档已损坏（片段表的大小不对）"},
        {"a text length beyond the file", buildDoc(text, hugeCount), "文档已损坏（文字的长度超过了文件的大小）"},
        {"pieces shorter than the text", buildDoc(text, longerThanPieces), "文档已损坏（片段表没有涵盖全部文字）"},
    };
    // The same failure rules as the docx refusals: no text, the expected part in the error, and an
    // error that passes the notChinese check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = penvox::word::readDocBytes(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, "");
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        EXPECT_EQ(notChinese(r.error), "") << r.error;
    }
}

}  // namespace
