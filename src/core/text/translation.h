#pragma once
// The translation service's requests and answers: the Microsoft Translator
// V2 HTTP interface, method Translate.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penvox::translation {

inline constexpr std::string_view kPath = "/v2/Http.svc/Translate";
inline constexpr std::string_view kApplicationId = "7A1C0E93B6D4F28E1B5C7A90D3E6F14B28C05A7E";

// One entry of the translation window's list of language pairs, with what
// each service calls its two languages.
struct LanguagePair {
    const char* entry;     // the list's text (UTF-8)
    const char* fragment;  // the query's from/to; nullptr: no request
    // A LibreTranslate server's codes of the two languages (see
    // libre_translate.h); nullptr: the service has no code for one of them.
    const char* libreSource;
    const char* libreTarget;
};
const std::vector<LanguagePair>& languagePairs();

// Every byte of the text's UTF-8 form as "%" and two upper-case hex digits.
std::string percentEncode(std::string_view gbkText);

// "http://<host>/v2/Http.svc/Translate?appId=…&text=…&from=…&to=…"; nothing
// for a pair without a fragment.
std::optional<std::string> requestUrl(std::string_view host, std::string_view gbkText, int pair);

// The text between the full opening tag of the `string` element and the next
// "</string>", every "&#xD;" removed; empty when either tag is missing. The
// answer is UTF-8 and the result the program's GBK.
std::string resultOf(std::string_view answerUtf8);

}  // namespace penvox::translation
