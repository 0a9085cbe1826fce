// The .docx reader on any bytes: it never crashes, never reads more of the
// document part than its limit, and what it hands back is either a short
// reason or plain program text with CR LF line ends.
//
// An input that starts with '<' is taken as the document part itself and
// packed into a small stored zip first: the archive's checksums would
// otherwise keep the fuzzer from ever changing the XML that the body walker
// reads. Any other input is the file as it is (a zip, a compound file, or
// anything else a user may drop on the window).
#include "core/documents/word_docx.h"
#include "fuzz_check.h"
#include "word_result_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Small enough that a forged size or a zip bomb is refused quickly.
constexpr std::size_t kPartLimit = std::size_t{1} << 20;

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A zip archive holding `content`, stored uncompressed, as word/document.xml.
std::string storedZip(std::string_view content) {
    constexpr std::string_view name = "word/document.xml";
    const std::uint32_t crc = crc32(content);
    const auto size = static_cast<std::uint32_t>(content.size());
    std::string zip;
    // Local file header.
    put32(zip, 0x04034b50);
    put16(zip, 20);    // version needed
    put16(zip, 0);     // flags
    put16(zip, 0);     // stored
    put16(zip, 0);     // time
    put16(zip, 0x21);  // date: 1980-01-01
    put32(zip, crc);
    put32(zip, size);  // compressed size
    put32(zip, size);  // uncompressed size
    put16(zip, static_cast<std::uint32_t>(name.size()));
    put16(zip, 0);  // extra field
    zip.append(name);
    zip.append(content);
    // Central directory.
    const auto directoryAt = static_cast<std::uint32_t>(zip.size());
    put32(zip, 0x02014b50);
    put16(zip, 20);  // made by
    put16(zip, 20);  // version needed
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0x21);
    put32(zip, crc);
    put32(zip, size);
    put32(zip, size);
    put16(zip, static_cast<std::uint32_t>(name.size()));
    put16(zip, 0);  // extra field
    put16(zip, 0);  // comment
    put16(zip, 0);  // disk
    put16(zip, 0);  // internal attributes
    put32(zip, 0);  // external attributes
    put32(zip, 0);  // offset of the local header
    zip.append(name);
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryAt;
    // End of central directory.
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, directorySize);
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool wrapped = !input.empty() && input.front() == '<';
    const std::string file = wrapped ? storedZip(input) : std::string(input);

    const penvox::word::ReadResult result = penvox::word::readDocxBytes(file, kPartLimit);
    penvox::fuzz::checkWordResult(result);

    if (result.ok) {
        // Never more than the limit of XML is read, and no byte of XML makes
        // more than four bytes of text (a Latin-1 byte may need a GB18030
        // four-byte sequence); a compound file handed on to the .doc reader
        // gives at most four bytes per byte of the file either.
        FUZZ_CHECK(
            result.text.size() <= 4 * kPartLimit + 4 * file.size(),
            "text of " + std::to_string(result.text.size()) + " bytes from a file of " + std::to_string(file.size()));
        if (wrapped)
            FUZZ_CHECK(result.text.size() <= 4 * input.size(), "text longer than four times the document part");
    }
    return 0;
}
