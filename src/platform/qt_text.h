#pragma once
// Qt's strings and paths as the core sees them: QString <-> the program's GBK
// bytes, and a path in the file system's own encoding.
#include "core/text/gbk_codec.h"

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace penvox {

inline std::u16string_view utf16Of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
inline std::string toGbk(const QString& text) { return gbk::fromUtf16(utf16Of(text)); }
inline QString fromGbk(std::string_view bytes) {
    const std::u16string unicode = gbk::toUtf16(bytes);
    return QString::fromUtf16(unicode.data(), static_cast<qsizetype>(unicode.size()));
}
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// The bytes the system calls take for a path.
inline std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace penvox
