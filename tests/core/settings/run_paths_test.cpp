/*
 * Tests the path helpers as pure functions of their arguments, so no real folder or environment
 * variable is read. The cases expect runDirectory to return the program folder itself only when
 * that folder is writable, holds its settings and does not lie under /usr. Every other case ends
 * in XDG_DATA_HOME/penvox, or in home/.local/share/penvox when that value is empty or relative.
 */
#include "core/settings/run_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunPaths, RunDirectoryIsTheDataFolderUnlessTheProgramRunsPortable) {
    // Each row gives the executable's folder, whether it can be written, whether settings sit
    // beside it, the data-home and home values, and the folder expected back.
    struct Case {
        const char* what;
        std::string exeDir;
        bool writable;
        bool settingsBeside;
        std::string xdgDataHome;
        std::string home;
        std::string expected;
    };
    const Case cases[] = {
        {"a build folder without settings", "/src/penvox/build", true, false, "/data", "/home/li", "/data/penvox"},
        {"a portable copy: settings beside the program", "/media/stick/penvox", true, true, "/data", "/home/li",
         "/media/stick/penvox"},
        {"an older installation that kept its settings beside it", "/opt/penvox", true, true, "", "/home/li",
         "/opt/penvox"},
        {"settings beside a folder it cannot write", "/opt/penvox", false, true, "/data", "/home/li", "/data/penvox"},
        {"XDG_DATA_HOME", "/usr/bin", false, false, "/data", "/home/li", "/data/penvox"},
        {"an installed copy run as root", "/usr/bin", true, true, "", "/root", "/root/.local/share/penvox"},
        {"installed under /usr/local, run as root", "/usr/local/bin", true, true, "/data", "/root", "/data/penvox"},
        {"a folder that only starts like /usr", "/usrdata/penvox", true, true, "/data", "/home/li", "/usrdata/penvox"},
        {"XDG_DATA_HOME with a trailing slash", "/usr/bin", false, false, "/data/", "/home/li", "/data/penvox"},
        {"XDG_DATA_HOME empty", "/usr/bin", false, false, "", "/home/li", "/home/li/.local/share/penvox"},
        {"XDG_DATA_HOME relative is ignored", "/usr/bin", false, false, "data", "/home/li",
         "/home/li/.local/share/penvox"},
        {"home with a trailing slash", "/usr/bin", false, false, "", "/home/li/", "/home/li/.local/share/penvox"},
        {"home is the root", "/usr/bin", false, false, "", "/", "/.local/share/penvox"},
    };
    // SCOPED_TRACE tags any failure with the row's label, since a single loop checks every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(penvox::paths::runDirectory(c.exeDir, c.writable, c.settingsBeside, c.xdgDataHome, c.home),
                  c.expected);
    }
}

TEST(RunPaths, RegistryFileLivesUnderTheConfigFolder) {
    EXPECT_EQ(penvox::paths::registryFile("/cfg", "/home/li"), "/cfg/penvox/registry.ini");
    EXPECT_EQ(penvox::paths::registryFile("/cfg/", "/home/li"), "/cfg/penvox/registry.ini");
    // An empty or relative config folder falls back to home/.config, and a trailing slash on
    // either argument never yields a doubled separator.
    EXPECT_EQ(penvox::paths::registryFile("", "/home/li"), "/home/li/.config/penvox/registry.ini");
    EXPECT_EQ(penvox::paths::registryFile("cfg", "/home/li/"), "/home/li/.config/penvox/registry.ini");
}

TEST(RunPaths, SettingsFileNeverDoublesASlash) {
    EXPECT_EQ(penvox::paths::settingsFile("/opt/penvox"), "/opt/penvox/setting.ini");
    EXPECT_EQ(penvox::paths::settingsFile("/opt/penvox/"), "/opt/penvox/setting.ini");
    // The root folder keeps its single slash instead of giving //setting.ini.
    EXPECT_EQ(penvox::paths::settingsFile("/"), "/setting.ini");
}

}  // namespace
