#include "core/documents/document_files.h"

#include "core/text/gbk_codec.h"
#include "core/text/line_breaks.h"
#include "core/text/ordinary_characters.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace penvox::documents {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8 in the strict sense of RFC 3629; `longSequences` counts
// the characters of three or four bytes (every Chinese character takes three).
bool isUtf8(std::string_view bytes, std::size_t& longSequences) {
    longSequences = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;  // no overlong forms
            else if (c == 0xED)
                high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;  // nothing past U+10FFFF
        } else {
            return false;
        }
        if (bytes.size() - i < length) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(bytes[i + k]))) return false;
        if (length >= 3) ++longSequences;
        i += length;
    }
    return true;
}

std::u16string utf16From(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    if (i < bytes.size()) units.push_back(u'\uFFFD');  // half a unit: shown as a replacement, not dropped unseen
    return units;
}

std::string utf16Bytes(std::u16string_view units, bool bigEndian) {
    std::string bytes;
    bytes.reserve(2 + units.size() * 2);
    bytes.append(bigEndian ? kUtf16BeBom : kUtf16LeBom);
    for (const char16_t u : units) {
        const auto high = static_cast<char>(static_cast<std::uint16_t>(u) >> 8);
        const auto low = static_cast<char>(static_cast<std::uint16_t>(u) & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

}  // namespace

std::string extensionOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string(path);
    return std::string(path.substr(dot + 1));
}

std::string titleOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

namespace {

// Bytes that read as GBK and give themselves back when written again.
bool isGbkText(std::string_view bytes) { return gbk::fromUtf16(gbk::toUtf16(bytes)) == bytes; }

// How a reading of a file's bytes looks to a Chinese reader: the oddness of
// its characters (ordinary::oddness) summed, the oddest of them, and how many
// are not ASCII.
struct Reading {
    std::size_t oddness = 0;
    int oddest = ordinary::kCommon;
    std::size_t beyondAscii = 0;

    void add(char32_t c) {
        const int odd = ordinary::oddness(c);
        oddness += static_cast<std::size_t>(odd);
        oddest = std::max(oddest, odd);
        if (c >= 0x80) ++beyondAscii;
    }
    // Each character beyond ASCII weighs two besides its oddness, so that of
    // two equally ordinary readings the one with fewer characters wins (the
    // GBK reading of UTF-8 Chinese has half as many again).
    std::size_t weight() const { return oddness + 2 * beyondAscii; }
};

Reading asGbk(std::string_view bytes) {
    Reading reading;
    const std::u16string units = gbk::toUtf16(bytes);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        reading.add(c);
    }
    return reading;
}

// `bytes` is well-formed UTF-8 (isUtf8).
Reading asUtf8(std::string_view bytes) {
    Reading reading;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        reading.add(c);
        i += length;
    }
    return reading;
}

bool uchardetSaysUtf8(std::string_view bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                            uchardet_delete);
    if (!detector) return false;
    if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return false;
    uchardet_data_end(detector.get());
    const std::string_view charset = uchardet_get_charset(detector.get());
    return charset == "UTF-8";
}

LineEnd lineEndOf(std::string_view gbkText, bool& mixed) {
    std::size_t crlf = 0, lf = 0, cr = 0;
    for (std::size_t i = 0; i < gbkText.size(); ++i) {
        if (gbkText[i] == '\r') {
            if (i + 1 < gbkText.size() && gbkText[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (gbkText[i] == '\n') {
            ++lf;
        }
    }
    mixed = (crlf != 0) + (lf != 0) + (cr != 0) > 1;
    if (lf > crlf && lf >= cr) return LineEnd::Lf;
    if (cr > crlf && cr > lf) return LineEnd::Cr;
    return LineEnd::CrLf;
}

// GBK bytes of U+FFFD, which stands in for each zero byte.
constexpr std::string_view kReplacementGbk = "\x84\x31\xA4\x37";

}  // namespace

Encoding detect(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Bom)) return Encoding::Utf8Bom;
    if (fileBytes.starts_with(kUtf16LeBom)) return Encoding::Utf16Le;
    if (fileBytes.starts_with(kUtf16BeBom)) return Encoding::Utf16Be;
    std::size_t longSequences = 0;
    if (!isUtf8(fileBytes, longSequences) || longSequences == 0) return Encoding::Gbk;
    if (!isGbkText(fileBytes)) return Encoding::Utf8;
    // Bytes that read both ways: the reading a Chinese reader would accept.
    const Reading gbkReading = asGbk(fileBytes), utf8Reading = asUtf8(fileBytes);
    // One character's worth of UTF-8 (and ASCII) is little evidence: it takes
    // a reading of ordinary characters only, against a GBK one that is not,
    // so that two traditional characters in GBK ("電學", not "댌W") stay GBK.
    if (longSequences == 1) return utf8Reading.oddness == 0 && gbkReading.oddness > 0 ? Encoding::Utf8 : Encoding::Gbk;
    // Letters of another script or control characters make a misreading.
    if (utf8Reading.oddest >= ordinary::kForeign && gbkReading.oddest < ordinary::kForeign) return Encoding::Gbk;
    if (utf8Reading.weight() != gbkReading.weight())
        return utf8Reading.weight() < gbkReading.weight() ? Encoding::Utf8 : Encoding::Gbk;
    return uchardetSaysUtf8(fileBytes) ? Encoding::Utf8 : Encoding::Gbk;
}

OpenedText readText(std::string_view fileBytes) {
    OpenedText opened;
    opened.format.encoding = detect(fileBytes);
    std::string decoded = toProgramText(fileBytes, opened.format.encoding);
    // What the editor will hold: bytes that are not GBK become U+FFFD there.
    if (opened.format.encoding == Encoding::Gbk) decoded = gbk::fromUtf16(gbk::toUtf16(decoded));
    bool zero = false;
    if (decoded.find('\0') != std::string::npos) {
        zero = true;
        std::string replaced;
        replaced.reserve(decoded.size() + 8);
        for (const char c : decoded) {
            if (c == '\0')
                replaced += kReplacementGbk;
            else
                replaced += c;
        }
        decoded = std::move(replaced);
    }
    bool mixed = false;
    opened.format.lineEnd = lineEndOf(decoded, mixed);
    opened.text = breaks::programForm(decoded);
    if (zero)
        opened.loss = Loss::ZeroByte;
    else if (mixed)
        opened.loss = Loss::MixedLineEnds;
    else if (writeText(opened.text, opened.format) != fileBytes)
        opened.loss = Loss::InvalidBytes;
    return opened;
}

TextFormat newTextFormat(Encoding encoding) {
    if (encoding == Encoding::Utf8) return {Encoding::Utf8, LineEnd::Lf};
    return {};
}

std::string writeText(std::string_view programText, const TextFormat& format) {
    const std::string_view lineEnd = format.lineEnd == LineEnd::CrLf ? "\r\n"
                                     : format.lineEnd == LineEnd::Lf ? "\n"
                                                                     : "\r";
    return fromProgramText(breaks::withBreaks(programText, lineEnd), format.encoding);
}

std::string toProgramText(std::string_view fileBytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Gbk: return std::string(fileBytes);
    case Encoding::Utf8: return gbk::fromUtf8(fileBytes);
    case Encoding::Utf8Bom:
        if (fileBytes.starts_with(kUtf8Bom)) fileBytes.remove_prefix(kUtf8Bom.size());
        return gbk::fromUtf8(fileBytes);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const bool bigEndian = encoding == Encoding::Utf16Be;
        if (fileBytes.starts_with(bigEndian ? kUtf16BeBom : kUtf16LeBom)) fileBytes.remove_prefix(2);
        return gbk::fromUtf16(utf16From(fileBytes, bigEndian));
    }
    }
    return std::string(fileBytes);
}

std::string fromProgramText(std::string_view programText, Encoding encoding) {
    switch (encoding) {
    case Encoding::Gbk: return std::string(programText);
    case Encoding::Utf8: return gbk::toUtf8(programText);
    case Encoding::Utf8Bom: {
        std::string bytes(kUtf8Bom);
        bytes += gbk::toUtf8(programText);
        return bytes;
    }
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: return utf16Bytes(gbk::toUtf16(programText), encoding == Encoding::Utf16Be);
    }
    return std::string(programText);
}

}  // namespace penvox::documents
