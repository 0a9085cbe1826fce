#include "app/base/recent_list.h"

#include "core/writing/recent_documents.h"

#include <string>
#include <vector>

namespace penvox {

namespace {

std::vector<std::string> stored(const SettingsFile& settings) {
    std::vector<std::string> list;
    for (const SettingKey& key : keys::kRecentDocuments) list.push_back(settings.text(key).toStdString());
    return list;
}

void store(const SettingsFile& settings, const std::vector<std::string>& list) {
    for (std::size_t i = 0; i < std::size(keys::kRecentDocuments); ++i) {
        const QString path = i < list.size() ? QString::fromStdString(list[i]) : QString();
        if (settings.text(keys::kRecentDocuments[i]) != path) settings.write(keys::kRecentDocuments[i], path);
    }
}

}  // namespace

QStringList recentDocuments(const SettingsFile& settings) {
    QStringList result;
    for (const std::string& path : recent::forgotten(stored(settings), std::string()))
        result << QString::fromStdString(path);
    return result;
}

void rememberDocument(const SettingsFile& settings, const QString& path) {
    store(settings, recent::remembered(stored(settings), path.toStdString()));
}

void forgetDocument(const SettingsFile& settings, const QString& path) {
    store(settings, recent::forgotten(stored(settings), path.toStdString()));
}

}  // namespace penvox
