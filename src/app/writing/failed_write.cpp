#include "app/writing/failed_write.h"

#include <QDir>

namespace penvox {

QString failedHalfWayText(const files::WriteReport& report, const QString& keptVersion) {
    if (!report.failedHalfWay) return {};
    if (report.holds == files::Written::Unchanged)
        return QStringLiteral("写入中途出错，原来的内容已经写回，文件内容没有改变。");
    return QStringLiteral("写入中途出错，原来的内容没能写回，文件可能已经损坏。原来的内容保存在：%1")
        .arg(QDir::toNativeSeparators(keptVersion));
}

}  // namespace penvox
