#pragma once
// The folders the program works in, fixed at start: the run directory (the
// settings file, tips, header image and backups) and the working directory
// (the points total).
#include <QString>

namespace penvox {

struct RunPlaces {
    QString runDir;
    QString workDir;
    // The writer's documents folder (~/文档 or ~/Documents, as the desktop
    // names it), where file dialogs start before any document was opened or
    // saved; the home folder when there is none.
    QString documentsDir;

    QString settingsFile() const;  // runDir/setting.ini (the points total too)
    // The setting.ini of the folder the program was started from, where
    // earlier versions kept the points total.
    QString earlierPointsFile() const;

    // The places of the running program: the per-user data folder (created),
    // or the executable's folder when it runs portable (a setting.ini beside
    // it); the current directory.
    static RunPlaces forThisProcess();
    // The file that stands in for the registry value.
    static QString registryFile();
    // The relay file every copy on the machine shares.
    static QString relayFile();
};

}  // namespace penvox
