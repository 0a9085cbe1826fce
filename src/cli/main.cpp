// penvox-cli: the encrypted documents of Penvox without the desktop.
//
//   penvox-cli decrypt FILE.pxt [--password P]
//   penvox-cli encrypt FILE [--password P] -o OUT.pxt
//   penvox-cli count FILE...
//   penvox-cli calc [--] EXPR
//
// Every failure is one line on standard error naming the file and the reason;
// the exit code is 1 for a failure and 2 for a command line that cannot be
// understood. New subcommands go into kCommands below.
#include <cctype>
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "core/documents/reasons.h"
#include "core/documents/word_doc.h"
#include "core/documents/word_docx.h"
#include "core/settings/run_paths.h"
#include "core/text/arithmetic.h"
#include "core/text/chinese_conversion.h"
#include "core/text/gbk_codec.h"
#include "core/text/text_stats.h"
#include "core/writing/relay_file.h"
#include "core/writing/relay_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace penvox;

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr std::string_view kProgram = "penvox-cli";

// Every document password is prefixed with this text before hashing, so the
// documents of the desktop program and of this tool open with the same password.
constexpr std::string_view kKeyPrefix = "qmv517362840";

void complain(std::string_view message) {
    std::string line(kProgram);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Builds a message from its pieces (no "literal" + std::string, which draws a
// false -Wrestrict from GCC 12 at -O2).
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

std::string inQuotes(std::string_view path) {
    std::string q(1, '"');
    q += path;
    q += '"';
    return q;
}

// A usage error: one line, with a pointer to the help.
int usageError(std::string_view message) {
    std::string line(message);
    line += " (see \"penvox-cli --help\")";
    complain(line);
    return kUsageError;
}

// The command line of one subcommand, once its options are taken apart.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by long name, without the dashes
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

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string_view summary;
    std::vector<OptionName> options;  // options take a value unless they are flags
    std::size_t positionalCount;
    int (*run)(const Arguments&);
    bool morePositional = false;                  // positionalCount or more positional arguments
    std::string_view missing = "the input file";  // what a command line without its first argument lacks
};

// Splits `--name VALUE`, `--name=VALUE`, `-x VALUE` and positional arguments;
// "--" ends the options; "--help" anywhere outside an option's value asks for
// the usage. Returns an error text, or nothing when all is well.
std::optional<std::string> parse(const Command& command, std::span<char* const> args, Arguments& out) {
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
            for (const OptionName& s : command.options)
                if (s.longName == name) known = &s;
        } else {
            for (const OptionName& s : command.options)
                if (!s.shortName.empty() && s.shortName == arg.substr(1)) known = &s;
        }
        if (!known) {
            std::string message(command.name);
            message += ": unknown option ";
            message += inQuotes(arg);
            return message;
        }
        std::string value;
        if (known->flag) {
            if (inlineValue) {
                std::string message(command.name);
                message += ": option --";
                message += known->longName;
                message += " takes no value";
                return message;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            std::string message(command.name);
            message += ": option ";
            message += inQuotes(arg);
            message += " needs a value";
            return message;
        }
        std::string key(known->longName);
        if (out.options.count(key)) {
            std::string message(command.name);
            message += ": option --";
            message += key;
            message += " is given twice";
            return message;
        }
        out.options.emplace(std::move(key), std::move(value));
    }
    if (out.positional.size() < command.positionalCount ||
        (out.positional.size() > command.positionalCount && !command.morePositional)) {
        std::string message(command.name);
        if (out.positional.size() < command.positionalCount) {
            message += ": missing ";
            message += command.missing;
        } else {
            message += ": too many arguments";
        }
        return message;
    }
    return std::nullopt;
}

// The key text of a document: the fixed prefix and the password's GBK bytes.
// The password comes from the terminal as UTF-8; one that is not valid UTF-8,
// or that holds a character the program cannot store, would silently become a
// different key (a document nobody could open again), so it is refused.
std::optional<std::string> keyTextFor(const Arguments& args) {
    const std::string password = args.option("password").value_or("");
    const std::string gbkPassword = gbk::fromUtf8(password);
    if (gbk::toUtf8(gbkPassword) != password) return std::nullopt;
    std::string key(kKeyPrefix);
    key += gbkPassword;
    return key;
}

int badPassword() {
    return usageError("the password is not valid UTF-8 text, or holds a character the program cannot store");
}

std::optional<std::string> readInput(const std::string& path) {
    std::string reason;
    std::optional<std::string> bytes = files::readAll(path, &reason);
    if (!bytes) complain(join({"cannot read ", inQuotes(path), ": ", reason}));
    return bytes;
}

// How a command takes a document in: as the editor shows it once opened
// (counting, converting), or only unchanged, for a command that carries the
// text on to another file or program (encrypting, sending): a text file
// that the program could not write back byte for byte, or an encrypted
// document whose password is probably wrong, is refused.
enum class Taking { AsShown, Unchanged };

// Refuses a text file that could not be carried unchanged, with the reason
// the window gives when it opens one. `what` names it: a quoted path, or
// "standard input"; `doing` what the command does ("encrypt", "send").
std::optional<std::string> carriedUnchanged(const documents::OpenedText& opened, std::string_view doing,
                                            std::string_view what) {
    if (opened.loss == documents::Loss::None) return opened.text;
    complain(join({"cannot ", doing, " ", what, " unchanged: ", reasons::notUnchanged(opened)}));
    return std::nullopt;
}

// The text of a document as the desktop program opens it, by the extension
// of its path (compared as the program does, case-sensitively): a Word
// document through the Word readers, an encrypted document decrypted under
// the key text, anything else as a text file (encoding detected, breaks CR LF).
std::optional<std::string> readDocument(const std::string& path, const std::string& keyText,
                                        Taking taking = Taking::AsShown, std::string_view doing = {}) {
    const std::string extension = documents::extensionOf(path);
    if (extension == "doc" || extension == "docx") {
        const word::ReadResult document = extension == "docx" ? word::readDocx(path) : word::readDoc(path);
        if (!document.ok) {
            complain(join({"cannot read ", inQuotes(path), ": ", document.error}));
            return std::nullopt;
        }
        return document.text;
    }
    const std::optional<std::string> bytes = readInput(path);
    if (!bytes) return std::nullopt;
    if (extension == "pxt") {
        cipher::OpenedDocument document = cipher::openDocument(*bytes, keyText);
        if (taking == Taking::Unchanged && document.keyProbablyWrong) {
            complain(join({"cannot ", doing, " ", inQuotes(path),
                           ": it does not decrypt to text; the password is probably wrong"}));
            return std::nullopt;
        }
        return std::move(document.text);
    }
    const documents::OpenedText opened = documents::readText(*bytes);
    if (taking == Taking::Unchanged) return carriedUnchanged(opened, doing, inQuotes(path));
    return opened.text;
}

// All of standard input, bounded as every read is (files::kMaxReadBytes).
std::optional<std::string> readStandardInput() {
    std::string input;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            complain(join({"cannot read standard input: ", files::reasonFor(errno)}));
            return std::nullopt;
        }
        if (n == 0) return input;
        if (static_cast<std::size_t>(n) > files::kMaxReadBytes - input.size()) {
            complain(join({"cannot read standard input: ", reasons::fileTooLarge(files::kMaxReadBytes)}));
            return std::nullopt;
        }
        input.append(buffer, static_cast<std::size_t>(n));
    }
}

// Writes to standard output; false (with the reason told) when it fails.
// `what` names the output in that message ("the text").
bool writeOut(std::string_view text, std::string_view what = {}) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        const int reason = errno != 0 ? errno : EIO;
        std::string message = "cannot write ";
        if (!what.empty()) {
            message += what;
            message += ' ';
        }
        message += "to standard output: ";
        message += files::reasonFor(reason);
        complain(message);
        return false;
    }
    return true;
}

int runDecrypt(const Arguments& args) {
    const std::string& path = args.positional[0];
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> bytes = readInput(path);
    if (!bytes) return kFailure;

    // The program's own judgement of a wrong password, on every decrypted byte.
    const cipher::OpenedDocument document = cipher::openDocument(*bytes, *key);
    if (document.keyProbablyWrong)
        complain(join({"warning: ", inQuotes(path), " does not decrypt to text; the password is probably wrong"}));

    return writeOut(document.text, "the text") ? 0 : kFailure;
}

int runEncrypt(const Arguments& args) {
    const std::string& path = args.positional[0];
    const std::optional<std::string> out = args.option("output");
    if (!out || out->empty()) return usageError("encrypt: missing the output file (-o OUT.pxt)");
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> bytes = readInput(path);
    if (!bytes) return kFailure;

    // Opened as the desktop program opens a text document: its encoding
    // detected and its text converted to GBK, every break CR LF; a file that
    // could not come back unchanged is refused, as decrypting would not give it.
    const std::optional<std::string> text = carriedUnchanged(documents::readText(*bytes), "encrypt", inQuotes(path));
    if (!text) return kFailure;
    std::string reason;
    if (!files::writeAtomically(*out, cipher::encrypt(*text, *key), &reason)) {
        complain(join({"cannot write ", inQuotes(*out), ": ", reason}));
        return kFailure;
    }
    return 0;
}

// The editor's expression calculation: one final "=" is dropped, the rest is
// evaluated as arithmetic, and the result is written as the editor receives
// it. A failed calculation writes an empty line, as the editor shows an empty
// result, says so on standard error and exits with 1.
int runCalc(const Arguments& args) {
    std::string expression = gbk::fromUtf8(args.positional[0]);
    if (!expression.empty() && expression.back() == '=') expression.pop_back();
    const std::string result = arithmetic::calculate(expression);
    std::string line = result;
    line += '\n';
    if (!writeOut(line, "the result")) return kFailure;
    if (result.empty()) {
        complain("calc: not an arithmetic expression");
        return kFailure;
    }
    return 0;
}

// The statistics window's seven lines, one per terminal line.
std::string terminalBreakdown(const stats::Counts& counts) {
    std::string text;
    for (const char c : stats::breakdown(counts))
        if (c != '\r') text += c;
    text += '\n';
    return text;
}

int runCount(const Arguments& args) {
    const bool several = args.positional.size() > 1;
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    bool failed = false;
    stats::Counts total;
    for (const std::string& path : args.positional) {
        // The text as the editor holds it once the document is opened, every
        // break a paragraph break.
        const std::optional<std::string> programText = readDocument(path, *key);
        if (!programText) {
            failed = true;
            continue;
        }
        const std::u16string unicode = gbk::toUtf16(*programText);
        std::u16string editorText;
        editorText.reserve(unicode.size());
        for (std::size_t i = 0; i < unicode.size(); ++i) {
            if (unicode[i] == u'\r') {
                if (i + 1 < unicode.size() && unicode[i + 1] == u'\n') ++i;
                editorText += u'\n';
            } else {
                editorText += unicode[i];
            }
        }
        const stats::Counts counts = stats::count(editorText);
        total.symbols += counts.symbols;
        total.chinese += counts.chinese;
        total.current += counts.current;
        total.english += counts.english;
        total.digits += counts.digits;
        total.paragraphs += counts.paragraphs;

        std::string block;
        if (several) {
            block += path;
            block += '\n';
        }
        block += terminalBreakdown(counts);
        if (several) block += '\n';
        if (!writeOut(block)) return kFailure;
    }
    if (several && !writeOut(join({"合计\n", terminalBreakdown(total)}))) return kFailure;
    return failed ? kFailure : 0;
}

// The relay file every copy of Penvox on the machine shares.
std::string relayPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* home = std::getenv("HOME");
    return paths::relayFile(runtime ? runtime : "", home ? home : "");
}

using Clock = std::chrono::steady_clock;

// When --timeout S runs out: S whole seconds from now; for more seconds than
// the clock can count on from now, its last moment (no time limit in
// practice). Nothing for text that is not a whole number above 0.
std::optional<Clock::time_point> timeoutEnd(std::string_view seconds) {
    if (seconds.empty() || seconds.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const Clock::time_point now = Clock::now();
    const auto room = std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max() - now).count();
    std::uintmax_t value = 0;
    for (const char digit : seconds) {
        value = value * 10 + static_cast<std::uintmax_t>(digit - '0');
        if (value >= static_cast<std::uintmax_t>(room)) return Clock::time_point::max();
    }
    if (value == 0) return std::nullopt;
    return now + std::chrono::seconds(static_cast<std::chrono::seconds::rep>(value));
}

// penvox-cli relay send [--v1|--v2] [--timeout S] [FILE [--password P]] / relay receive [--v1|--v2]
int runRelay(const Arguments& args) {
    const bool v1 = args.option("v1").has_value(), v2 = args.option("v2").has_value();
    if (v1 && v2) return usageError("relay: choose one of --v1 and --v2");
    const relay::Version version = v2 ? relay::Version::V2 : relay::Version::V1;
    const std::string& action = args.positional[0];
    const std::string path = relayPath();
    if (action == "receive") {
        if (args.positional.size() > 1) return usageError("relay receive: too many arguments");
        const relay::Read read = relay::read(path);
        if (read.state == relay::Read::State::Missing) {
            complain("relay receive: no relay file: nothing has been sent");
            return kFailure;
        }
        if (read.state == relay::Read::State::Refused) {
            complain("relay receive: " + read.reason);
            return kFailure;
        }
        const std::optional<std::string> text = relay::decode(read.bytes, version);
        if (!text) {
            complain("relay receive: the relay file does not decrypt to text: it was probably sent with --v1");
            return kFailure;
        }
        if (!writeOut(*text, "the text")) return kFailure;
        std::string reason;
        if (!relay::remove(path, &reason)) {
            complain("relay receive: " + reason);
            return kFailure;
        }
        return 0;
    }
    if (action != "send") return usageError(join({"relay: unknown action ", inQuotes(action), " (send or receive)"}));
    if (args.positional.size() > 2) return usageError("relay send: too many arguments");
    std::string text;
    if (args.positional.size() == 2) {
        const std::optional<std::string> key = keyTextFor(args);
        if (!key) return badPassword();
        const std::optional<std::string> read = readDocument(args.positional[1], *key, Taking::Unchanged, "send");
        if (!read) return kFailure;
        text = *read;
    } else {
        const std::optional<std::string> input = readStandardInput();
        if (!input) return kFailure;
        const std::optional<std::string> read = carriedUnchanged(documents::readText(*input), "send", "standard input");
        if (!read) return kFailure;
        text = *read;
    }
    const std::optional<Clock::time_point> until = timeoutEnd(args.option("timeout").value_or("60"));
    if (!until) return usageError("relay send: --timeout takes whole seconds");
    // The relay folder is the user's own and the file is never written
    // through a link; a folder that is not so is refused with the reason.
    std::string reason;
    if (!relay::write(path, relay::encode(text, version), &reason)) {
        complain("relay send: " + reason);
        return kFailure;
    }
    if (*until == Clock::time_point::max())
        complain("waiting for a receiver without a time limit");
    else
        complain(join({"waiting up to ", args.option("timeout").value_or("60"), " seconds for a receiver"}));
    while (Clock::now() < *until) {
        const relay::Look seen = relay::look(path);
        if (seen.state == relay::Look::State::Nothing) return 0;
        if (seen.state == relay::Look::State::Refused) {
            complain("relay send: " + seen.reason);
            return kFailure;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    relay::remove(path, &reason);  // nobody took it: the transfer is called off
    complain("relay send: no receiver took the text");
    return kFailure;
}

// penvox-cli convert --to traditional|simplified FILE [--password P]: the
// editor's "简体繁体转换", character for character, printed as GBK bytes.
int runConvert(const Arguments& args) {
    const std::string to = args.option("to").value_or("");
    conversion::Direction direction;
    if (to == "traditional")
        direction = conversion::Direction::ToTraditional;
    else if (to == "simplified")
        direction = conversion::Direction::ToSimplified;
    else
        return usageError("convert: say --to traditional or --to simplified");
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> text = readDocument(args.positional[0], *key);
    if (!text) return kFailure;
    std::string reason;
    const conversion::CharacterTable* table = conversion::CharacterTable::installed(direction, &reason);
    if (!table) {
        complain(join({"convert: ", reason, " (install OpenCC's dictionaries: apt-get install libopencc1.1)"}));
        return kFailure;
    }
    return writeOut(table->convert(*text), "the text") ? 0 : kFailure;
}

const std::vector<Command>& commands() {
    static const std::vector<Command> kCommands = {
        {"decrypt",
         "decrypt FILE.pxt [--password P]",
         "write the text of an encrypted document to standard output (GBK bytes)",
         {{"password", "p"}},
         1,
         runDecrypt},
        {"encrypt",
         "encrypt FILE [--password P] -o OUT.pxt",
         "encrypt a text file (GBK, UTF-8 or UTF-16) into an encrypted document",
         {{"password", "p"}, {"output", "o"}},
         1,
         runEncrypt},
        {"count",
         "count FILE... [--password P]",
         "print the character counts of documents (text, .pxt, .doc, .docx), as the\n"
         "      statistics window shows them",
         {{"password", "p"}},
         1,
         runCount,
         true},
        {"relay",
         "relay send [--v1|--v2] [--timeout S] [FILE [--password P]] | relay receive [--v1|--v2]",
         "hand a text to a running Penvox through the P穿越 relay file, or take one it sent;\n"
         "      send reads FILE (or standard input), receive prints the text (GBK bytes)",
         {{"v1", "", true}, {"v2", "", true}, {"timeout", "t"}, {"password", "p"}},
         1,
         runRelay,
         true,
         "the action (send or receive)"},
        {"convert",
         "convert --to traditional|simplified FILE [--password P]",
         "convert a document between simplified and traditional characters, character for\n"
         "      character as the editor's 简体繁体转换 does, and print it (GBK bytes)",
         {{"to", ""}, {"password", "p"}},
         1,
         runConvert},
        {"calc",
         "calc [--] EXPR",
         "evaluate an arithmetic expression as the editor's calculation does (a final \"=\" is\n"
         "      dropped); put \"--\" before an expression that starts with \"-\"",
         {},
         1,
         runCalc,
         false,
         "the expression"},
    };
    return kCommands;
}

void printUsage(std::FILE* to) {
    std::string text = "Usage:\n";
    for (const Command& c : commands()) {
        text += "  penvox-cli ";
        text += c.synopsis;
        text += "\n      ";
        text += c.summary;
        text += '\n';
    }
    text +=
        "  penvox-cli --help\n"
        "\n"
        "Without --password the document's password is empty. The password is taken\n"
        "as typed in the terminal (UTF-8). Decrypted text is written in the program's\n"
        "encoding (GBK, with GB18030 for characters beyond it); to read it in a UTF-8\n"
        "terminal, pipe it through \"iconv -f GB18030 -t UTF-8\".\n"
        "\n"
        "count reads each file as the desktop program opens it (a .doc or .docx\n"
        "through the Word readers, a .pxt decrypted under --password, anything\n"
        "else as a text file) and prints its\n"
        "figures in UTF-8; with several files, each under its name and then their\n"
        "sum under \"合计\". A file that cannot be read is reported and the others\n"
        "are still counted.\n"
        "\n"
        "Files (and standard input) larger than 512 MiB are refused, and so is anything\n"
        "that is not a regular file (a named pipe, a device, a folder). encrypt and relay\n"
        "send refuse a text file that would not come back unchanged (a zero byte, bytes\n"
        "not valid in its encoding, mixed line ends), saying why, as the program does.\n"
        "A file is never written over in place: where its folder takes no new file,\n"
        "encrypt refuses.\n"
        "\n"
        "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
        "2 when the command line cannot be understood.\n";
    std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? static_cast<std::size_t>(argc - 1) : 0);
    if (args.empty()) {
        printUsage(stderr);
        return kUsageError;
    }
    const std::string_view name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailure;
    }
    for (const Command& command : commands()) {
        if (command.name != name) continue;
        Arguments parsed;
        if (const auto error = parse(command, args.subspan(1), parsed)) return usageError(*error);
        if (parsed.help) {
            printUsage(stdout);
            return std::fflush(stdout) == 0 ? 0 : kFailure;
        }
        return command.run(parsed);
    }
    return usageError(join({"unknown command ", inQuotes(name)}));
}
