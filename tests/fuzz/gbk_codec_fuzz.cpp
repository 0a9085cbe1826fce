// The program's encoding (CP936 with GB18030 four-byte sequences) on any
// input, taken three ways at once:
//   - as the program's bytes: decoding never fails, gives whole characters,
//     and what it gives is written and read back unchanged;
//   - as Unicode text (UTF-16LE units without their unpaired surrogates, and
//     the valid sequences of UTF-8): every character is written as CP936
//     writes it, else as GB18030 does, else as '?', and reads back as itself;
//   - as the editor's UTF-16 text: byte offsets and indexes stay in bounds,
//     grow with each other and invert each other at character starts.
#include "core/text/gbk_codec.h"
#include "fuzz_check.h"

#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace gbk = penvox::gbk;
using penvox::fuzz::escaped;

bool isHigh(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string utf16Of(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// The code points of UTF-16 text (pairs joined; unpaired surrogates kept as they are).
std::vector<char32_t> codePointsOf(std::u16string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1])) {
            out.push_back(0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The C library's own converters, one character at a time: what CP936 writes
// for a code point, else what GB18030 writes, else nothing. Kept per code
// point, since the fuzzer sees the same characters again and again.
class Reference {
public:
    const std::string& bytesOf(char32_t c) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = known_.find(c);
        if (it != known_.end()) return it->second;
        std::string bytes = convert(cp936_, c);
        if (bytes.empty()) bytes = convert(gb18030_, c);
        return known_.emplace(c, std::move(bytes)).first->second;
    }

private:
    static std::string convert(iconv_t cd, char32_t c) {
        if (cd == reinterpret_cast<iconv_t>(-1)) return {};
        char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                      static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
        char out[16];
        char* inPtr = in;
        std::size_t inLeft = sizeof in;
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return {};
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return {};
        return std::string(out, static_cast<std::size_t>(outPtr - out));
    }

    std::mutex mutex_;
    iconv_t cp936_ = iconv_open("CP936", "UTF-32LE");
    iconv_t gb18030_ = iconv_open("GB18030", "UTF-32LE");
    std::map<char32_t, std::string> known_;
};

Reference& reference() {
    static Reference* const instance = new Reference;  // never destroyed: used until the very end
    return *instance;
}

// Valid Unicode text, written and read back.
void checkValidText(const std::vector<char32_t>& codePoints) {
    std::u16string text;
    std::string utf8;
    std::string expectedBytes;    // character by character
    std::u16string expectedBack;  // with the characters written as '?'
    for (const char32_t c : codePoints) {
        const std::u16string unit = utf16Of(c);
        text += unit;
        utf8 += utf8Of(c);
        const std::string one = gbk::fromUtf16(unit);
        const auto what = [c] { return "code point " + std::to_string(static_cast<unsigned long>(c)); };
        // Each character as CP936 writes it, else as GB18030 does, else '?'.
        const std::string& library = reference().bytesOf(c);
        FUZZ_CHECK(one == (library.empty() ? std::string("?") : library),
                   what() + " written as " + escaped(one) + ", the C library writes " + escaped(library));
        const bool question = c != '?' && one == "?";
        // Only the few private-use characters the C library refuses are
        // written as '?'.
        if (question) FUZZ_CHECK(c >= 0xE78D && c <= 0xE864, what() + " written as '?'");
        FUZZ_CHECK(gbk::widthOf(c) == static_cast<int>(one.size()), what() + ": widthOf differs from its bytes");
        FUZZ_CHECK(one.size() == 2 || one.size() == 4 || (one.size() == 1 && (c < 0x80 || c == 0x20AC || question)),
                   what() + " has width " + std::to_string(one.size()));
        expectedBytes += one;
        expectedBack += question ? std::u16string(u"?") : unit;
    }
    const std::string bytes = gbk::fromUtf16(text);
    FUZZ_CHECK(bytes == expectedBytes, "text is not written character by character: " + escaped(text));
    FUZZ_CHECK(gbk::fromUtf8(utf8) == bytes, "UTF-8 and UTF-16 writes differ: " + escaped(text));
    FUZZ_CHECK(gbk::byteLength(text) == bytes.size(), "byteLength differs from the written length: " + escaped(text));
    const std::u16string back = gbk::toUtf16(bytes);
    FUZZ_CHECK(back == expectedBack, escaped(text) + " reads back as " + escaped(back));
    std::string backUtf8;
    for (const char32_t c : codePointsOf(expectedBack)) backUtf8 += utf8Of(c);
    FUZZ_CHECK(gbk::toUtf8(bytes) == backUtf8, "UTF-8 and UTF-16 reads differ: " + escaped(bytes));
}

// Any bytes, read: whole characters only, and stable once written back.
void checkAnyBytes(std::string_view bytes) {
    const std::u16string text = gbk::toUtf16(bytes);
    // One or two units per character of one, two or four bytes, one U+FFFD
    // per offending byte.
    FUZZ_CHECK(text.size() <= bytes.size(), "more units than bytes: " + escaped(bytes));
    std::string utf8;
    for (const char32_t c : codePointsOf(text)) {
        FUZZ_CHECK(!(c >= 0xD800 && c <= 0xDFFF), "reading gave an unpaired surrogate: " + escaped(bytes));
        utf8 += utf8Of(c);
    }
    FUZZ_CHECK(gbk::toUtf8(bytes) == utf8, "UTF-8 and UTF-16 reads differ: " + escaped(bytes));
    // What was read is written and read again unchanged: opening a file and
    // saving it never changes its text a second time.
    const std::string written = gbk::fromUtf16(text);
    const std::u16string again = gbk::toUtf16(written);
    FUZZ_CHECK(again == text,
               escaped(bytes) + " reads as " + escaped(text) + ", written and read again as " + escaped(again));
}

// The editor adapter's offsets over the editor's text (any UTF-16 units).
void checkEditorOffsets(std::u16string_view text) {
    constexpr std::size_t kMaxUnits = 256;  // every index and offset is tried: quadratic
    if (text.size() > kMaxUnits) text = text.substr(0, kMaxUnits);
    const std::size_t n = text.size();
    const std::size_t breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
    const std::size_t total = gbk::editorByteOffset(text, n);
    FUZZ_CHECK(gbk::byteLength(text) == gbk::fromUtf16(text).size(), "byteLength differs: " + escaped(text));
    // Each paragraph break weighs two bytes (CR LF), everything else its width.
    FUZZ_CHECK(total == gbk::byteLength(text) + breaks,
               "editor length " + std::to_string(total) + ": " + escaped(text));
    FUZZ_CHECK(gbk::editorByteOffset(text, n + 7) == total, "an index past the end is not clamped");

    std::vector<std::size_t> offsets(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        offsets[i] = gbk::editorByteOffset(text, i);
        FUZZ_CHECK(offsets[i] <= total, "offset past the end at index " + std::to_string(i));
        if (i > 0) FUZZ_CHECK(offsets[i] >= offsets[i - 1], "offsets go back at index " + std::to_string(i));
        // A high surrogate followed by a low one is always a pair.
        const bool insidePair = i > 0 && i < n && isHigh(text[i - 1]) && isLow(text[i]);
        if (insidePair) {
            FUZZ_CHECK(offsets[i] == offsets[i - 1], "an index inside a pair does not give the pair's start");
        } else {
            // At a character start, the index of its offset is the index itself.
            FUZZ_CHECK(gbk::editorIndexOfByte(text, offsets[i]) == i,
                       "index " + std::to_string(i) + " -> byte " + std::to_string(offsets[i]) + " -> index " +
                           std::to_string(gbk::editorIndexOfByte(text, offsets[i])) + ": " + escaped(text));
        }
    }
    std::size_t previous = 0;
    for (std::size_t b = 0; b <= total + 2; ++b) {
        const std::size_t index = gbk::editorIndexOfByte(text, b);
        FUZZ_CHECK(index <= n, "index past the end for byte " + std::to_string(b));
        FUZZ_CHECK(index >= previous, "indexes go back at byte " + std::to_string(b));
        previous = index;
        if (b >= total) {
            FUZZ_CHECK(index == n, "a byte past the end does not give the length");
            continue;
        }
        // The character holding byte b starts at or before it and ends after it.
        FUZZ_CHECK(offsets[index] <= b,
                   "byte " + std::to_string(b) + " moves forward to index " + std::to_string(index));
        std::size_t next = index + 1;
        if (next < n && isHigh(text[index]) && isLow(text[next])) ++next;
        FUZZ_CHECK(offsets[next] > b, "byte " + std::to_string(b) + " lies past the character at index " +
                                          std::to_string(index) + ": " + escaped(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkAnyBytes(bytes);

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    checkEditorOffsets(units);

    std::vector<char32_t> valid;
    for (const char32_t c : codePointsOf(units))
        if (!(c >= 0xD800 && c <= 0xDFFF)) valid.push_back(c);
    checkValidText(valid);

    // The valid sequences of UTF-8, decoded by hand.
    valid.clear();
    for (std::size_t i = 0; i < size;) {
        const unsigned b0 = data[i];
        int length = b0 < 0x80                  ? 1
                     : b0 >= 0xC2 && b0 <= 0xDF ? 2
                     : b0 >= 0xE0 && b0 <= 0xEF ? 3
                     : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                : 0;
        char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = length > 0 && i + length <= size;
        for (int k = 1; ok && k < length; ++k) {
            ok = (data[i + k] & 0xC0) == 0x80;
            c = c << 6 | (data[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not valid.
        ok = ok && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
             !(c >= 0xD800 && c <= 0xDFFF);
        if (ok) {
            valid.push_back(c);
            i += length;
        } else {
            ++i;
        }
    }
    checkValidText(valid);
    return 0;
}
