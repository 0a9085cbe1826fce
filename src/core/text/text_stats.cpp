#include "core/text/text_stats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/gbk_codec.h"

namespace penvox::stats {
namespace {

// The one-pass count adds, for every UTF-16 unit, what that character adds to
// each figure, packed into one byte lane per figure of a 64-bit word. No unit
// adds more than 4 to a lane, so 63 units fit before the lanes are emptied
// into the totals.
enum Lane : unsigned { kSymbols, kChinese, kStripped, kEnglish, kDigits, kLineFeeds, kLaneCount };
constexpr std::size_t kBlock = 63;
static_assert(std::tuple_size_v<decltype(Sums::lanes)> == kLaneCount);

constexpr std::uint64_t lane(Lane l, unsigned value) { return std::uint64_t(value) << (8 * l); }

struct Table {
    // What each BMP unit adds, by kind: the kinds are the distinct words, so
    // the per-unit table stays 64 KiB.
    std::array<std::uint8_t, 0x10000> kind{};
    std::array<std::uint64_t, 256> step{};
    // Surrogates take the slow path: a pair is one character beyond the BMP,
    // four bytes; an unpaired one is stored as '?'.
    static constexpr std::uint8_t kHighSurrogate = 254;
    static constexpr std::uint8_t kLowSurrogate = 255;
    std::uint64_t pairStep = 0;
    std::uint64_t questionStep = 0;
};

bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// What one character of the program's text adds to the figures, as the
// matcher's patterns see it.
std::uint64_t stepOf(char32_t c, unsigned width) {
    if (c == '\n') return lane(kSymbols, 2) | lane(kLineFeeds, 1);  // CR and LF, both symbols, both stripped
    if (c == ' ') return lane(kSymbols, 1);                         // a symbol, stripped
    if (c < 0x80) {
        if (isAsciiLetter(c)) return lane(kEnglish, 1) | lane(kStripped, 1);
        if (isAsciiDigit(c)) return lane(kDigits, 1) | lane(kStripped, 1);
        // Other ASCII: a symbol; outside \x20-\x7f (tab, CR, controls) also a
        // "Chinese character".
        return lane(kSymbols, 1) | lane(kStripped, 1) | lane(kChinese, c < 0x20 ? 1 : 0);
    }
    // Caseless matching folds these two onto ASCII letters ("k", "s"): neither
    // the symbol class (which holds a-z) nor the negated printable-ASCII class
    // matches them.
    const bool foldsToAscii = c == 0x212A || c == 0x017F;
    const bool ideograph = c >= 0x4E00 && c <= 0x9FA5;
    std::uint64_t step = lane(kStripped, width);
    if (!foldsToAscii && !ideograph) step |= lane(kSymbols, width);
    if (!foldsToAscii) step |= lane(kChinese, width);
    return step;
}

std::unique_ptr<const Table> buildTable() {
    auto t = std::make_unique<Table>();
    std::vector<std::uint64_t> kinds;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            t->kind[c] = c <= 0xDBFF ? Table::kHighSurrogate : Table::kLowSurrogate;
            continue;
        }
        std::uint64_t step;
        const int width = gbk::widthOf(c);
        if (c >= 0x80 && width == 1 && gbk::fromUtf16(std::u16string(1, static_cast<char16_t>(c))) == "?")
            step = stepOf('?', 1);  // a code point the program cannot store is stored as '?'
        else
            step = stepOf(c, static_cast<unsigned>(width));
        auto it = std::find(kinds.begin(), kinds.end(), step);
        if (it == kinds.end()) it = kinds.insert(kinds.end(), step);
        t->kind[c] = static_cast<std::uint8_t>(it - kinds.begin());
    }
    std::copy(kinds.begin(), kinds.end(), t->step.begin());
    t->questionStep = stepOf('?', 1);
    t->pairStep = stepOf(0x20000, 4);  // every code point beyond the BMP is a GB18030 four-byte sequence
    return t;
}

const Table& table() {
    static const std::unique_ptr<const Table> instance = buildTable();
    return *instance;
}

Sums tally(std::u16string_view text) {
    const Table& t = table();
    const std::uint8_t* kind = t.kind.data();
    const std::uint64_t* step = t.step.data();
    const char16_t* s = text.data();
    const std::size_t n = text.size();
    Sums result;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t blockEnd = std::min(n, i + kBlock);
        std::uint64_t packed = 0;
        while (i < blockEnd) {
            const std::uint8_t k = kind[s[i]];
            if (k >= Table::kHighSurrogate) [[unlikely]] {
                if (k == Table::kHighSurrogate && i + 1 < n && kind[s[i + 1]] == Table::kLowSurrogate) {
                    packed += t.pairStep;
                    i += 2;
                } else {
                    packed += t.questionStep;
                    ++i;
                }
                continue;
            }
            packed += step[k];
            ++i;
        }
        for (unsigned l = 0; l < kLaneCount; ++l) result.lanes[l] += static_cast<long long>((packed >> (8 * l)) & 0xFF);
    }
    return result;
}

}  // namespace

Counts& Counts::operator+=(const Counts& other) {
    symbols += other.symbols;
    chinese += other.chinese;
    current += other.current;
    english += other.english;
    digits += other.digits;
    paragraphs += other.paragraphs;
    return *this;
}

Sums& Sums::operator+=(const Sums& other) {
    for (std::size_t l = 0; l < lanes.size(); ++l) lanes[l] += other.lanes[l];
    return *this;
}

Sums& Sums::operator-=(const Sums& other) {
    for (std::size_t l = 0; l < lanes.size(); ++l) lanes[l] -= other.lanes[l];
    return *this;
}

Sums sumsOf(std::u16string_view editorText) { return tally(editorText); }

const Sums& breakSums() {
    static const Sums lineBreak = tally(u"\n");
    return lineBreak;
}

Sums joinedSums(const Sums& ofPieces, long long pieces) {
    Sums whole = ofPieces;
    const long long breaks = pieces - 1;
    const Sums& lineBreak = breakSums();
    for (std::size_t l = 0; l < whole.lanes.size(); ++l) whole.lanes[l] += breaks * lineBreak.lanes[l];
    return whole;
}

Counts countsFrom(const Sums& whole, bool empty, bool endsWithLineFeed) {
    const auto& l = whole.lanes;
    Counts c;
    c.symbols = l[kSymbols] / 2;
    c.chinese = l[kChinese] / 2;
    c.current = l[kStripped] / 2;
    c.english = l[kEnglish];
    c.digits = l[kDigits];
    c.paragraphs = l[kLineFeeds] + (!empty && !endsWithLineFeed ? 1 : 0);
    return c;
}

long long milestoneCountFrom(const Sums& whole) {
    // Without spaces but with every break's CR LF.
    return (whole.lanes[kStripped] + 2 * whole.lanes[kLineFeeds]) / 2;
}

Counts count(std::u16string_view editorText) {
    return countsFrom(tally(editorText), editorText.empty(), !editorText.empty() && editorText.back() == u'\n');
}

long long milestoneCount(std::u16string_view editorText) { return milestoneCountFrom(tally(editorText)); }

std::string breakdown(const Counts& counts) {
    std::string text;
    for (const BreakdownLine& line : kBreakdownLines) {
        if (!text.empty()) text += "\r\n";
        text += line.label;
        if (line.figure) text += std::to_string(counts.*line.figure);
    }
    return text;
}

}  // namespace penvox::stats
