#pragma once
// Where the program keeps its files, as pure rules over the facts the caller
// gathers from the system (so they can be tested without touching it).
#include <string>

namespace penvox::paths {

// Where the program keeps its own files (settings, tips, backups and their
// history): $XDG_DATA_HOME/penvox, or ~/.local/share/penvox when
// XDG_DATA_HOME is unset, empty or relative. A portable copy keeps them beside
// the executable instead: one whose folder already holds a setting.ini (the
// program carried together with its settings, or an older installation that
// kept them there, which goes on using them), is writable and is not one of
// the system's program folders (/usr/..., an installed copy run as root).
// Nothing else ever makes the program write beside its executable, so
// deleting a build folder deletes no writer's files.
std::string runDirectory(const std::string& executableDir, bool executableDirWritable, bool settingsBesideExecutable,
                         const std::string& xdgDataHome, const std::string& home);

// The file that stands in for the registry: $XDG_CONFIG_HOME/penvox/registry.ini,
// or ~/.config/penvox/registry.ini.
std::string registryFile(const std::string& xdgConfigHome, const std::string& home);

// The relay file every copy of the program on the machine agrees on:
// $XDG_RUNTIME_DIR/penvox/p穿越.txt, or ~/.cache/penvox/p穿越.txt when
// XDG_RUNTIME_DIR is unset or empty.
std::string relayFile(const std::string& xdgRuntimeDir, const std::string& home);

// The settings file of a folder: folder + "/setting.ini" (no doubled slash).
std::string settingsFile(const std::string& folder);

}  // namespace penvox::paths
