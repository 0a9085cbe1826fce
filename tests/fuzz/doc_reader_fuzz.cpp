// The .doc reader on any bytes: the compound file, the file information block
// and the piece table are all untrusted. It never crashes, and what it hands
// back is either a short reason or plain program text with CR LF line ends.
#include "core/documents/word_doc.h"
#include "fuzz_check.h"
#include "word_result_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const penvox::word::ReadResult result = penvox::word::readDocBytes(file);
    penvox::fuzz::checkWordResult(result);

    // Every character of the text takes at least one byte of the file, and
    // none is written in more than four (a line end in two), so a forged
    // length or piece table cannot make the text outgrow its file. A zip is
    // handed on to the .docx reader, whose archive may be compressed.
    const bool zip = file.starts_with(std::string_view("PK", 2));
    if (result.ok && !zip)
        FUZZ_CHECK(result.text.size() <= 4 * file.size(), "text of " + std::to_string(result.text.size()) +
                                                              " bytes from a file of " + std::to_string(file.size()));
    return 0;
}
