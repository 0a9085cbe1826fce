// penvox-cli decrypt and encrypt: encrypted documents without the desktop.
#include "cli/commands.h"
#include "cli/documents_in.h"
#include "cli/output.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"

#include <optional>
#include <string>

namespace penvox::cli {

int runDecrypt(const Arguments& args) {
    const std::string& path = args.positional[0];
    const std::optional<documents::Encoding> encoding = outputEncoding(args);
    if (!encoding) return usageError("decrypt: --encoding takes gbk or utf-8");
    const std::optional<std::string> key = keyTextFor(args);
    if (!key) return badPassword();
    const std::optional<std::string> bytes = readInput(path);
    if (!bytes) return kFailure;

    // The program's own judgement of a wrong password, on every decrypted byte.
    const cipher::OpenedDocument document = cipher::openDocument(*bytes, *key);
    if (document.keyProbablyWrong)
        complain(join({"warning: ", inQuotes(path), " does not decrypt to text; the password is probably wrong"}));

    return writeTextOut(document.text, *encoding) ? 0 : kFailure;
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

}  // namespace penvox::cli
