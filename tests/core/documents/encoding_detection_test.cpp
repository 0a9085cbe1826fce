// Which encoding a file without a byte-order mark is read in, where its bytes
// read both as GBK and as UTF-8: short texts, traditional characters,
// full-width punctuation and ASCII mixed in.
#include "core/documents/document_files.h"
#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using penvox::documents::Encoding;
using penvox::documents::LineEnd;

// The characters of a legacy double-byte character set between two codes,
// as the C library decodes them (UTF-8 each).
std::vector<std::string> charactersOf(const char* charset, unsigned first, unsigned last) {
    std::vector<std::string> characters;
    const iconv_t cd = iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return characters;
    for (unsigned code = first; code <= last; ++code) {
        const unsigned trail = code & 0xFF;
        if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE))) continue;
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(trail)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 2, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;
        characters.emplace_back(out, sizeof out - outLeft);
    }
    iconv_close(cd);
    return characters;
}

// The hanzi a Chinese writer uses every day: level 1 of GB2312 (simplified)
// and of Big5 (traditional), each once.
const std::vector<std::string>& commonHanzi() {
    static const std::vector<std::string> hanzi = [] {
        std::set<std::string> unique;
        for (const std::string& c : charactersOf("GB2312", 0xB0A1, 0xD7FE)) unique.insert(c);
        for (const std::string& c : charactersOf("BIG5", 0xA440, 0xC67E)) unique.insert(c);
        return std::vector<std::string>(unique.begin(), unique.end());
    }();
    return hanzi;
}

// Full-width and Chinese punctuation.
const std::vector<std::string>& punctuation() {
    static const std::vector<std::string> marks = {"，", "。", "、", "；", "：", "？", "！", "“",
                                                   "”",  "‘",  "’",  "（", "）", "《", "》", "【",
                                                   "】", "…",  "—",  "·",  "「", "」", "『", "』"};
    return marks;
}

// Every character of the GBK table (code page 936's double-byte characters,
// the user-defined areas left out), as UTF-8.
const std::vector<std::string>& wholeGbkTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> characters;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                const std::u16string decoded = penvox::gbk::toUtf16(bytes);
                if (decoded.size() != 1 || decoded[0] == 0xFFFD || (decoded[0] >= 0xE000 && decoded[0] <= 0xF8FF))
                    continue;
                characters.push_back(penvox::gbk::toUtf8(bytes));
            }
        }
        return characters;
    }();
    return table;
}

const char* nameOf(Encoding e) {
    switch (e) {
    case Encoding::Gbk: return "GBK";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf8Bom: return "UTF-8 with its mark";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    }
    return "?";
}

// Bytes that are well-formed UTF-8 with a sequence of three or more bytes:
// the only ones that could be taken for UTF-8 at all.
bool couldBeUtf8(std::string_view bytes) {
    bool longSequence = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        // No overlong forms, surrogates or code points past U+10FFFF.
        const auto second = static_cast<unsigned char>(bytes[i + 1 < bytes.size() ? i + 1 : i]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
        longSequence = longSequence || length >= 3;
        i += length;
    }
    return longSequence;
}

// Saved by Penvox in `encoding` with `lineEnd`, then opened again: the text
// (as UTF-8, breaks CR LF) that the editor shows, and the encoding it keeps.
struct Reopened {
    std::string text;
    Encoding encoding;
};
Reopened saveAndReopen(const std::string& utf8Text, Encoding encoding, LineEnd lineEnd = LineEnd::CrLf) {
    const std::string programText = penvox::gbk::fromUtf8(utf8Text);
    const std::string file = penvox::documents::writeText(programText, {encoding, lineEnd});
    const penvox::documents::OpenedText opened = penvox::documents::readText(file);
    return {penvox::gbk::toUtf8(opened.text), opened.format.encoding};
}

TEST(EncodingDetection, ShortTextsReopenInTheEncodingTheyWereSavedIn) {
    // Traditional and simplified, one to four characters, punctuation and ASCII.
    const char* texts[] = {
        "電學",   "電",       "學生",     "電學是", "國語", "臺灣",    "這是",   "電腦", "學",   "一",   "中文", "你好",
        "第一章", "「電學」", "，。！？", "電學。", "A電B", "電學abc", "ok，好", "龍",   "體驗", "說話", "聽說", "學習",
    };
    for (const char* text : texts) {
        for (const char* end : {"", "\r\n"}) {
            const std::string written = std::string(text) + end;
            for (const Encoding encoding : {Encoding::Gbk, Encoding::Utf8}) {
                SCOPED_TRACE(written + " in " + nameOf(encoding));
                const Reopened reopened = saveAndReopen(written, encoding);
                EXPECT_STREQ(nameOf(reopened.encoding), nameOf(encoding));
                EXPECT_EQ(reopened.text, written);
            }
        }
    }
}

// The bytes of "電學" in GBK are also UTF-8 for "댌W": a Korean syllable and a
// Latin letter, which no Chinese writer wrote.
TEST(EncodingDetection, TraditionalGbkIsNotTakenForUtf8OfOddCharacters) {
    const std::string bytes = penvox::gbk::fromUtf8("電學");
    ASSERT_EQ(bytes, "\xEB\x8A\x8C\x57");
    EXPECT_STREQ(nameOf(penvox::documents::detect(bytes)), "GBK");
    const penvox::documents::OpenedText opened = penvox::documents::readText(bytes);
    EXPECT_EQ(penvox::gbk::toUtf8(opened.text), "電學");
    // The next character typed goes into the file in GBK as well.
    EXPECT_EQ(penvox::documents::writeText(opened.text + penvox::gbk::fromUtf8("是"), opened.format),
              penvox::gbk::fromUtf8("電學是"));
    // "一" in UTF-8 is GBK for "涓€": there the UTF-8 reading is the ordinary one.
    EXPECT_STREQ(nameOf(penvox::documents::detect("\xE4\xB8\x80")), "UTF-8");
}

// Every two-character text of common characters (and of one character and a
// punctuation mark), simplified or traditional, saved in GBK, whose bytes are
// also well-formed UTF-8, reopens as GBK, bare and with a line end.
TEST(EncodingDetection, EveryTwoCharacterGbkTextOfCommonCharactersReopensAsGbk) {
    std::vector<std::string> characters;
    for (const std::string& c : commonHanzi()) characters.push_back(penvox::gbk::fromUtf8(c));
    for (const std::string& c : punctuation()) characters.push_back(penvox::gbk::fromUtf8(c));
    ASSERT_GT(commonHanzi().size(), 6500u) << "iconv's GB2312 and BIG5 tables are missing";
    // Four bytes are UTF-8 with a sequence of three or four only when the
    // first byte is E0..F4 and the third a continuation byte (80..BF).
    std::vector<std::string> first, second;
    for (const std::string& c : characters) {
        const auto lead = static_cast<unsigned char>(c[0]);
        if (lead >= 0xE0 && lead <= 0xF4) first.push_back(c);
        if (lead <= 0xBF) second.push_back(c);
    }
    std::size_t ambiguous = 0, misread = 0;
    std::string example;
    for (const std::string& a : first) {
        for (const std::string& b : second) {
            const std::string text = a + b;
            for (const std::string& file : {text, text + "\r\n"}) {
                if (!couldBeUtf8(file)) continue;
                ++ambiguous;
                const penvox::documents::OpenedText opened = penvox::documents::readText(file);
                if (opened.format.encoding != Encoding::Gbk || opened.text != file) {
                    if (example.empty()) example = penvox::gbk::toUtf8(text);
                    ++misread;
                }
            }
        }
    }
    std::cout << "two-character GBK texts of common characters that are also UTF-8: " << ambiguous << ", misread "
              << misread << '\n';
    EXPECT_GT(ambiguous, 100000u);
    EXPECT_EQ(misread, 0u) << "for example " << example;
}

// Random texts of one to four characters from the whole GBK table, rare
// characters and symbols included, with full-width punctuation and ASCII
// mixed in, with and without a line end. A few are also UTF-8 of ordinary
// characters (the GBK "濡昏瘡" is the UTF-8 "妻诏"): those are read as that,
// and no more than one text in two thousand.
TEST(EncodingDetection, ShortGbkTextsFromTheWholeTableReopenAsGbk) {
    const std::vector<std::string>& table = wholeGbkTable();
    ASSERT_GT(table.size(), 21000u);
    std::mt19937 random(23);
    const int rounds = 120000;
    int ambiguous = 0, misread = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        const int characters = 1 + round % 4;
        for (int i = 0; i < characters; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (kind < 7)
                text += table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random)];
            else if (kind < 8)
                text += punctuation()[std::uniform_int_distribution<std::size_t>(0, punctuation().size() - 1)(random)];
            else
                text += static_cast<char>(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
        }
        const int ending = round / 4 % 3;
        if (ending == 1) text += "\r\n";
        const LineEnd lineEnd = ending == 2 ? LineEnd::Lf : LineEnd::CrLf;
        if (ending == 2) text += "\r\n";
        const Reopened reopened = saveAndReopen(text, Encoding::Gbk, lineEnd);
        const bool sameText = reopened.text == text && reopened.encoding == Encoding::Gbk;
        const std::string file = penvox::documents::writeText(penvox::gbk::fromUtf8(text), {Encoding::Gbk, lineEnd});
        if (!couldBeUtf8(file)) {
            ASSERT_TRUE(sameText) << text;  // bytes that are not UTF-8 always reopen as written
            continue;
        }
        ++ambiguous;
        if (!sameText) ++misread;
    }
    std::cout << "whole-table GBK texts that are also UTF-8: " << ambiguous << " of " << rounds << ", misread "
              << misread << '\n';
    EXPECT_GT(ambiguous, 100);
    EXPECT_LE(misread * 2000, rounds);
}

// UTF-8 texts of one to four common characters, simplified or traditional,
// and punctuation (one of them at least of three bytes), with and without a
// line end, reopen as UTF-8, also when
// their bytes are GBK text as well. With ASCII mixed in they do too, except
// a single character of three bytes beside ASCII whose bytes are also a GBK
// text of common characters: as two traditional characters in GBK read
// ("電學" is the UTF-8 "댌W"), that stays GBK.
TEST(EncodingDetection, ShortUtf8TextsOfCommonCharactersReopenAsUtf8) {
    std::mt19937 random(2023);
    const std::vector<std::string>& hanzi = commonHanzi();
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    int alsoGbk = 0, besideAscii = 0, besideAsciiAsGbk = 0;
    for (int round = 0; round < 120000; ++round) {
        const bool withAscii = round % 2 == 1;
        std::string text;
        for (int i = 0, characters = 1 + round / 2 % 4; i < characters; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (withAscii && kind >= 7)
                text += static_cast<char>(std::uniform_int_distribution<int>(0x21, 0x7E)(random));
            else
                text += kind < 6 ? pick(hanzi) : pick(punctuation());
        }
        // ASCII alone is the same in both; UTF-8 of two-byte sequences alone
        // (the middle dot) is not Chinese enough to be taken for UTF-8.
        if (!couldBeUtf8(text)) continue;
        if (round / 8 % 2 == 1) text += "\r\n";
        const Reopened reopened = saveAndReopen(text, Encoding::Utf8);
        const bool gbkToo = penvox::gbk::fromUtf16(penvox::gbk::toUtf16(text)) == text;
        alsoGbk += gbkToo;
        const auto longSequences =
            std::count_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
        if (longSequences == 1 && gbkToo) {
            ++besideAscii;
            if (reopened.encoding == Encoding::Gbk) {
                ++besideAsciiAsGbk;
                // Only for a GBK reading of common characters.
                const std::u16string asGbk = penvox::gbk::toUtf16(text);
                for (const char16_t c : asGbk) {
                    if (c < 0x80) continue;
                    const std::string one = penvox::gbk::toUtf8(penvox::gbk::fromUtf16(std::u16string(1, c)));
                    const bool common =
                        std::binary_search(hanzi.begin(), hanzi.end(), one) ||
                        std::find(punctuation().begin(), punctuation().end(), one) != punctuation().end();
                    EXPECT_TRUE(common) << text << " was read as GBK " << penvox::gbk::toUtf8(text);
                }
            }
            continue;
        }
        ASSERT_STREQ(nameOf(reopened.encoding), "UTF-8") << text << " (GBK: " << penvox::gbk::toUtf8(text) << ")";
        ASSERT_EQ(reopened.text, text);
    }
    std::cout << "UTF-8 texts that are also GBK: " << alsoGbk << "; one character beside ASCII: " << besideAscii
              << ", of which read as GBK: " << besideAsciiAsGbk << '\n';
    EXPECT_GT(alsoGbk, 1000);
}

}  // namespace
