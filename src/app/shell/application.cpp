#include "app/shell/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace penvox {

QTranslator* installQtTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList languages;
    for (const QString& language : QLocale::system().uiLanguages())
        if (language.startsWith(QLatin1String("zh"))) languages << language;
    languages << QStringLiteral("zh_CN");
    auto* translator = new QTranslator(&app);
    for (const QString& language : languages) {
        if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QApplication::installTranslator(translator);
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

void configureApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("penvox"));
    // The menu entry the desktop matches this window with (Wayland, task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("penvox"));
    // An empty display name: the window system would otherwise append it to
    // every title ("记事本 — Penvox"), and the titles are the program's own.
    QApplication::setApplicationDisplayName(QString());
    // The statistics window stays open beside the main window; the program
    // ends when the main window's shut-down says so.
    QApplication::setQuitOnLastWindowClosed(false);
    installQtTranslations(app);
}

}  // namespace penvox
