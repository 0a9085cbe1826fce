#pragma once
// What a file is to the program, told by the extension of its path alone
// (documents::extensionOf, compared case-sensitively): the window opens a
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
    Other,      // anything else
};

Kind kindOf(std::string_view path);

// Whether a file of this kind opens into the editor as a document: a text
// file, an encrypted document or a Word document.
bool isDocument(Kind kind);
bool isWord(Kind kind);

// A Word document of either kind read through its reader (.docx through the
// Office Open XML reader, .doc through the Word 97-2003 one).
word::ReadResult readWord(const std::string& path, Kind kind);

}  // namespace penvox::documents
