#pragma once
// penvox-cli's command line taken apart: which command, its options and its
// positional arguments, or why the line cannot be understood. No command
// runs here, and nothing is printed.
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace penvox::cli {

// The command line of one command, once its options are taken apart.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by long name, without the dashes; a flag's value is empty
    bool help = false;

    std::optional<std::string> option(const std::string& name) const {
        const auto it = options.find(name);
        if (it == options.end()) return std::nullopt;
        return it->second;
    }
};

struct OptionName {
    std::string_view longName;   // "password" for --password
    std::string_view shortName;  // "o" for -o, or empty
    bool flag = false;           // takes no value ("--v2")
};

// What one command's command line may hold.
struct Syntax {
    std::string_view name;
    std::vector<OptionName> options;  // options take a value unless they are flags
    std::size_t positionalCount = 1;
    bool morePositional = false;                  // positionalCount or more positional arguments
    std::string_view missing = "the input file";  // what a command line without its first argument lacks
};

// A command: its syntax, its line in the usage and what runs it.
struct Command {
    Syntax syntax;
    std::string_view synopsis;
    std::string_view summary;
    int (*run)(const Arguments&) = nullptr;
};

// Splits `--name VALUE`, `--name=VALUE`, `-x VALUE` and positional arguments
// of one command (its name already taken off); "--" ends the options;
// "--help" or "-h" anywhere outside an option's value asks for the usage. An
// argument is an option only when a letter or a second dash follows its
// dash, so "-5+3" and "-(2)" are expressions. Returns the error text
// ("count: unknown option \"--x\""), or nothing when all is well.
std::optional<std::string> parse(const Syntax& syntax, std::span<const std::string_view> args, Arguments& out);

// What the whole command line asks for.
struct Invocation {
    enum class Action {
        Usage,  // nothing given: the usage on standard error, a usage error
        Help,   // "--help", "-h" or "help", alone or after a command: the usage
        Run,    // run `command` with `arguments`
        Error,  // a usage error: `error` says why
    };
    Action action = Action::Usage;
    const Command* command = nullptr;
    Arguments arguments;
    std::string error;
};

// The arguments after the program's name, against the commands there are.
Invocation parseCommandLine(std::span<const std::string_view> args, std::span<const Command> commands);

}  // namespace penvox::cli
