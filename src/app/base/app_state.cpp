#include "app/base/app_state.h"

#include "app/base/recent_list.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/date_stamp.h"
#include "platform/qt_text.h"

namespace penvox {

std::string AppState::documentKeyText() const { return toGbk(fixedKeyText + document.password); }

QString AppState::todayStamp() const {
    const LocalDateTime now = clock.now();
    return QString::fromStdString(dateStamp(now.year, now.month, now.day));
}

headers::Moment AppState::now() const {
    const LocalDateTime now = clock.now();
    return {now.year, now.month, now.day, now.hour, now.minute, now.second, now.weekday};
}

QString AppState::dialogFolder() const {
    const QStringList recent = recentDocuments(settings);
    if (!recent.isEmpty()) {
        const QString folder = QFileInfo(recent.first()).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    return places.documentsDir.isEmpty() ? QDir::homePath() : places.documentsDir;
}

}  // namespace penvox
