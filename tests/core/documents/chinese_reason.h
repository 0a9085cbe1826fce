#pragma once
// What a reason shown to the writer must look like: Chinese. Well-formed
// UTF-8 holding Chinese characters, and no ASCII letters but in the names of
// formats a writer knows (Word, docx, doc, RTF) and the unit MB.
#include <string>
#include <string_view>

namespace penvox::testing {

// Empty when `reason` is a Chinese reason, else what is wrong with it.
inline std::string notChinese(std::string_view reason) {
    bool chinese = false;
    for (std::size_t i = 0; i < reason.size();) {
        const auto lead = static_cast<unsigned char>(reason[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > reason.size()) return "not UTF-8";
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(reason[i + k]);
            if ((next & 0xC0) != 0x80) return "not UTF-8";
            c = c << 6 | (next & 0x3F);
        }
        if (c >= 0x4E00 && c <= 0x9FFF) chinese = true;
        i += length;
    }
    if (!chinese) return "no Chinese in it";
    std::string rest(reason);
    for (const std::string_view word : {"Word", "docx", "doc", "RTF", "MB"})
        for (std::size_t at = rest.find(word); at != std::string::npos; at = rest.find(word, at))
            rest.replace(at, word.size(), " ");
    for (const char c : rest)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return "English in it";
    return {};
}

}  // namespace penvox::testing
