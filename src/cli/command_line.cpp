#include "cli/command_line.h"

#include <cctype>
#include <initializer_list>

namespace penvox::cli {

namespace {

std::string inQuotes(std::string_view text) {
    std::string q(1, '"');
    q += text;
    q += '"';
    return q;
}

// "<command>: <what>" (appending, rather than "literal" + string, which GCC 12
// misreports under -Wrestrict at -O2).
std::string commandError(const Syntax& syntax, std::initializer_list<std::string_view> parts) {
    std::string message(syntax.name);
    message += ": ";
    for (const std::string_view part : parts) message += part;
    return message;
}

}  // namespace

std::optional<std::string> parse(const Syntax& syntax, std::span<const std::string_view> args, Arguments& out) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // "-5+3" and "-(2)" are expressions, not options: an option's name
        // always starts with a letter.
        const bool looksLikeOption = arg.size() >= 2 && arg.front() == '-' &&
                                     (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])));
        if (optionsEnded || !looksLikeOption) {
            out.positional.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return std::nullopt;
        }
        const OptionName* known = nullptr;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            std::string_view name = arg.substr(2);
            const std::size_t eq = name.find('=');
            if (eq != std::string_view::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
            for (const OptionName& s : syntax.options)
                if (s.longName == name) known = &s;
        } else {
            for (const OptionName& s : syntax.options)
                if (!s.shortName.empty() && s.shortName == arg.substr(1)) known = &s;
        }
        if (!known) return commandError(syntax, {"unknown option ", inQuotes(arg)});
        std::string value;
        if (known->flag) {
            if (inlineValue) return commandError(syntax, {"option --", known->longName, " takes no value"});
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return commandError(syntax, {"option ", inQuotes(arg), " needs a value"});
        }
        std::string key(known->longName);
        if (out.options.count(key)) return commandError(syntax, {"option --", key, " is given twice"});
        out.options.emplace(std::move(key), std::move(value));
    }
    if (out.positional.size() < syntax.positionalCount) return commandError(syntax, {"missing ", syntax.missing});
    if (out.positional.size() > syntax.positionalCount && !syntax.morePositional)
        return commandError(syntax, {"too many arguments"});
    return std::nullopt;
}

Invocation parseCommandLine(std::span<const std::string_view> args, std::span<const Command> commands) {
    Invocation invocation;
    if (args.empty()) return invocation;
    const std::string_view name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        invocation.action = Invocation::Action::Help;
        return invocation;
    }
    for (const Command& command : commands) {
        if (command.syntax.name != name) continue;
        invocation.command = &command;
        if (const auto error = parse(command.syntax, args.subspan(1), invocation.arguments)) {
            invocation.action = Invocation::Action::Error;
            invocation.error = *error;
        } else {
            invocation.action = invocation.arguments.help ? Invocation::Action::Help : Invocation::Action::Run;
        }
        return invocation;
    }
    invocation.action = Invocation::Action::Error;
    invocation.error = "unknown command ";
    invocation.error += inQuotes(name);
    return invocation;
}

}  // namespace penvox::cli
