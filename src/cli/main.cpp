// penvox-cli: the documents of Penvox without the desktop.
//
//   penvox-cli decrypt FILE.pxt [--password P]
//   penvox-cli encrypt FILE [--password P] -o OUT.pxt
//   penvox-cli count FILE... [--password P]
//   penvox-cli relay send [--v1|--v2] [--timeout S] [FILE [--password P]]
//   penvox-cli relay receive [--v1|--v2]
//   penvox-cli convert --to traditional|simplified FILE [--password P]
//   penvox-cli calc [--] EXPR
//   penvox-cli --help
//
// Every failure is one line on standard error naming the file and the reason;
// the exit code is 1 for a failure and 2 for a command line that cannot be
// understood. The command line is taken apart in command_line.cpp; each
// command has its own file and its line in the table of commands.cpp. This
// file only hands the one over to the other.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/output.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace penvox::cli;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const Invocation invocation = parseCommandLine(args, commands());
    switch (invocation.action) {
    case Invocation::Action::Usage: printUsage(stderr); return kUsageError;
    case Invocation::Action::Help: printUsage(stdout); return std::fflush(stdout) == 0 ? 0 : kFailure;
    case Invocation::Action::Error: return usageError(invocation.error);
    case Invocation::Action::Run: return invocation.command->run(invocation.arguments);
    }
    return kUsageError;
}
