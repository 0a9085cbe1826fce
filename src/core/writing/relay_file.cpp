#include "core/writing/relay_file.h"

#include "core/cipher/text_cipher.h"
#include "core/text/gbk_codec.h"

namespace penvox::relay {

namespace {
// Every copy of the program sends and receives under this one key text.
const std::string& keyText() {
    static const std::string key = cipher::keyTextOf("#");
    return key;
}
}  // namespace

std::string encode(std::string_view gbkText, Version version) {
    if (version == Version::V1) return std::string(gbkText);
    return cipher::encrypt(gbkText, keyText());
}

std::optional<std::string> decode(std::string_view bytes, Version version) {
    if (version == Version::V1) return std::string(bytes.substr(0, bytes.find('\0')));
    const std::string plain = cipher::decryptBytes(bytes, keyText());
    // Valid GBK text gives itself back through the codec, and holds no zero
    // byte and no control character but breaks and tabs.
    if (gbk::fromUtf16(gbk::toUtf16(plain)) != plain) return std::nullopt;
    for (const char c : plain) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\r' && c != '\n' && c != '\t') return std::nullopt;
    }
    return plain;
}

}  // namespace penvox::relay
