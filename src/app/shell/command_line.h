#pragma once
// What the program takes from its command line: the files a file manager
// hands it ("Open with Penvox"), or `--version`. Nothing else.
#include <QString>
#include <QStringList>

namespace penvox {

class DocumentOpening;
class Desktop;

struct CommandLine {
    bool version = false;
    QStringList files;      // absolute paths, in their order
    QString unknownOption;  // the first argument that is none of the above
};

// `arguments` without the program's own name; relative paths are taken from
// `currentDir`. "--" ends the options, so a file may start with "-".
CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir);

// Opens the first file as a drop on the idle window would; every further one
// in a program of its own, the way "打开新窗口" starts one.
void openFromCommandLine(const QStringList& files, DocumentOpening& opening, Desktop& desktop);

}  // namespace penvox
