#include "core/text/translation.h"

#include "core/text/gbk_codec.h"

namespace penvox::translation {

const std::vector<LanguagePair>& languagePairs() {
    // Norwegian is Bokmål to LibreTranslate (nb).
    static const std::vector<LanguagePair> kPairs = {
        {"中--->英", "from=zh-CHS&to=en", "zh", "en"},     {"中--->日", "from=zh-CHS&to=ja", "zh", "ja"},
        {"中--->法", "from=zh-CHS&to=fr", "zh", "fr"},     {"中--->俄", "from=zh-CHS&to=ru", "zh", "ru"},
        {"中--->泰", "from=zh-CHS&to=th", "zh", "th"},     {"中--->阿拉伯", "from=zh-CHS&to=ar", "zh", "ar"},
        {"中--->越", "from=zh-CHS&to=vi", "zh", "vi"},     {"中--->德", "from=zh-CHS&to=de", "zh", "de"},
        {"中--->朝鲜", "from=zh-CHS&to=ko", "zh", "ko"},   {"中--->挪威", "from=zh-CHS&to=no", "zh", "nb"},
        {"中--->立陶宛", "from=zh-CHS&to=lt", "zh", "lt"}, {"中--->印度尼西亚", nullptr, "zh", "id"},
        {"英--->中", "from=en&to=zh-CHS", "en", "zh"},     {"日--->中", "from=ja&to=zh-CHS", "ja", "zh"},
        {"法--->中", "from=fr&to=zh-CHS", "fr", "zh"},     {"俄--->中", "from=ru&to=zh-CHS", "ru", "zh"},
        {"泰--->中", "from=th&to=zh-CHS", "th", "zh"},     {"阿拉伯--->中", "from=ar&to=zh-CHS", "ar", "zh"},
        {"越--->中", "from=vi&to=zh-CHS", "vi", "zh"},     {"德--->中", "from=de&to=zh-CHS", "de", "zh"},
        {"朝鲜--->中", "from=ko&to=zh-CHS", "ko", "zh"},   {"挪威--->中", "from=no&to=zh-CHS", "nb", "zh"},
        {"立陶宛--->中", "from=lt&to=zh-CHS", "lt", "zh"}, {"印度尼西亚--->中", nullptr, "id", "zh"},
    };
    return kPairs;
}

std::string percentEncode(std::string_view gbkText) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char byte : gbk::toUtf8(gbkText)) {
        out += '%';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

std::optional<std::string> requestUrl(std::string_view host, std::string_view gbkText, int pair) {
    const std::vector<LanguagePair>& pairs = languagePairs();
    if (pair < 0 || static_cast<std::size_t>(pair) >= pairs.size() || !pairs[static_cast<std::size_t>(pair)].fragment)
        return std::nullopt;
    std::string url = "http://";
    url += host;
    url += kPath;
    url += "?appId=";
    url += kApplicationId;
    url += "&text=";
    url += percentEncode(gbkText);
    url += '&';
    url += pairs[static_cast<std::size_t>(pair)].fragment;
    return url;
}

std::string resultOf(std::string_view answer) {
    const std::size_t open = answer.find("<string");
    if (open == std::string_view::npos) return {};
    const std::size_t openEnd = answer.find('>', open);
    if (openEnd == std::string_view::npos) return {};
    const std::size_t close = answer.find("</string>", openEnd + 1);
    if (close == std::string_view::npos) return {};
    std::string result(answer.substr(openEnd + 1, close - openEnd - 1));
    for (std::size_t at = result.find("&#xD;"); at != std::string::npos; at = result.find("&#xD;", at))
        result.erase(at, 5);
    return gbk::fromUtf8(result);
}

}  // namespace penvox::translation
