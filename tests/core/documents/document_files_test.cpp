#include "core/documents/document_files.h"
#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using penvox::documents::Encoding;

namespace {

const char* nameOf(Encoding e) {
    switch (e) {
    case Encoding::Gbk: return "Gbk";
    case Encoding::Utf8: return "Utf8";
    case Encoding::Utf8Bom: return "Utf8Bom";
    case Encoding::Utf16Le: return "Utf16Le";
    case Encoding::Utf16Be: return "Utf16Be";
    }
    return "?";
}

// Little- or big-endian UTF-16 bytes of a UTF-16 text, without a mark.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t u : text) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

TEST(DocumentFiles, ExtensionIsTheTextAfterTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/li/稿/第一章.txt", "txt"},
        {"/home/li/稿/第一章.修订.pxt", "pxt"},
        {"book.TXT", "TXT"},  // callers compare case-sensitively
        {"noext", "noext"},
        {"/home/li/README", "/home/li/README"},
        {"/home/li.wang/notes", "wang/notes"},  // the last dot of the whole path
        {"ends.", ""},
        {"", ""},
    };
    for (const auto& [path, extension] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(penvox::documents::extensionOf(path), extension);
    }
}

TEST(DocumentFiles, TitleIsTheFileNameUpToItsFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/稿/第一章.修订.txt", "第一章"}, {"/home/li/book.txt", "book"}, {"book.txt", "book"}, {".hidden.txt", ""},
        {"/home/li.wang/notes", "notes"},  {"/home/li/noext", "noext"},   {"/home/li/", ""},    {"", ""},
    };
    for (const auto& [path, title] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(penvox::documents::titleOf(path), title);
    }
}

TEST(DocumentFiles, DetectsTheEncodingOfAFile) {
    struct Case {
        const char* what;
        std::string bytes;
        Encoding expected;
    };
    const Case cases[] = {
        {"empty", "", Encoding::Gbk},
        {"ASCII only", "chapter one\r\n", Encoding::Gbk},
        {"GBK Chinese", "\xB5\xDA\xD2\xBB\xD5\xC2", Encoding::Gbk},  // 第一章
        // 联通 in GBK looks like UTF-8 to a loose check, but C1 can only start an overlong form.
        {"GBK that resembles UTF-8", "\xC1\xAA\xCD\xA8", Encoding::Gbk},
        {"UTF-8 Chinese", "第一章\r\n", Encoding::Utf8},
        // Two characters of UTF-8 that also read as GBK (as 浣犲ソ): uchardet knows them.
        {"short UTF-8 that is also GBK", "你好", Encoding::Utf8},
        // Also GBK once 0x80 is read as the euro sign; as UTF-8 it is common Chinese.
        {"UTF-8 that GBK reads with a euro sign", "统一码😀", Encoding::Utf8},
        // Only two-byte sequences: short GBK texts often look like that ("小说" as "С˵").
        {"GBK that is UTF-8 of two-byte sequences", "\xD0\xA1\xCB\xB5", Encoding::Gbk},
        // Three GB2312 characters that happen to be UTF-8 of two CJK characters (塰尡).
        {"GB2312 that is also UTF-8 of three bytes", "\xE5\xA1\xB0\xE5\xB0\xA1", Encoding::Gbk},
        {"UTF-8 beyond the BMP", "第😀", Encoding::Utf8},
        {"UTF-8 with a zero byte", "第\0一"s, Encoding::Utf8},
        {"UTF-8 cut inside a character", "第一\xE7\xAB", Encoding::Gbk},
        {"an overlong form", "\xE0\x80\xAF", Encoding::Gbk},
        {"an encoded surrogate", "\xED\xA0\x80", Encoding::Gbk},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Encoding::Gbk},
        {"a stray continuation byte", "abc\x80", Encoding::Gbk},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "abc",
         Encoding::Utf8Bom},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", Encoding::Utf8Bom},
        {"UTF-16 LE mark",
         "\xFF\xFE"
         "a\0"s,
         Encoding::Utf16Le},
        {"UTF-16 BE mark", "\xFE\xFF\0a"s, Encoding::Utf16Be},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(nameOf(penvox::documents::detect(c.bytes)), nameOf(c.expected));
    }
}

TEST(DocumentFiles, EveryEncodingRoundTripsByteForByte) {
    // Characters inside GBK, the euro sign, and two beyond GBK that need the
    // four-byte sequences.
    const std::u16string text = u"第一章 春眠不觉晓\r\n€ 😀𠀀 end";
    const std::string programText = penvox::gbk::fromUtf16(text);
    ASSERT_EQ(penvox::gbk::toUtf16(programText), text);

    struct Case {
        Encoding encoding;
        std::string file;
    };
    const Case cases[] = {
        {Encoding::Gbk, programText},
        {Encoding::Utf8, penvox::gbk::toUtf8(programText)},
        {Encoding::Utf8Bom, std::string("\xEF\xBB\xBF") + penvox::gbk::toUtf8(programText)},
        {Encoding::Utf16Le, std::string("\xFF\xFE") + utf16(text, false)},
        {Encoding::Utf16Be, std::string("\xFE\xFF") + utf16(text, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.encoding));
        ASSERT_EQ(penvox::documents::detect(c.file), c.encoding);
        const std::string program = penvox::documents::toProgramText(c.file, c.encoding);
        EXPECT_EQ(program, programText);
        EXPECT_EQ(penvox::documents::fromProgramText(program, c.encoding), c.file);
    }
}

TEST(DocumentFiles, GbkTextIsTakenWholeZeroBytesIncluded) {
    EXPECT_EQ(penvox::documents::toProgramText("\xB5\xDA\0junk"s, Encoding::Gbk), "\xB5\xDA\0junk"s);
    // Any other bytes are taken unchanged, valid GBK or not.
    EXPECT_EQ(penvox::documents::toProgramText("a\xFF\xB5", Encoding::Gbk), "a\xFF\xB5");
}

TEST(DocumentFiles, MalformedUnicodeFilesAreReadWithoutLosingTheRest) {
    struct Case {
        const char* what;
        std::string file;
        Encoding encoding;
        std::string program;
    };
    const Case cases[] = {
        {"an odd last byte of UTF-16",
         "\xFF\xFE"
         "a\0b"s,
         Encoding::Utf16Le, std::string("a") + penvox::gbk::fromUtf8("\uFFFD")},
        {"an unpaired surrogate", "\xFE\xFF\xD8\x00\0a"s, Encoding::Utf16Be, "?a"},
        {"an invalid byte after a UTF-8 mark",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         Encoding::Utf8Bom, "a?b"},
        {"UTF-16 without its mark", utf16(u"ab", false), Encoding::Utf16Le, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(penvox::documents::toProgramText(c.file, c.encoding), c.program);
    }
    // Writing back always puts the mark on.
    EXPECT_EQ(penvox::documents::fromProgramText("ab", Encoding::Utf16Le),
              "\xFF\xFE"
              "a\0b\0"s);
    EXPECT_EQ(penvox::documents::fromProgramText("", Encoding::Utf8Bom), "\xEF\xBB\xBF");
    EXPECT_EQ(penvox::documents::fromProgramText("", Encoding::Utf8), "");
}

}  // namespace

namespace penvox_text_tests {

using penvox::documents::LineEnd;
using penvox::documents::Loss;
using penvox::documents::OpenedText;
using penvox::documents::TextFormat;

const char* lossName(Loss loss) {
    switch (loss) {
    case Loss::None: return "none";
    case Loss::ZeroByte: return "zero byte";
    case Loss::InvalidBytes: return "invalid bytes";
    case Loss::MixedLineEnds: return "mixed line ends";
    }
    return "?";
}

// Opening a file and writing it back unchanged gives the file's own bytes,
// or the opening says why it would not.
TEST(DocumentText, ReadsTheFormatAndSaysWhenAFileCannotBeWrittenBackUnchanged) {
    struct Case {
        const char* what;
        std::string file;
        std::string text;  // the program text: GBK, breaks CR LF
        Encoding encoding;
        LineEnd lineEnd;
        Loss loss;
    };
    const std::string one = "\xB5\xDA\xD2\xBB";  // 第一 in GBK
    const Case cases[] = {
        {"GBK with CR LF", one + "\r\n" + one, one + "\r\n" + one, Encoding::Gbk, LineEnd::CrLf, Loss::None},
        {"GBK with LF", one + "\n" + one + "\n", one + "\r\n" + one + "\r\n", Encoding::Gbk, LineEnd::Lf, Loss::None},
        {"GBK with CR", one + "\r" + one, one + "\r\n" + one, Encoding::Gbk, LineEnd::Cr, Loss::None},
        {"no line end", one, one, Encoding::Gbk, LineEnd::CrLf, Loss::None},
        {"UTF-8 with LF", "第一章\n第二章\n", "\xB5\xDA\xD2\xBB\xD5\xC2\r\n\xB5\xDA\xB6\xFE\xD5\xC2\r\n",
         Encoding::Utf8, LineEnd::Lf, Loss::None},
        {"mixed line ends", "a\r\nb\nc", "a\r\nb\r\nc", Encoding::Gbk, LineEnd::CrLf, Loss::MixedLineEnds},
        // UTF-16 without a byte-order mark is full of zero bytes: it is not
        // cut at the first one, and the writer is told.
        {"UTF-16 without a mark", "a\0b\0"s,
         "a\x84\x31\xA4\x37"
         "b\x84\x31\xA4\x37"s,
         Encoding::Gbk, LineEnd::CrLf, Loss::ZeroByte},
        {"a byte that is not GBK",
         "a\xFF"
         "b",
         "a\x84\x31\xA4\x37"
         "b",
         Encoding::Gbk, LineEnd::CrLf, Loss::InvalidBytes},
        {"a lead byte at the end", "ab\xB5", "ab\x84\x31\xA4\x37", Encoding::Gbk, LineEnd::CrLf, Loss::InvalidBytes},
        {"UTF-16 with an odd last byte",
         "\xFF\xFE"
         "a\0b"s,
         "a\x84\x31\xA4\x37", Encoding::Utf16Le, LineEnd::CrLf, Loss::InvalidBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedText opened = penvox::documents::readText(c.file);
        EXPECT_EQ(opened.text, c.text);
        EXPECT_STREQ(nameOf(opened.format.encoding), nameOf(c.encoding));
        EXPECT_EQ(opened.format.lineEnd, c.lineEnd);
        EXPECT_STREQ(lossName(opened.loss), lossName(c.loss));
        if (c.loss == Loss::None) {
            EXPECT_EQ(penvox::documents::writeText(opened.text, opened.format), c.file);
        }
    }
}

TEST(DocumentText, WritesInTheFilesOwnLineEnds) {
    const std::string text = "a\r\nb\r\n";
    EXPECT_EQ(penvox::documents::writeText(text, {Encoding::Gbk, LineEnd::Lf}), "a\nb\n");
    EXPECT_EQ(penvox::documents::writeText(text, {Encoding::Gbk, LineEnd::Cr}), "a\rb\r");
    EXPECT_EQ(penvox::documents::writeText(text, {Encoding::Gbk, LineEnd::CrLf}), "a\r\nb\r\n");
    EXPECT_EQ(penvox::documents::writeText("\xB5\xDA\r\n", {Encoding::Utf8, LineEnd::Lf}), "第\n");
}

// A new text is saved in GBK with CR LF, or, asked for UTF-8, in UTF-8 with
// LF; either reopens in the format it was saved in, so later saves keep it.
TEST(DocumentText, ANewTextIsSavedInTheEncodingAskedForAndKeepsIt) {
    using penvox::documents::newTextFormat;
    EXPECT_EQ(newTextFormat(Encoding::Gbk), (TextFormat{Encoding::Gbk, LineEnd::CrLf}));
    EXPECT_EQ(newTextFormat(Encoding::Utf8), (TextFormat{Encoding::Utf8, LineEnd::Lf}));
    EXPECT_EQ(newTextFormat(Encoding::Utf16Le), (TextFormat{Encoding::Gbk, LineEnd::CrLf}));
    const std::string text =
        "\xB5\xDA\xD2\xBB\xD5\xC2\r\n\xB4\xBA\xC3\xDF\xB2\xBB\xBE\xF5\xCF\xFE\r\n";  // 第一章 / 春眠不觉晓
    for (const Encoding encoding : {Encoding::Gbk, Encoding::Utf8}) {
        const OpenedText opened =
            penvox::documents::readText(penvox::documents::writeText(text, newTextFormat(encoding)));
        EXPECT_EQ(opened.format, newTextFormat(encoding)) << nameOf(encoding);
        EXPECT_EQ(opened.text, text) << nameOf(encoding);
    }
}

// Random Chinese texts of every length, as a writer's notes and chapters: the
// characters of GB2312 (hanzi of both levels, punctuation), ASCII and breaks.
std::string randomChineseGbk(std::mt19937& random, std::size_t characters) {
    static const std::vector<std::string> punctuation = {"\xA3\xAC", "\xA1\xA3", "\xA1\xB0", "\xA1\xB1", "\xA3\xA1",
                                                         "\xA3\xBF", "\xA1\xA2", "\xA1\xAD", "\xA3\xBA"};
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 80) {  // a hanzi: rows B0..F7, cells A1..FE (row D7 ends at F9)
            const int lead = std::uniform_int_distribution<int>(0xB0, 0xF7)(random);
            const int last = lead == 0xD7 ? 0xF9 : 0xFE;
            text += static_cast<char>(lead);
            text += static_cast<char>(std::uniform_int_distribution<int>(0xA1, last)(random));
        } else if (kind < 90) {
            text += punctuation[std::uniform_int_distribution<std::size_t>(0, punctuation.size() - 1)(random)];
        } else if (kind < 97) {
            text += static_cast<char>(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
        } else {
            text += "\r\n";
        }
    }
    return text;
}

TEST(DocumentText, ChineseThatPenvoxSavedInGbkAlwaysReopensAsGbk) {
    std::mt19937 random(20261211);
    for (int round = 0; round < 40000; ++round) {
        const std::size_t length = round < 20000 ? 1 + round % 6 : 1 + round % 400;
        const std::string text = randomChineseGbk(random, length);
        const std::string file = penvox::documents::writeText(text, {Encoding::Gbk, LineEnd::CrLf});
        const OpenedText opened = penvox::documents::readText(file);
        ASSERT_STREQ(nameOf(opened.format.encoding), nameOf(Encoding::Gbk)) << round;
        ASSERT_EQ(opened.text, text) << round;
        ASSERT_EQ(opened.loss, Loss::None) << round;
    }
}

TEST(DocumentText, ChineseSavedInUtf8ReopensAsUtf8) {
    std::mt19937 random(11122026);
    int asGbk = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string text = randomChineseGbk(random, 20 + round % 300);
        const std::string file = penvox::documents::writeText(text, {Encoding::Utf8, LineEnd::Lf});
        const OpenedText opened = penvox::documents::readText(file);
        if (opened.format.encoding != Encoding::Utf8) {
            ++asGbk;
            ADD_FAILURE() << "read as GBK: " << file;
            continue;
        }
        ASSERT_EQ(opened.text, text) << round;
        if (text.find('\n') != std::string::npos) {
            ASSERT_EQ(opened.format.lineEnd, LineEnd::Lf) << round;
        }
    }
    EXPECT_EQ(asGbk, 0);
}

}  // namespace penvox_text_tests
