#pragma once
// What penvox-cli says: every failure is one line on standard error naming
// the file and the reason, and the exit code says what kind of failure.
#include "cli/command_line.h"
#include "core/documents/document_files.h"

#include <initializer_list>
#include <optional>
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

// The encoding a command's text goes out in, from --encoding: "gbk" (the
// default: the program's own bytes, as they are) or "utf-8" (UTF-8 with LF
// line ends, the new-text format of that name), in any case, "utf8" too.
// Nothing for any other name: the caller gives a usage error.
std::optional<documents::Encoding> outputEncoding(const Arguments& args);
// The text on standard output in that encoding.
bool writeTextOut(std::string_view programText, documents::Encoding encoding);

}  // namespace penvox::cli
