#include "core/documents/document_kind.h"

#include <gtest/gtest.h>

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

}  // namespace
