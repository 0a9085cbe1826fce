#include "app/base/run_places.h"

#include "core/settings/run_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace penvox {

namespace {
std::string env(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.toStdString();
}
QString fromLocal(const std::string& path) { return QString::fromStdString(path); }
}  // namespace

QString RunPlaces::settingsFile() const { return fromLocal(paths::settingsFile(runDir.toStdString())); }
QString RunPlaces::earlierPointsFile() const { return fromLocal(paths::settingsFile(workDir.toStdString())); }

RunPlaces RunPlaces::forThisProcess() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const bool writable = ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0;
    const bool portable = QFileInfo::exists(fromLocal(paths::settingsFile(exeDir.toStdString())));
    RunPlaces places;
    places.runDir = fromLocal(paths::runDirectory(exeDir.toStdString(), writable, portable, env("XDG_DATA_HOME"),
                                                  QDir::homePath().toStdString()));
    QDir().mkpath(places.runDir);
    places.workDir = QDir::currentPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    places.documentsDir = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return places;
}

QString RunPlaces::registryFile() {
    return fromLocal(paths::registryFile(env("XDG_CONFIG_HOME"), QDir::homePath().toStdString()));
}

QString RunPlaces::relayFile() {
    return fromLocal(paths::relayFile(env("XDG_RUNTIME_DIR"), QDir::homePath().toStdString()));
}

}  // namespace penvox
