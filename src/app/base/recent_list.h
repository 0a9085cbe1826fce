#pragma once
// 最近打开 as the settings file keeps it: read, a document remembered in
// front, a document forgotten (the rules are core/writing/recent_documents.h).
#include "app/base/settings_file.h"

#include <QString>
#include <QStringList>

namespace penvox {

QStringList recentDocuments(const SettingsFile& settings);
void rememberDocument(const SettingsFile& settings, const QString& path);
void forgetDocument(const SettingsFile& settings, const QString& path);

}  // namespace penvox
