#pragma once
// What every result of the Word readers must look like, whatever the file.
#include "../core/documents/chinese_reason.h"
#include "core/documents/word_text.h"
#include "core/text/gbk_codec.h"
#include "fuzz_check.h"

#include <string>

namespace penvox::fuzz {

inline void checkWordResult(const word::ReadResult& result) {
    if (!result.ok) {
        // A damaged file gives a short Chinese reason the window can show.
        FUZZ_CHECK(!result.error.empty(), "a failed read gives no reason");
        FUZZ_CHECK(result.error.size() <= 400, escaped(result.error));
        FUZZ_CHECK(testing::notChinese(result.error).empty(),
                   "reason is not Chinese (" + testing::notChinese(result.error) + "): " + escaped(result.error));
        // The readers are handed the file's bytes: a file that is not there
        // never gets this far, so the reason is never that it is missing.
        FUZZ_CHECK(result.error.find("文件不存在") == std::string::npos,
                   "the bytes of a file read as a missing file: " + escaped(result.error));
        return;
    }
    const std::string& text = result.text;
    // One empty paragraph reads as empty text.
    FUZZ_CHECK(text != "\r\n", "a lone empty paragraph reads as a line end");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Lines end in CR LF, and nothing else is a line end.
        if (c == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n', "CR without LF at " + std::to_string(i));
        if (c == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r', "LF without CR at " + std::to_string(i));
        // Plain text: no control characters but tabs and line ends (every
        // byte below 0x20 is a control character in GBK, whose second and
        // fourth bytes are never that low).
        if (c < 0x20)
            FUZZ_CHECK(c == '\t' || c == '\r' || c == '\n',
                       "control byte at " + std::to_string(i) + ": " + escaped(text));
    }
    // The text is the program's own bytes: the codec reads it and writes it
    // back unchanged.
    FUZZ_CHECK(gbk::fromUtf16(gbk::toUtf16(text)) == text, "text is not well-formed program text: " + escaped(text));
}

}  // namespace penvox::fuzz
