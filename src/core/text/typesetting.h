#pragma once
// 一键排版: a chapter set as Chinese web-novel sites expect it.
//  - Every paragraph begins with two ideographic spaces (U+3000 U+3000), its
//    own leading blanks of any kind gone, and ends without trailing blanks;
//    an empty paragraph is no paragraph.
//  - Paragraphs stand one empty line apart, or none (a choice).
//  - Half-width , . ? ! : ; ( ) in Chinese text become ，。？！：；（）: a run
//    of such marks (blanks between them allowed) changes when the nearest
//    other character before or after it is a Chinese character or a
//    full-width mark, so 3.14, 1,000, example.com, a.b/c?d=1, Mr. Smith and
//    "Hello, world" stay as they are. Three or more dots in such a run, and
//    three or more 。, become ……
//  - Straight double quotes become “ and ” by turns within a paragraph, single
//    quotes ‘ and ’ likewise.
//  - A line that begins with '#' (the header lines a kind of writing puts in)
//    is left as it is, as a paragraph of its own.
// Typesetting a typeset text changes nothing, and only blanks, breaks,
// punctuation and quotes are ever changed, added or removed.
#include <string>
#include <string_view>

namespace penvox::typesetting {

struct Options {
    // Empty lines between paragraphs: 1 (the default) or 0.
    int blankLines = 1;
};

// The text (breaks CR LF, CR or LF) typeset; each break in the result is one LF.
std::u16string typeset(std::u16string_view text, const Options& options = {});

// The paragraph (0-based, counting the result's non-empty lines and header
// lines) that holds the line `lineOfOriginal` of the original text, so a
// caret can stay on its paragraph: the nearest paragraph before an empty line.
int paragraphOfLine(std::u16string_view text, int lineOfOriginal);

}  // namespace penvox::typesetting
