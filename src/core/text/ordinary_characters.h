#pragma once
// How ordinary a character is in a Chinese writer's text. When the bytes of a
// file read both as GBK and as UTF-8, the reading a Chinese reader would
// accept is the one made of ordinary characters; a misreading is full of odd
// ones (Hangul, rare ideographs, private use, control characters).
//
// The common hanzi are those of level 1 of GB2312 (the 3755 common simplified
// characters) and of level 1 of Big5 (the 5401 common traditional
// characters). The tables are built from the C library's iconv on first use;
// the functions are thread-safe.

namespace penvox::ordinary {

// The steps of oddness.
inline constexpr int kCommon = 0;      // ASCII, tab and line breaks, common hanzi, common punctuation
inline constexpr int kLessCommon = 2;  // the rest of GB2312 and Big5: level-2 hanzi, symbols, kana,
                                       // Greek, Cyrillic, pinyin, full-width letters and digits
inline constexpr int kRareHanzi = 3;   // other CJK unified ideographs
inline constexpr int kRareCjk = 4;     // CJK extensions, compatibility ideographs, radicals, other
                                       // CJK symbols and forms, emoji
inline constexpr int kForeign = 6;     // letters of other scripts (Hangul, accented Latin, ...), other
                                       // symbols, the euro sign
inline constexpr int kJunk = 8;        // control characters, private use, U+FFFD, noncharacters

// One of the steps above for a code point (a surrogate counts as junk).
int oddness(char32_t codePoint);

}  // namespace penvox::ordinary
