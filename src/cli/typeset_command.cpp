// penvox-cli typeset: 一键排版 from a shell.
#include "cli/commands.h"
#include "cli/documents_in.h"
#include "cli/output.h"
#include "core/documents/document_kind.h"
#include "core/text/gbk_codec.h"
#include "core/text/line_breaks.h"
#include "core/text/typesetting.h"

#include <optional>
#include <string>

namespace penvox::cli {

namespace {

// Program text (GBK bytes) typeset, breaks CR LF.
std::string typesetProgramText(const std::string& programText, const typesetting::Options& options) {
    const std::u16string typeset = typesetting::typeset(gbk::toUtf16(programText), options);
    return breaks::programForm(gbk::fromUtf16(typeset));
}

}  // namespace

// penvox-cli typeset [--blank-lines 0|1] FILE [--password P]: the chapter
// typeset as the editor's 一键排版 does. A text file comes out in its own
// encoding and line ends; an encrypted or Word document as the program's
// text (GBK, CR LF), as decrypt prints it.
int runTypeset(const Arguments& args) {
    const std::string blank = args.option("blank-lines").value_or("1");
    if (blank != "0" && blank != "1") return usageError("typeset: --blank-lines takes 0 or 1");
    typesetting::Options options;
    options.blankLines = blank == "1" ? 1 : 0;
    const std::string& path = args.positional[0];
    const documents::Kind kind = documents::kindOf(path);
    if (kind == documents::Kind::Sound) {
        complain(join({"typeset: ", inQuotes(path), " is not a text file"}));
        return kFailure;
    }
    if (kind == documents::Kind::Text || kind == documents::Kind::Other) {
        const std::optional<std::string> bytes = readInput(path);
        if (!bytes) return kFailure;
        if (kind == documents::Kind::Other && !documents::looksLikeText(*bytes)) {
            complain(join({"typeset: ", inQuotes(path), " is not a text file"}));
            return kFailure;
        }
        const documents::OpenedText opened = documents::readText(*bytes);
        return writeOut(documents::writeText(typesetProgramText(opened.text, options), opened.format), "the text")
                   ? 0
                   : kFailure;
    }
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> text = readDocument(path, *key);
    if (!text) return kFailure;
    return writeOut(typesetProgramText(*text, options), "the text") ? 0 : kFailure;
}

}  // namespace penvox::cli
