/*
 * Wraps any byte string as text that a profile line can hold, and unwraps it again, taking the
 * older raw form unchanged.
 */
#include "core/settings/binary_carrier.h"

namespace penvox::carrier {

namespace {

constexpr std::string_view kPrefix = "hex:";

// -1 marks a character that is not a hex digit.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Each byte is written high nibble first, in lower case: bytes 0x41 and 0x0A give "hex:410a".
std::string encode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(kPrefix.size() + 2 * bytes.size());
    out.append(kPrefix);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(kDigits[u >> 4]);
        out.push_back(kDigits[u & 0x0F]);
    }
    return out;
}

std::string decode(std::string_view stored) {
    // A missing prefix, an odd number of digits or any non-hex character returns the stored text
    // unchanged; decoding accepts upper- or lower-case digits.
    if (stored.substr(0, kPrefix.size()) != kPrefix) return std::string(stored);
    const std::string_view digits = stored.substr(kPrefix.size());
    if (digits.size() % 2 != 0) return std::string(stored);
    std::string out;
    out.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigitValue(digits[i]);
        const int low = hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::string(stored);
        out.push_back(static_cast<char>((high << 4) | low));
    }
    return out;
}

}  // namespace penvox::carrier
