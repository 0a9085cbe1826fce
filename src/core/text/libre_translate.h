#pragma once
// Requests to a LibreTranslate server (POST <address>/translate): the codes
// it gives the languages of the translation window's pairs, and the address
// a writer typed made into the server's address.
#include <optional>
#include <string>
#include <string_view>

namespace penvox::translation {

struct LibreCodes {
    std::string_view source;
    std::string_view target;
    bool operator==(const LibreCodes&) const = default;
};

// The codes of the window's pair at `pair` (an index of languagePairs());
// nothing for a pair the service has no codes for or an index the list does
// not have: no request is sent, as for a pair the designed service lacks.
std::optional<LibreCodes> libreCodes(int pair);

// The server's address as typed in the settings, made whole: blanks around
// it dropped, "http://" put in front when it names no scheme, the scheme in
// lower case, and no "/" or "/translate" at its end (the requests add the
// path). Nothing when it is no web address: empty, a scheme other than http
// or https, no host, a query or fragment, or blanks or control characters
// inside.
std::optional<std::string> libreServer(std::string_view typed);

// The endpoint of a server address made whole: "<server>/translate".
std::string libreEndpoint(std::string_view server);

}  // namespace penvox::translation
