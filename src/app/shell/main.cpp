// Penvox: a writing assistant for Chinese-language writers.
#include "app/settings/run_places.h"
#include "app/shell/application.h"
#include "app/shell/main_window.h"
#include "platform/qt_platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    penvox::QtPlatform::chooseMediaBackend();
    QApplication app(argc, argv);
    penvox::configureApplication(app);

    penvox::QtPlatform platform(penvox::RunPlaces::registryFile());
    penvox::MainWindow window(platform, penvox::RunPlaces::forThisProcess());
    if (!window.start()) return 0;
    window.show();
    return QApplication::exec();
}
