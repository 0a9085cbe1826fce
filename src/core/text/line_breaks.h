#pragma once
// Line breaks. A break is CR LF, a lone CR or a lone LF, whichever a text
// holds: the program writes each break as CR LF (its own text and its
// files), the editor holds each as one LF, and a file written back keeps the
// line ends it was found with. One rule for the window and penvox-cli alike.
//
// In GBK and GB18030 text CR and LF are never part of a multi-byte
// character, so the byte form needs no decoding.
#include <string>
#include <string_view>

namespace penvox::breaks {

// The text with every break written as `lineEnd` ("\r\n", "\n" or "\r").
std::string withBreaks(std::string_view text, std::string_view lineEnd);
std::u16string withBreaks(std::u16string_view text, std::u16string_view lineEnd);

// The editor's form of a text: each break one LF.
inline std::u16string editorForm(std::u16string_view text) { return withBreaks(text, u"\n"); }
// The program's form of a text: each break CR LF.
inline std::string programForm(std::string_view gbkText) { return withBreaks(gbkText, "\r\n"); }
inline std::u16string programForm(std::u16string_view text) { return withBreaks(text, u"\r\n"); }

}  // namespace penvox::breaks
