#pragma once
// What the writer is told about a file a failed write went over in place:
// whether it still holds its old content, or may be damaged, and then where
// the old content is kept.
#include "core/documents/atomic_file.h"

#include <QString>

namespace penvox {

// For a write that failed after its first byte: "写入中途出错，原来的内容已经写回，
// 文件内容没有改变。", or that the file may be damaged and the version
// `keptVersion` holds the old content. Empty for any other write.
QString failedHalfWayText(const files::WriteReport& report, const QString& keptVersion);

}  // namespace penvox
