#pragma once
// The page the editor sets the text on (版式): the distance between lines,
// the space after a paragraph and the width of the text column. The choices
// the settings panel offers are here, with the rules that turn them into
// pixels; the editor applies them.
#include <span>

namespace penvox::page {

// Line height, in tenths of the font's size (15: one and a half times the size).
inline constexpr int kLineHeights[] = {12, 15, 18, 20, 25};
inline constexpr int kDefaultLineHeight = 15;
// The space after each paragraph, in tenths of a line.
inline constexpr int kParagraphSpacings[] = {0, 5, 10};
inline constexpr int kDefaultParagraphSpacing = 0;
// The text column's width in characters; 0 is the whole editor.
inline constexpr int kColumnWidths[] = {0, 30, 40, 50, 60, 80};
inline constexpr int kDefaultColumnWidth = 0;

// A stored choice that is not one of `choices` (a missing key, a hand-edited
// file) gives `fallback`.
int storedChoice(long long stored, std::span<const int> choices, int fallback);

// The distance from the top of one line to the top of the next: the line
// height times the font's size, or the font's own line height where that is
// larger (lines never overlap).
double lineStep(double naturalHeight, double fontSize, int lineHeightTenths);

// The margin on each side of the editor that centres a column of
// `columnChars` characters of `charWidth` pixels (plus the document's margin
// on both sides) in a view `viewWidth` wide; 0 for the whole editor or a view
// no wider than the column.
int columnMargin(int viewWidth, int columnChars, double charWidth, int documentMargin);

}  // namespace penvox::page
