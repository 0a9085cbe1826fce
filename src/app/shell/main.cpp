// Penvox: a writing assistant for Chinese-language writers.
#include "app/base/run_places.h"
#include "app/shell/application.h"
#include "app/shell/command_line.h"
#include "app/shell/features.h"
#include "app/shell/main_window.h"
#include "core/version.h"
#include "platform/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before anything needs a display, so
    // `penvox --version` answers anywhere.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    const penvox::CommandLine commandLine = penvox::parseCommandLine(arguments, QDir::currentPath());
    if (!commandLine.unknownOption.isEmpty()) {
        std::fprintf(stderr, "penvox: unknown option %s\nUsage: penvox [FILE...]\n       penvox --version\n",
                     commandLine.unknownOption.toLocal8Bit().constData());
        return 2;
    }
    if (commandLine.version) {
        std::printf("Penvox %.*s\n", static_cast<int>(penvox::version::kText.size()), penvox::version::kText.data());
        return 0;
    }

    penvox::QtPlatform::chooseMediaBackend();
    QApplication app(argc, argv);
    penvox::configureApplication(app);

    penvox::QtPlatform platform(penvox::RunPlaces::registryFile());
    penvox::MainWindow window(platform, penvox::RunPlaces::forThisProcess());
    if (!window.start()) return 0;
    window.show();
    // Files handed over by the file manager open once the window is up.
    QTimer::singleShot(0, &window,
                       [&] { penvox::openFromCommandLine(commandLine.files, window.features().opening, platform); });
    return QApplication::exec();
}
