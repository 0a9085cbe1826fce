#include "app/shell/command_line.h"

#include "app/writing/document_opening.h"
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDir>

namespace penvox {

CommandLine parseCommandLine(const QStringList& arguments, const QString& currentDir) {
    CommandLine result;
    bool options = true;
    const QDir here(currentDir);
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--version")) {
            result.version = true;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (result.unknownOption.isEmpty()) result.unknownOption = argument;
        } else if (!argument.isEmpty()) {
            result.files.push_back(QDir::cleanPath(here.absoluteFilePath(argument)));
        }
    }
    return result;
}

void openFromCommandLine(const QStringList& files, DocumentOpening& opening, Desktop& desktop) {
    if (files.isEmpty()) return;
    for (qsizetype i = 1; i < files.size(); ++i)
        desktop.startProgram(QCoreApplication::applicationFilePath(), {QStringLiteral("--"), files[i]});
    opening.dropFile(files.front());
}

}  // namespace penvox
