#pragma once
// Live text statistics: the counts shown under the editor and in the
// statistics window, and the count that decides the daily writing milestones.
//
// Every figure comes from lengths in the program's encoding (GBK, with the
// GB18030 four-byte sequences beyond it): a Chinese character weighs two bytes,
// an ASCII character one, a character beyond GBK four, and a length is halved
// (fraction cut off) once, on the total.
//
// The counts are defined by four regular expressions run over the text T,
// whose line breaks are CR LF:
//   symbols    half the length of the matches of "[^0-9a-z\u4e00-\u9fa5]"
//              (case ignored, so A-Z are not symbols; nor are the two letters
//              whose other case is ASCII, U+212A and U+017F) in T;
//   chinese    half the length of the matches of "[^\x20-\x7f]" (case ignored)
//              in the stripped text, T without its CR LF pairs and then
//              without its spaces;
//   current    half the length of the stripped text;
//   english    the number of ASCII letters in T ("[a-zA-Z]", case-sensitive);
//   digits     the number of ASCII digits in T;
//   paragraphs the number of LF in T, plus one when T is not empty and does
//              not end with LF.
// count gets these figures in one pass over the editor's own text; the tests
// check it against a counting oracle that runs the four patterns literally
// (tests/support/counting_oracle.h).
#include <array>
#include <string>
#include <string_view>

namespace penvox::stats {

struct Counts {
    long long symbols = 0, chinese = 0, current = 0, english = 0, digits = 0, paragraphs = 0;

    // The figures of several documents together, figure by figure.
    Counts& operator+=(const Counts& other);
    friend bool operator==(const Counts&, const Counts&) = default;
};

// What a piece of the editor's text adds to the figures before they are
// halved: the symbol, Chinese and stripped widths, the letters, digits and
// line feeds. Every figure is a sum over characters, so the sums of pieces
// add up to the sums of the whole (a surrogate pair is never split between
// pieces: pieces are cut at line breaks).
struct Sums {
    std::array<long long, 6> lanes{};

    Sums& operator+=(const Sums& other);
    Sums& operator-=(const Sums& other);
    friend bool operator==(const Sums&, const Sums&) = default;
};

// The sums of a piece of the editor's UTF-16 text (each '\n' a CR LF break).
Sums sumsOf(std::u16string_view editorText);
// What one line break between two pieces adds.
const Sums& breakSums();
// The sums of a text made of `pieces` pieces, one line break between each
// two, from the sums of the pieces themselves.
Sums joinedSums(const Sums& ofPieces, long long pieces);
// The figures of a whole text from its sums, whether it is empty and whether
// its last character is a line feed.
Counts countsFrom(const Sums& whole, bool empty, bool endsWithLineFeed);
// The milestone count of a whole text from its sums.
long long milestoneCountFrom(const Sums& whole);

// One pass over the editor's UTF-16 text, in which each '\n' stands for a CR LF
// break. An unpaired surrogate counts as the '?' the program would store for it.
// Allocates nothing; the first call builds a 65536-entry table.
Counts count(std::u16string_view editorText);

// The milestone count: the text without its spaces but with its line breaks
// (each CR LF adds one), its length halved.
long long milestoneCount(std::u16string_view editorText);

// The label in front of the current count in the status bar's first pane.
inline constexpr const char* kStatusPrefix = "当前字数：  ";

// One line of the statistics window: its label (UTF-8) and the count shown
// after it in decimal.
struct BreakdownLine {
    const char* label;
    long long Counts::*figure;  // null on the title line, which has none
};
inline constexpr BreakdownLine kBreakdownLines[] = {
    {"字数统计", nullptr},
    {"汉字数量：", &Counts::chinese},
    {"英文数量：", &Counts::english},
    {"符号数量：", &Counts::symbols},
    {"数字数量：", &Counts::digits},
    {"段落数：", &Counts::paragraphs},
    {kStatusPrefix, &Counts::current},
};

// The statistics window's seven lines (UTF-8, CR LF between lines):
// "字数统计", "汉字数量：…", "英文数量：…", "符号数量：…", "数字数量：…",
// "段落数：…", "当前字数：  …".
std::string breakdown(const Counts& counts);

}  // namespace penvox::stats
