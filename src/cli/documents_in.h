#pragma once
// How penvox-cli takes a document in: its password as a key text, a file or
// standard input read whole, and a document read by its kind as the desktop
// program opens it. Each failure is told on standard error; the caller only
// hears that there is nothing.
#include "cli/command_line.h"
#include "core/documents/document_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace penvox::cli {

// The key text of a document under --password (empty without it). The
// password comes from the terminal as UTF-8; one that is not valid UTF-8, or
// that holds a character the program cannot store, would silently become a
// different key (a document nobody could open again), so it gives nothing.
std::optional<std::string> keyTextFor(const Arguments& args);
// The usage error for such a password.
int badPassword();

// A file read whole (bounded, regular files only).
std::optional<std::string> readInput(const std::string& path);
// All of standard input, bounded as every read is (files::kMaxReadBytes).
std::optional<std::string> readStandardInput();

// How a command takes a document in: as the editor shows it once opened
// (counting, converting), or only unchanged, for a command that carries the
// text on to another file or program (encrypting, sending): a text file
// that the program could not write back byte for byte, or an encrypted
// document whose password is probably wrong, is refused.
enum class Taking { AsShown, Unchanged };

// The text of a text file that comes back unchanged; one that would not is
// refused with the reason the window gives when it opens one. `what` names
// it: a quoted path, or "standard input"; `doing` what the command does
// ("encrypt", "send").
std::optional<std::string> carriedUnchanged(const documents::OpenedText& opened, std::string_view doing,
                                            std::string_view what);

// The text of a document as the desktop program opens it, by its kind
// (documents::kindOf): a Word document through the Word readers, an encrypted
// document decrypted under the key text, anything else as a text file
// (encoding detected, breaks CR LF).
std::optional<std::string> readDocument(const std::string& path, const std::string& keyText,
                                        Taking taking = Taking::AsShown, std::string_view doing = {});

}  // namespace penvox::cli
