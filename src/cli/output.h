#pragma once
// What penvox-cli says: every failure is one line on standard error naming
// the file and the reason, and the exit code says what kind of failure.
#include <initializer_list>
#include <string>
#include <string_view>

namespace penvox::cli {

inline constexpr int kFailure = 1;     // a file could not be read or written, a command failed
inline constexpr int kUsageError = 2;  // the command line cannot be understood

// "penvox-cli: <message>" on standard error.
void complain(std::string_view message);

// A usage error: one line, with a pointer to the help; returns kUsageError.
int usageError(std::string_view message);

// Builds a message from its pieces (no "literal" + std::string, which draws a
// false -Wrestrict from GCC 12 at -O2).
std::string join(std::initializer_list<std::string_view> parts);

std::string inQuotes(std::string_view path);

// Writes to standard output; false (with the reason told) when it fails.
// `what` names the output in that message ("the text").
bool writeOut(std::string_view text, std::string_view what = {});

}  // namespace penvox::cli
