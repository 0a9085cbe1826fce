#pragma once
// penvox-cli's commands, one table: each with its syntax, its lines in the
// usage and the function that runs it. A new command goes into the table
// (commands.cpp) and its own file.
#include "cli/command_line.h"

#include <cstdio>
#include <span>

namespace penvox::cli {

// Each returns the exit code: 0, kFailure or kUsageError (cli/output.h).
int runDecrypt(const Arguments& args);  // cipher_commands.cpp
int runEncrypt(const Arguments& args);  // cipher_commands.cpp
int runCount(const Arguments& args);    // count_command.cpp
int runRelay(const Arguments& args);    // relay_command.cpp
int runConvert(const Arguments& args);  // convert_command.cpp
int runCalc(const Arguments& args);     // calc_command.cpp
int runTypeset(const Arguments& args);  // typeset_command.cpp

std::span<const Command> commands();

// The usage: every command's synopsis and summary, and what holds for all.
void printUsage(std::FILE* to);

}  // namespace penvox::cli
