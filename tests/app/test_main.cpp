// The application tests run the real windows on Qt's offscreen platform.
#include "platform/qt_platform.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

// LeakSanitizer is off for the application tests: Qt's platform plugins,
// font database, media back end and thread pools keep allocations alive
// until the process ends on purpose, and those reports would drown any leak
// of our own (the core tests keep leak checking on). Read by the sanitizer
// runtime before main, in a build with AddressSanitizer.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    // The platform plugin's own chatter stays out of the test output.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // A screen as large as a desktop's (the offscreen platform's own is 800 x
    // 800, smaller than the main window), so that the designed sizes hold.
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    if (platformName.isEmpty() || platformName == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PENVOX_TEST_SCREENS);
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
