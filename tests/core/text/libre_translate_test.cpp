#include "core/text/libre_translate.h"

#include "core/text/translation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace penvox::translation {
namespace {

TEST(LibreTranslate, TheWindowsPairsMapToTheServersCodes) {
    const struct {
        int pair;
        std::optional<LibreCodes> codes;
    } cases[] = {
        {0, LibreCodes{"zh", "en"}},   // 中--->英
        {1, LibreCodes{"zh", "ja"}},   // 中--->日
        {8, LibreCodes{"zh", "ko"}},   // 中--->朝鲜
        {9, LibreCodes{"zh", "nb"}},   // 中--->挪威: Norwegian is Bokmål to the service
        {11, LibreCodes{"zh", "id"}},  // 中--->印度尼西亚, which the designed service lacks
        {12, LibreCodes{"en", "zh"}},  // 英--->中
        {19, LibreCodes{"de", "zh"}},  // 德--->中
        {23, LibreCodes{"id", "zh"}},  // 印度尼西亚--->中
        {-1, std::nullopt},            // no pair chosen
        {24, std::nullopt},            // past the list
    };
    for (const auto& c : cases) EXPECT_EQ(libreCodes(c.pair), c.codes) << "pair " << c.pair;
}

// The list is twelve languages from Chinese, then the same twelve into it:
// each pair and its way back name the same two codes, Chinese on one side.
TEST(LibreTranslate, EveryPairAndItsWayBackHaveMirroredCodes) {
    ASSERT_EQ(languagePairs().size(), 24u);
    for (int there = 0; there < 12; ++there) {
        const std::optional<LibreCodes> out = libreCodes(there);
        const std::optional<LibreCodes> back = libreCodes(there + 12);
        ASSERT_TRUE(out && back) << "pair " << there;
        EXPECT_EQ(out->source, "zh");
        EXPECT_EQ(back->target, "zh");
        EXPECT_EQ(out->target, back->source) << languagePairs()[static_cast<std::size_t>(there)].entry;
        EXPECT_EQ(out->target.size(), 2u);
    }
}

TEST(LibreTranslate, TheTypedAddressIsMadeWholeOrRefused) {
    const struct {
        const char* typed;
        std::optional<std::string> server;
    } cases[] = {
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000"},
        {"  http://127.0.0.1:5000/ \t", "http://127.0.0.1:5000"},         // blanks and the last "/"
        {"127.0.0.1:5000", "http://127.0.0.1:5000"},                      // no scheme: http
        {"localhost:5000//", "http://localhost:5000"},                    //
        {"HTTPS://lt.example.org", "https://lt.example.org"},             // the scheme in lower case
        {"https://lt.example.org/translate", "https://lt.example.org"},   // the endpoint typed whole
        {"https://example.org/lt/translate/", "https://example.org/lt"},  // under a path
        {"https://example.org/lt/", "https://example.org/lt"},
        {"translate.example.org", "http://translate.example.org"},  // a host named so stays
        {"http://翻译.example", "http://翻译.example"},             // a host in Chinese is left to the network
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"http://", std::nullopt},                    // no host
        {"http:///translate", std::nullopt},          //
        {"https://:5000", std::nullopt},              //
        {"ftp://example.org", std::nullopt},          // not the web
        {"file:///etc/passwd", std::nullopt},         //
        {"http://exa mple.org", std::nullopt},        // a blank inside
        {"http://example.org/\x01", std::nullopt},    // a control character
        {"http://example.org/?key=1", std::nullopt},  // a query would end up before the path
        {"http://example.org/#here", std::nullopt},   //
    };
    for (const auto& c : cases) EXPECT_EQ(libreServer(c.typed), c.server) << '"' << c.typed << '"';
}

TEST(LibreTranslate, TheEndpointIsTheServersTranslatePath) {
    EXPECT_EQ(libreEndpoint("http://127.0.0.1:5000"), "http://127.0.0.1:5000/translate");
    EXPECT_EQ(libreEndpoint(*libreServer("https://example.org/lt/")), "https://example.org/lt/translate");
}

}  // namespace
}  // namespace penvox::translation
