#include "core/documents/document_kind.h"

#include "core/documents/document_files.h"
#include "core/documents/word_doc.h"
#include "core/documents/word_docx.h"

namespace penvox::documents {

Kind kindOf(std::string_view path) {
    const std::string extension = extensionOf(path);
    if (extension == "txt") return Kind::Text;
    if (extension == "pxt") return Kind::Encrypted;
    if (extension == "doc") return Kind::Word97;
    if (extension == "docx") return Kind::Word2007;
    if (extension == "wav") return Kind::Sound;
    return Kind::Other;
}

bool isDocument(Kind kind) { return kind == Kind::Text || kind == Kind::Encrypted || isWord(kind); }

bool isWord(Kind kind) { return kind == Kind::Word97 || kind == Kind::Word2007; }

word::ReadResult readWord(const std::string& path, Kind kind) {
    return kind == Kind::Word2007 ? word::readDocx(path) : word::readDoc(path);
}

}  // namespace penvox::documents
