// penvox-cli relay: a script taking part in the text relay between copies of
// the program.
#include "cli/commands.h"
#include "cli/documents_in.h"
#include "cli/output.h"
#include "core/documents/document_files.h"
#include "core/settings/run_paths.h"
#include "core/writing/relay_file.h"
#include "core/writing/relay_place.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace penvox::cli {

namespace {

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

}  // namespace

// penvox-cli relay send [--v1|--v2] [--timeout S] [FILE [--password P]] / relay receive [--v1|--v2]
int runRelay(const Arguments& args) {
    const bool v1 = args.option("v1").has_value(), v2 = args.option("v2").has_value();
    if (v1 && v2) return usageError("relay: choose one of --v1 and --v2");
    const relay::Version version = v2 ? relay::Version::V2 : relay::Version::V1;
    const std::string& action = args.positional[0];
    const std::optional<documents::Encoding> encoding = outputEncoding(args);
    if (!encoding) return usageError("relay: --encoding takes gbk or utf-8");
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
        if (!writeTextOut(*text, *encoding)) return kFailure;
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

}  // namespace penvox::cli
