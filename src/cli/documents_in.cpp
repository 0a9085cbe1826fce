#include "cli/documents_in.h"

#include "cli/output.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_kind.h"
#include "core/documents/loss_reason.h"
#include "core/errors/reasons.h"
#include "core/text/gbk_codec.h"

#include <unistd.h>

#include <cerrno>

namespace penvox::cli {

std::optional<std::string> keyTextFor(const Arguments& args) {
    const std::string password = args.option("password").value_or("");
    const std::string gbkPassword = gbk::fromUtf8(password);
    if (gbk::toUtf8(gbkPassword) != password) return std::nullopt;
    return cipher::keyTextOf(gbkPassword);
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

std::optional<std::string> carriedUnchanged(const documents::OpenedText& opened, std::string_view doing,
                                            std::string_view what) {
    if (opened.loss == documents::Loss::None) return opened.text;
    complain(join({"cannot ", doing, " ", what, " unchanged: ", reasons::notUnchanged(opened)}));
    return std::nullopt;
}

std::optional<std::string> readDocument(const std::string& path, const std::string& keyText, Taking taking,
                                        std::string_view doing) {
    const documents::Kind kind = documents::kindOf(path);
    if (documents::isWord(kind)) {
        const word::ReadResult document = documents::readWord(path, kind);
        if (!document.ok) {
            complain(join({"cannot read ", inQuotes(path), ": ", document.error}));
            return std::nullopt;
        }
        return document.text;
    }
    const std::optional<std::string> bytes = readInput(path);
    if (!bytes) return std::nullopt;
    if (kind == documents::Kind::Encrypted) {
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

}  // namespace penvox::cli
