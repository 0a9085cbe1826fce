// The application tests run the real windows on Qt's offscreen platform.
#include "platform/qt_platform.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // The manual and other cached files go to a folder of the tests' own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // The relay file too, unless a test hands its own folder to a peer process.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("PENVOX_TEST_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    else
        qputenv("XDG_RUNTIME_DIR", qgetenv("PENVOX_TEST_RUNTIME_DIR"));
    penvox::QtPlatform::chooseMediaBackend();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
