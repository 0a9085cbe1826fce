#pragma once
// What the fuzz targets share: a check that stops the process when an
// invariant breaks (the fuzzer saves the input, the replay fails), and a few
// views of the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace penvox::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Bytes shown as C escapes (printable ASCII as is), shortened past `limit`.
inline std::string escaped(std::string_view bytes, std::size_t limit = 200) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    out += bytes.size() > limit ? "\"..." : "\"";
    return out;
}

inline std::string escaped(std::u16string_view units, std::size_t limit = 100) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "u\"";
    for (std::size_t i = 0; i < units.size() && i < limit; ++i) {
        const char16_t c = units[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 15]);
        }
    }
    out += units.size() > limit ? "\"..." : "\"";
    return out;
}

}  // namespace penvox::fuzz

// Stops the process, with what was expected, when `condition` is false.
#define FUZZ_CHECK(condition, detail)                                                   \
    do {                                                                                \
        if (!(condition)) ::penvox::fuzz::fail(__FILE__, __LINE__, #condition, detail); \
    } while (false)
