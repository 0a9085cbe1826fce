#pragma once
// What a file is to the program, told by the extension of its path (its
// letters in either case: NOTES.TXT is a text file): the window opens a
// text file, an encrypted document or a Word document into the editor and
// plays a sound file; penvox-cli reads the same kinds the same way.
#include "core/documents/word_text.h"

#include <string>
#include <string_view>

namespace penvox::documents {

enum class Kind {
    Text,       // .txt: encoding and line ends detected (documents::readText)
    Encrypted,  // .pxt: the text cipher under the document's key text
    Word97,     // .doc
    Word2007,   // .docx
    Sound,      // .wav
    Other,      // anything else: opened as text when its bytes are text (looksLikeText)
};

Kind kindOf(std::string_view path);

// Whether a file of this kind opens into the editor as a document: a text
// file, an encrypted document or a Word document.
bool isDocument(Kind kind);
bool isWord(Kind kind);

// Whether a file's bytes are text, so that a file of no known kind (a .md, a
// file without an extension) opens as a text file does: empty, or with a
// byte-order mark, or without zero bytes and with hardly any control
// characters other than tab, line ends, form feed and escape (at most one in
// a hundred bytes of its first 64 KiB). Pictures, programs and archives hold
// zero bytes or control characters throughout.
bool looksLikeText(std::string_view bytes);

// A Word document of either kind read through its reader (.docx through the
// Office Open XML reader, .doc through the Word 97-2003 one).
word::ReadResult readWord(const std::string& path, Kind kind);

}  // namespace penvox::documents
