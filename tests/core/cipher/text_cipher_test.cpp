/*
 * Checks penvox::cipher. `encrypt` turns a byte string and a key string into cipher bytes of the
 * same length; `decryptBytes` gives every byte back, and `decrypt` gives them only up to the first
 * zero. `looksLikeText` judges whether bytes could be well-formed GBK text. `openDocument` joins
 * the decryption with that judgement made on all decrypted bytes. Chinese texts are built with
 * `gbk::fromUtf8`, so the bytes under test are GBK.
 */
#include "core/cipher/text_cipher.h"
#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace std::string_literals;

namespace {

const std::string kPrefix = "qmv517362840";
const std::string kMima = "\xC3\xDC\xC2\xEB";  // 密码 in GBK

// Uses uppercase digits, unlike the RC4 test's helper, because the pinned cipher strings below are
// written in uppercase.
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

std::string withKey(std::string_view suffix) {
    std::string key = kPrefix;
    key += suffix;
    return key;
}

TEST(TextCipher, EncryptsToThePinnedBytes) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        const char* cipher;
    };
    // Each cipher string has two hex digits per text byte, so "1234" gives eight digits;
    // encryption keeps the length.
    const Case cases[] = {
        {"the reference vector", "1234", kPrefix, "699DE05A"},
        // A Chinese password is hashed as its GBK bytes.
        {"a Chinese password", "hello", withKey(kMima), "B02DDC594F"},
        {"Chinese text with a CR LF break", penvox::gbk::fromUtf8("第一章\r\n春眠不觉晓"), withKey(kMima),
         "6D92628EF527BF045C3C256EAD61B22A096C"},
        // Cipher bytes may hold zero bytes; every one of them is kept.
        {"a zero at the end", "1234", withKey("59"), "F1555500"},
        {"a zero inside", "hello world", withKey("3"), "05EC3B380085682A52B96B"},
        {"a zero before the end", "abcdefgh", withKey("78"), "E35BE2C9614700BB"},
        {"empty text", "", kPrefix, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cipher = penvox::cipher::encrypt(c.text, c.key);
        EXPECT_EQ(hex(cipher), c.cipher);
        // None of these texts holds a zero, so both decryptions must give the text whole, even
        // where the cipher bytes hold zeros.
        EXPECT_EQ(penvox::cipher::decryptBytes(cipher, c.key), c.text);
        EXPECT_EQ(penvox::cipher::decrypt(cipher, c.key), c.text);
    }
    // The UTF-8 bytes of the same password are another key.
    EXPECT_NE(hex(penvox::cipher::encrypt("hello", withKey("密码"))), "B02DDC594F");
}

TEST(TextCipher, EveryTextRoundTrips) {
    // A fixed seed makes the random texts the same on every run.
    std::mt19937 random(936);
    std::vector<std::string> texts = {
        "", "a", penvox::gbk::fromUtf8("春眠不觉晓，处处闻啼鸟。\r\n夜来风雨声，花落知多少。😀𠀀"),
        std::string(100000, 'x'),  // far past the first key-stream bytes
    };
    for (int n = 0; n < 20; ++n) {
        std::string text(random() % 600, '\0');
        for (char& c : text) c = static_cast<char>(random() % 255 + 1);  // any byte but zero
        texts.push_back(text);
    }
    // The keys include an empty one, one of 300 bytes, and, through the s suffix, a two-byte key
    // whose first byte is zero.
    const std::string keys[] = {"", kPrefix, withKey(kMima), std::string(300, 'k'), "\0\xff"s};
    for (const std::string& key : keys) {
        for (const std::string& text : texts) {
            // The key is traced in hex because some keys hold bytes that do not print.
            SCOPED_TRACE(hex(key) + " / " + std::to_string(text.size()));
            const std::string cipher = penvox::cipher::encrypt(text, key);
            ASSERT_EQ(cipher.size(), text.size());
            // Only texts over 16 bytes are required to come out changed.
            if (text.size() > 16) {
                EXPECT_NE(cipher, text);
            }
            // `decrypt` stops at a zero, so this round trip holds only because no text here
            // contains one.
            EXPECT_EQ(penvox::cipher::decrypt(cipher, key), text);
        }
    }
}

TEST(TextCipher, DecryptTakesTheTextUpToTheFirstZero) {
    // The s suffix keeps the embedded zeros; a plain literal would end at the first one.
    const std::string plain = "abc\0def\0"s;
    const std::string cipher = penvox::cipher::encrypt(plain, kPrefix);
    EXPECT_EQ(penvox::cipher::decryptBytes(cipher, kPrefix), plain);
    EXPECT_EQ(penvox::cipher::decrypt(cipher, kPrefix), "abc");
    EXPECT_EQ(penvox::cipher::decrypt(penvox::cipher::encrypt("\0abc"s, kPrefix), kPrefix), "");
    EXPECT_EQ(penvox::cipher::decrypt("", kPrefix), "");
    EXPECT_EQ(penvox::cipher::decryptBytes("", kPrefix), "");
}

TEST(TextCipher, LooksLikeTextTellsWellFormedProgramTextFromNoise) {
    struct Case {
        const char* what;
        std::string bytes;
        bool text;
    };
    // As these cases read: tab, CR and LF pass, while other control bytes, DEL and 0xFF fail. A
    // lead byte needs a second byte that is none of those. A four-byte sequence must be complete,
    // correctly shaped and within range.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII with CR LF and tab", "one\r\ntwo\tthree\n", true},
        {"GBK Chinese", penvox::gbk::fromUtf8("第一章，春。"), true},
        {"the euro sign byte", "\x80", true},
        {"a pair whose second byte is ASCII", "\x81\x40\x81\x5D\xFE\x7E", true},
        {"four-byte sequences beyond GBK", penvox::gbk::fromUtf8("😀𠀀\u0080"), true},
        {"the replacement character itself", penvox::gbk::fromUtf8("\uFFFD"), true},
        {"a zero byte", "ab\0c"s, false},
        {"a control byte", "ab\x01", false},
        {"escape", "\x1B[0m", false},
        {"DEL", "ab\x7F", false},
        {"byte 0xFF", "ab\xFF", false},
        {"a lead byte at the end", "ab\xB5", false},
        {"a lead byte before a control byte", "\xB5\x20", false},
        {"a lead byte before DEL", "\xB5\x7F", false},
        {"a lead byte before 0xFF", "\xB5\xFF", false},
        {"half a four-byte sequence", "\x81\x30\x81", false},
        {"a four-byte sequence with a bad third byte", "\x81\x30\x20\x30", false},
        {"a four-byte sequence with a bad fourth byte", "\x81\x30\x81\x41", false},
        {"past the last BMP four-byte code", "\x84\x31\xA5\x30", false},
        {"past U+10FFFF", "\xE3\x32\x9A\x36", false},
        {"the highest four-byte shape", "\xFE\x39\xFE\x39", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(penvox::cipher::looksLikeText(c.bytes), c.text);
    }
}

TEST(TextCipher, AWrongPasswordGivesBytesThatDoNotLookLikeText) {
    const std::string text = penvox::gbk::fromUtf8("春眠不觉晓，处处闻啼鸟。\r\n夜来风雨声，花落知多少。\r\n");
    const std::string cipher = penvox::cipher::encrypt(text, withKey(kMima));
    // The right key must pass first, so each failure below is due to the key and not to the text.
    ASSERT_TRUE(penvox::cipher::looksLikeText(penvox::cipher::decrypt(cipher, withKey(kMima))));
    // The wrong keys are the prefix alone, an ASCII suffix, and a suffix that differs from `kMima`
    // only in its last byte.
    for (const std::string& wrong : {kPrefix, withKey("mima"), withKey("\xC3\xDC\xC2\xEC")}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(penvox::cipher::looksLikeText(penvox::cipher::decrypt(cipher, wrong)));
    }
}

// An encrypted document is judged on every decrypted byte: text before a
// zero byte does not make a wrong key right.
TEST(TextCipher, OpeningADocumentJudgesTheKeyOnEveryByte) {
    const std::string key = withKey(kMima);
    // Each case gives the bytes to encrypt, the text `openDocument` should return, and whether it
    // should call the key probably wrong.
    const struct {
        std::string plain;
        std::string text;
        bool wrong;
    } cases[] = {
        {"ab\r\n" + penvox::gbk::fromUtf8("第一章"), "ab\r\n" + penvox::gbk::fromUtf8("第一章"), false},
        {"ab\0\xFF"s, "ab", true},  // text, then a zero byte and noise
        {"\0"s, "", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        // Traced in hex because the plain bytes may hold zeros.
        SCOPED_TRACE(hex(c.plain));
        const penvox::cipher::OpenedDocument opened =
            penvox::cipher::openDocument(penvox::cipher::encrypt(c.plain, key), key);
        EXPECT_EQ(opened.text, c.text);
        EXPECT_EQ(opened.keyProbablyWrong, c.wrong);
    }
}

}  // namespace
