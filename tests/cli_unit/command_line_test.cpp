#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

namespace cli = penvox::cli;
using Action = cli::Invocation::Action;

int runNothing(const cli::Arguments&) { return 0; }

// Two commands shaped like penvox-cli's own: one file with options and a
// flag, and an expression that may start with a minus sign.
const std::vector<cli::Command>& commands() {
    static const std::vector<cli::Command> list = {
        {{"encrypt", {{"password", "p", false}, {"output", "o", false}, {"v2", "", true}}, 1, false, "the input file"},
         "encrypt FILE",
         "",
         &runNothing},
        {{"calc", {}, 1, true, "an expression"}, "calc EXPR...", "", &runNothing},
    };
    return list;
}

cli::Invocation parsed(std::vector<std::string_view> args) { return cli::parseCommandLine(args, commands()); }

TEST(CommandLine, OptionsInEveryFormAndPositionalArguments) {
    const struct {
        std::vector<std::string_view> args;
        std::string_view password, output, file;
        bool v2;
    } cases[] = {
        {{"encrypt", "a.txt"}, "", "", "a.txt", false},
        {{"encrypt", "--password", "密码", "a.txt"}, "密码", "", "a.txt", false},
        {{"encrypt", "--password=x=y", "-o", "b.pxt", "a.txt"}, "x=y", "b.pxt", "a.txt", false},
        {{"encrypt", "a.txt", "-p", "", "--v2"}, "", "", "a.txt", true},
        {{"encrypt", "--", "--v2"}, "", "", "--v2", false},  // after "--" nothing is an option
        {{"encrypt", "-"}, "", "", "-", false},              // "-" is standard input, not an option
    };
    for (const auto& c : cases) {
        const cli::Invocation i = parsed(c.args);
        ASSERT_EQ(i.action, Action::Run) << i.error;
        ASSERT_EQ(i.command, &commands()[0]);
        EXPECT_EQ(i.arguments.positional, std::vector<std::string>{std::string(c.file)});
        EXPECT_EQ(i.arguments.option("password").value_or(""), c.password);
        EXPECT_EQ(i.arguments.option("output").value_or(""), c.output);
        EXPECT_EQ(i.arguments.option("v2").has_value(), c.v2);
    }
}

TEST(CommandLine, ExpressionsStartingWithAMinusAreNotOptions) {
    const cli::Invocation i = parsed({"calc", "-5+3", "-(2)", "*4"});
    ASSERT_EQ(i.action, Action::Run) << i.error;
    EXPECT_EQ(i.arguments.positional, (std::vector<std::string>{"-5+3", "-(2)", "*4"}));
}

TEST(CommandLine, WhatCannotBeUnderstoodIsSaidAndNothingRuns) {
    const struct {
        std::vector<std::string_view> args;
        std::string_view error;
    } cases[] = {
        {{"encrypt", "--bogus", "a.txt"}, "encrypt: unknown option \"--bogus\""},
        {{"encrypt", "a.txt", "--password"}, "encrypt: option \"--password\" needs a value"},
        {{"encrypt", "--v2=1", "a.txt"}, "encrypt: option --v2 takes no value"},
        {{"encrypt", "-p", "a", "--password", "b", "a.txt"}, "encrypt: option --password is given twice"},
        {{"encrypt"}, "encrypt: missing the input file"},
        {{"calc"}, "calc: missing an expression"},
        {{"encrypt", "a.txt", "b.txt"}, "encrypt: too many arguments"},
        {{"decrypt", "a.pxt"}, "unknown command \"decrypt\""},
    };
    for (const auto& c : cases) {
        const cli::Invocation i = parsed(c.args);
        EXPECT_EQ(i.action, Action::Error) << c.error;
        EXPECT_EQ(i.error, c.error);
    }
}

TEST(CommandLine, HelpAndUsage) {
    EXPECT_EQ(parsed({}).action, Action::Usage);
    for (std::string_view help : {"--help", "-h", "help"}) EXPECT_EQ(parsed({help}).action, Action::Help);
    // Help after a command wins over what else is wrong, but not inside an option's value.
    EXPECT_EQ(parsed({"encrypt", "--help"}).action, Action::Help);
    EXPECT_EQ(parsed({"encrypt", "--bogus-later", "-h"}).action, Action::Error);
    const cli::Invocation value = parsed({"encrypt", "-p", "--help", "a.txt"});
    ASSERT_EQ(value.action, Action::Run) << value.error;
    EXPECT_EQ(value.arguments.option("password"), "--help");
}

}  // namespace
