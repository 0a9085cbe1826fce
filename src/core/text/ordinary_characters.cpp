#include "core/text/ordinary_characters.h"

#include "core/text/gbk_codec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace penvox::ordinary {

namespace {

bool within(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

// The step of a code point by its block alone, before the character sets are
// consulted.
int byBlock(char32_t c) {
    if (c == '\t' || c == '\n' || c == '\r' || within(c, 0x20, 0x7E)) return kCommon;
    if (c < 0x20 || within(c, 0x7F, 0x9F)) return kJunk;
    if (within(c, 0xD800, 0xF8FF) || c == 0xFFFD || within(c, 0xFDD0, 0xFDEF) || (c & 0xFFFE) == 0xFFFE || c >= 0xF0000)
        return kJunk;  // surrogates, private use, the replacement character, noncharacters
    if (within(c, 0x4E00, 0x9FFF)) return kRareHanzi;
    if (within(c, 0x3400, 0x4DBF) || within(c, 0x20000, 0x3FFFF) || within(c, 0xF900, 0xFAFF) ||
        within(c, 0x2E80, 0x2FDF) || within(c, 0x3000, 0x33FF) || within(c, 0xFE10, 0xFE1F) ||
        within(c, 0xFE30, 0xFE6F) || within(c, 0xFF00, 0xFFEF) || within(c, 0x1F000, 0x1FAFF))
        return kRareCjk;
    return kForeign;
}

// The punctuation of Chinese prose, full-width forms included.
bool commonPunctuation(char32_t c) {
    return within(c, 0x3000, 0x3003) || c == 0x3005 || within(c, 0x3008, 0x3011) || within(c, 0x3014, 0x3017) ||
           within(c, 0x2014, 0x2016) || c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D || c == 0x2025 ||
           c == 0x2026 || c == 0x00B7 || c == 0xFFE5 || within(c, 0xFF01, 0xFF0F) || within(c, 0xFF1A, 0xFF20) ||
           within(c, 0xFF3B, 0xFF40) || within(c, 0xFF5B, 0xFF5E);
}

// The code point of one double-byte code of a legacy character set, 0 when
// the code names no character.
class Decoder {
public:
    explicit Decoder(const char* charset) : cd_(iconv_open("UTF-32LE", charset)) {}
    ~Decoder() {
        if (ok()) iconv_close(cd_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    char32_t operator()(unsigned code) {
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        unsigned char out[8];
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = sizeof in, outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            outLeft != sizeof out - 4)
            return 0;
        return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
    }

private:
    iconv_t cd_;
};

class Table {
public:
    Table() {
        for (char32_t c = 0; c < steps_.size(); ++c) steps_[c] = static_cast<std::uint8_t>(byBlock(c));
        // GB2312: rows A1..F7, cells A1..FE of GBK; level 1 is rows B0..D7.
        for (unsigned lead = 0xA1; lead <= 0xF7; ++lead) {
            for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                const std::u16string decoded = gbk::toUtf16(bytes);
                if (decoded.size() != 1 || byBlock(decoded[0]) == kJunk) continue;
                lower(decoded[0], lead >= 0xB0 && lead <= 0xD7 ? kCommon : kLessCommon);
            }
        }
        // Big5: symbols A140..A3BF, level 1 A440..C67E, level 2 C940..F9D5.
        Decoder big5("BIG5");
        if (big5.ok()) {
            for (unsigned lead = 0xA1; lead <= 0xF9; ++lead) {
                for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                    if (trail > 0x7E && trail < 0xA1) continue;
                    const unsigned code = lead << 8 | trail;
                    const char32_t c = big5(code);
                    if (c == 0 || c >= steps_.size() || byBlock(c) == kJunk) continue;
                    lower(c, code >= 0xA440 && code <= 0xC67E ? kCommon : kLessCommon);
                }
            }
        }
        for (char32_t c = 0; c < steps_.size(); ++c)
            if (commonPunctuation(c)) steps_[c] = kCommon;
        steps_[0x20AC] = kForeign;  // the euro sign: in CP936 and Big5, never in Chinese prose
    }

    int step(char32_t c) const { return c < steps_.size() ? steps_[c] : byBlock(c); }

private:
    void lower(char32_t c, int step) { steps_[c] = static_cast<std::uint8_t>(std::min<int>(steps_[c], step)); }

    std::array<std::uint8_t, 0x10000> steps_{};
};

}  // namespace

int oddness(char32_t codePoint) {
    static const Table table;
    return table.step(codePoint);
}

}  // namespace penvox::ordinary
