#pragma once
// The face a printout is written with, made from an installed face so that
// the printout's text reads back as the text that was printed.
//
// A PDF records which character each glyph stands for by looking the glyph up
// in the face's character map, and a writer such as Qt's takes the first code
// point (in code point order) that maps to it. The pan-CJK faces map several
// code points to one glyph, and the first of them is mostly the rarer one: the
// Kangxi radicals come before the ideographs (文 and ⽂, 一 and ⼀), the em
// space before the ideographic space, 〈 (U+2329) before 〈 (U+3008), 〜 before
// ～, ∕ before ／. A printout of 文 then copies and searches as ⽂.
//
// The print face is the installed face with three changes:
//   - of the code points that share a glyph, only the most ordinary ones in a
//     Chinese writer's text keep it (ordinariness below); a rarer one left
//     out is drawn from the installed face, whose first code point is then
//     mostly the rarer one itself;
//   - no glyph substitutions (the 'GSUB' table): a substituted glyph (such as
//     the digits some faces swap after a Latin letter) is in no character map
//     at all, and its character would be missing from the text;
//   - a tab of its own: a layout draws nothing for a tab, but a face without
//     one lends it the space glyph, which would then read back as a tab; the
//     tab is given a glyph that no character reaches.
// Everything else (outlines, metrics, positioning) is the installed face's.
#include "core/fonts/sfnt.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace penvox::fonts {

// How ordinary a character is in a Chinese writer's text, the most ordinary
// first: 0 for printable ASCII and the characters of GB2312 (everyday
// simplified Chinese and its punctuation), 1 for the other characters of GBK
// (the program's own encoding), 2 for any other character, 3 for characters
// that stand in for others and are never the text itself (control
// characters, the radicals of the Kangxi and CJK radical blocks, CJK strokes).
int ordinariness(char32_t codePoint);

// `map` keeping, for each glyph, only its most ordinary code points (those
// of the lowest ordinariness among the code points of that glyph), with the
// tab on a glyph that no character reaches when the face has one to spare
// (`glyphCount`: the face's number of glyphs).
sfnt::CharacterMap unambiguous(const sfnt::CharacterMap& map, std::uint16_t glyphCount);

// The table names an installed face is copied with (those of TrueType and
// CFF outlines, metrics, positioning and colour); 'GSUB', 'cmap' and 'name'
// are left out or replaced.
const std::vector<sfnt::Tag>& copiedTables();

// The print face of an installed face, as a font file; `table` gives the
// installed face's table of a tag (empty when it has none). Named `family`
// (and `postScriptName`), so it never stands in for the installed face.
// Nothing when the installed face has no readable character map.
std::optional<std::string> printFace(const std::function<std::string(sfnt::Tag)>& table, std::string_view family,
                                     std::string_view postScriptName);

}  // namespace penvox::fonts
