// The relay file on any bytes, as another copy of the program (or anyone able
// to write the file) may leave it: reading it in either version never
// crashes; version 1 takes the bytes up to the first zero byte; version 2
// takes only well-formed program text, all of the file's bytes deciphered.
// A text written in either version reads back as itself.
#include "core/text/gbk_codec.h"
#include "core/writing/relay_file.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace relay = penvox::relay;
namespace gbk = penvox::gbk;
using penvox::fuzz::escaped;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view upToZero = bytes.substr(0, bytes.find('\0'));

    // Version 1: the bytes as they are, up to the first zero byte.
    const std::optional<std::string> first = relay::decode(bytes, relay::Version::V1);
    FUZZ_CHECK(first && *first == upToZero, "version 1 read of " + escaped(bytes));

    // Version 2: when taken, the text is all of the file deciphered (nothing
    // cut off) and well-formed program text without a zero byte.
    const std::optional<std::string> second = relay::decode(bytes, relay::Version::V2);
    if (second) {
        FUZZ_CHECK(relay::encode(*second, relay::Version::V2) == bytes, "version 2 took part of " + escaped(bytes));
        FUZZ_CHECK(second->find('\0') == std::string::npos, "version 2 took a zero byte: " + escaped(*second));
        FUZZ_CHECK(gbk::fromUtf16(gbk::toUtf16(*second)) == *second,
                   "version 2 took garbled text: " + escaped(*second));
    }

    // Round trips. Version 1 carries any text without a zero byte.
    const std::string text1(upToZero);
    FUZZ_CHECK(relay::decode(relay::encode(text1, relay::Version::V1), relay::Version::V1) == text1,
               "version 1 round trip of " + escaped(text1));
    // Version 2 carries the program's text as the editor holds it: the input
    // read as GBK, without control characters other than tabs and line ends
    // (an editor's text holds none), written back as GBK.
    std::u16string units = gbk::toUtf16(upToZero);
    std::erase_if(units, [](char16_t c) { return c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n'; });
    const std::string text2 = gbk::fromUtf16(units);
    const std::string file2 = relay::encode(text2, relay::Version::V2);
    FUZZ_CHECK(file2.size() == text2.size(), "version 2 changes the length of " + escaped(text2));
    FUZZ_CHECK(relay::decode(file2, relay::Version::V2) == text2, "version 2 round trip of " + escaped(text2));
    return 0;
}
