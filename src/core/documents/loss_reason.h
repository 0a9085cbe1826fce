#pragma once
// What keeps an opened text file from being written back byte for byte, in
// the words the writer is told (the other reasons are in core/errors/reasons.h).
#include "core/documents/document_files.h"

#include <string>

namespace penvox::reasons {

// Why an opened text file could not be written back byte for byte (its
// `loss`), empty when it could: "文件中含有零字节，…", "文件中有按 GBK 编码读不出的
// 字节，…", "文件中混用了不同的换行符". The window says it when such a file is opened;
// penvox-cli when it refuses to carry one.
std::string notUnchanged(const documents::OpenedText& opened);

}  // namespace penvox::reasons
