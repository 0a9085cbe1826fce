#include "core/text/libre_translate.h"

#include "core/text/translation.h"

#include <algorithm>
#include <vector>

namespace penvox::translation {

std::optional<LibreCodes> libreCodes(int pair) {
    const std::vector<LanguagePair>& pairs = languagePairs();
    if (pair < 0 || static_cast<std::size_t>(pair) >= pairs.size()) return std::nullopt;
    const LanguagePair& entry = pairs[static_cast<std::size_t>(pair)];
    if (!entry.libreSource || !entry.libreTarget) return std::nullopt;
    return LibreCodes{entry.libreSource, entry.libreTarget};
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> libreServer(std::string_view typed) {
    while (!typed.empty() && isBlank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && isBlank(typed.back())) typed.remove_suffix(1);
    if (typed.empty()) return std::nullopt;
    // Blanks, control characters, a query or a fragment have no place in it.
    const bool clean = std::none_of(typed.begin(), typed.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '?' || c == '#';
    });
    if (!clean) return std::nullopt;

    std::string scheme = "http";
    std::string_view rest = typed;
    if (const std::size_t mark = typed.find("://"); mark != std::string_view::npos) {
        scheme.clear();
        for (const char c : typed.substr(0, mark)) scheme += lower(c);
        if (scheme != "http" && scheme != "https") return std::nullopt;
        rest = typed.substr(mark + 3);
    }
    // The path the requests add is not part of the address.
    constexpr std::string_view kPath = "/translate";
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        while (!rest.empty() && rest.back() == '/') {
            rest.remove_suffix(1);
            trimmed = true;
        }
        if (rest.ends_with(kPath)) {
            rest.remove_suffix(kPath.size());
            trimmed = true;
        }
    }
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.front() == ':' || host.front() == '@') return std::nullopt;
    return scheme + "://" + std::string(rest);
}

std::string libreEndpoint(std::string_view server) { return std::string(server) + "/translate"; }

}  // namespace penvox::translation
