// penvox-cli count: the statistics window's figures of documents.
#include "cli/commands.h"
#include "cli/documents_in.h"
#include "cli/output.h"
#include "core/text/gbk_codec.h"
#include "core/text/line_breaks.h"
#include "core/text/text_stats.h"

#include <optional>
#include <string>

namespace penvox::cli {

namespace {

// The statistics window's seven lines, one per terminal line.
std::string terminalBreakdown(const stats::Counts& counts) {
    std::string text;
    for (const char c : stats::breakdown(counts))
        if (c != '\r') text += c;
    text += '\n';
    return text;
}

}  // namespace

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
        const stats::Counts counts = stats::count(breaks::editorForm(gbk::toUtf16(*programText)));
        total += counts;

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

}  // namespace penvox::cli
