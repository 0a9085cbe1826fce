#include "cli/output.h"

#include "core/documents/atomic_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace penvox::cli {

void complain(std::string_view message) {
    std::string line = "penvox-cli: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int usageError(std::string_view message) {
    std::string line(message);
    line += " (see \"penvox-cli --help\")";
    complain(line);
    return kUsageError;
}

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

bool writeOut(std::string_view text, std::string_view what) {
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

std::optional<documents::Encoding> outputEncoding(const Arguments& args) {
    std::string name = args.option("encoding").value_or("gbk");
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "gbk") return documents::Encoding::Gbk;
    if (name == "utf-8" || name == "utf8") return documents::Encoding::Utf8;
    return std::nullopt;
}

bool writeTextOut(std::string_view programText, documents::Encoding encoding) {
    if (encoding == documents::Encoding::Gbk) return writeOut(programText, "the text");
    return writeOut(documents::writeText(programText, documents::newTextFormat(encoding)), "the text");
}

}  // namespace penvox::cli
