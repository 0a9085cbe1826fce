#include "support/counting_oracle.h"

#include <algorithm>
#include <string>

#include "core/text/gbk_codec.h"
#include "support/matcher.h"

namespace penvox::stats {
namespace {

constexpr const char* kSymbolPattern = "[^0-9a-z\\u4e00-\\u9fa5]";
constexpr const char* kChinesePattern = "[^\\x20-\\x7f]";
constexpr const char* kEnglishPattern = "[a-zA-Z]";
constexpr const char* kDigitPattern = "[0-9]";

// Bytes that are not valid GBK become U+FFFD, as in the editor.
std::string normalised(std::string_view gbkText) { return gbk::fromUtf16(gbk::toUtf16(gbkText)); }

long long halfLength(std::string_view gbk) { return static_cast<long long>(gbk.size() / 2); }

}  // namespace

Counts countByMatcher(std::string_view gbkText) {
    const std::string text = normalised(gbkText);
    MatchOptions caseSensitive;
    caseSensitive.caseSensitive = true;

    // CR LF pairs removed first, then spaces.
    std::u16string stripped16 = gbk::toUtf16(text);
    std::u16string withoutBreaks;
    withoutBreaks.reserve(stripped16.size());
    for (std::size_t i = 0; i < stripped16.size(); ++i) {
        if (stripped16[i] == u'\r' && i + 1 < stripped16.size() && stripped16[i + 1] == u'\n') {
            ++i;
            continue;
        }
        withoutBreaks += stripped16[i];
    }
    std::erase(withoutBreaks, u' ');
    const std::string stripped = gbk::fromUtf16(withoutBreaks);

    Counts c;
    c.symbols = halfLength(collectMatches(kSymbolPattern, text));
    c.chinese = halfLength(collectMatches(kChinesePattern, stripped));
    c.current = halfLength(stripped);
    c.english = static_cast<long long>(collectMatches(kEnglishPattern, text, caseSensitive).size());
    c.digits = static_cast<long long>(collectMatches(kDigitPattern, text).size());
    c.paragraphs = paragraphCount(text);
    return c;
}

long long milestoneCountOf(std::string_view gbkText) {
    const std::string text = normalised(gbkText);
    // A 0x20 byte is always a space: GBK trail bytes start at 0x40.
    const auto spaces = std::count(text.begin(), text.end(), ' ');
    return static_cast<long long>(text.size() - static_cast<std::size_t>(spaces)) / 2;
}

long long paragraphCount(std::string_view gbkText) {
    // LF never appears inside a multi-byte character.
    const auto lineFeeds = std::count(gbkText.begin(), gbkText.end(), '\n');
    return static_cast<long long>(lineFeeds) + (!gbkText.empty() && gbkText.back() != '\n' ? 1 : 0);
}

}  // namespace penvox::stats
