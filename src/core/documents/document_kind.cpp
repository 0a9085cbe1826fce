#include "core/documents/document_kind.h"

#include "core/documents/document_files.h"
#include "core/documents/word_doc.h"
#include "core/documents/word_docx.h"

namespace penvox::documents {

Kind kindOf(std::string_view path) {
    std::string extension = extensionOf(path);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == "txt") return Kind::Text;
    if (extension == "pxt") return Kind::Encrypted;
    if (extension == "doc") return Kind::Word97;
    if (extension == "docx") return Kind::Word2007;
    if (extension == "wav") return Kind::Sound;
    return Kind::Other;
}

bool isDocument(Kind kind) { return kind == Kind::Text || kind == Kind::Encrypted || isWord(kind); }

bool isWord(Kind kind) { return kind == Kind::Word97 || kind == Kind::Word2007; }

bool looksLikeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    const std::string_view head = bytes.substr(0, 64 * 1024);
    std::size_t controls = 0;
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return false;
        const bool allowed = byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == 0x1B;
        if ((byte < 0x20 && !allowed) || byte == 0x7F) ++controls;
    }
    return controls * 100 <= head.size();
}

word::ReadResult readWord(const std::string& path, Kind kind) {
    return kind == Kind::Word2007 ? word::readDocx(path) : word::readDoc(path);
}

}  // namespace penvox::documents
