#include "core/documents/document_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace documents = penvox::documents;
using documents::Kind;

// The window and penvox-cli tell a file's kind by one rule.
TEST(DocumentKind, TheExtensionSaysWhatAFileIs) {
    const struct {
        const char* path;
        Kind kind;
        bool document;
    } cases[] = {
        {"/home/a/第一章.txt", Kind::Text, true},  {"/home/a/日记.pxt", Kind::Encrypted, true},
        {"/home/a/报告.doc", Kind::Word97, true},  {"/home/a/报告.docx", Kind::Word2007, true},
        {"/home/a/录音.wav", Kind::Sound, false},  {"/home/a/notes", Kind::Other, false},
        {"/home/a.txt/notes", Kind::Other, false}, {"/home/a/archive.txt.gz", Kind::Other, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(documents::kindOf(c.path), c.kind) << c.path;
        EXPECT_EQ(documents::isDocument(documents::kindOf(c.path)), c.document) << c.path;
    }
    EXPECT_TRUE(documents::isWord(Kind::Word97));
    EXPECT_TRUE(documents::isWord(Kind::Word2007));
    EXPECT_FALSE(documents::isWord(Kind::Text));
}

// A file of no known kind opens as text when its bytes are text.
TEST(DocumentKind, TextIsToldFromBinaryByItsBytes) {
    const struct {
        std::string bytes;
        bool text;
    } cases[] = {
        {"", true},
        {"# 第二章\n\n风起了。\r\n", true},
        {"\xb5\xe7\xd1\xa7\r\n", true},                             // GBK
        {"\xe7\x94\xb5\xe5\xad\xa6", true},                         // UTF-8
        {std::string("\xFF\xFE\x35\x75\x66\x5b", 6), true},         // UTF-16 with its mark: zero bytes allowed
        {"colours \x1b[1mbold\x1b[0m\tand a tab\f", true},          // escape, tab, form feed
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},  // a picture
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0",
                     8),
         false},                            // a program
        {std::string(200, '\x01'), false},  // control characters throughout
    };
    for (const auto& c : cases) EXPECT_EQ(documents::looksLikeText(c.bytes), c.text) << c.bytes;
    // One stray control character in a long text is still text; many are not.
    std::string prose(1000, 'a');
    prose[500] = '\x07';
    EXPECT_TRUE(documents::looksLikeText(prose));
    for (int i = 0; i < 20; ++i) prose[i * 40] = '\x07';
    EXPECT_FALSE(documents::looksLikeText(prose));
}

}  // namespace
