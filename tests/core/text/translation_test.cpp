#include "core/text/translation.h"

#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

namespace penvox::translation {
namespace {

TEST(Translation, EveryUtf8ByteIsPercentEncoded) {
    EXPECT_EQ(percentEncode(gbk::fromUtf8("中")), "%E4%B8%AD");
    EXPECT_EQ(percentEncode("a b"), "%61%20%62");
    EXPECT_EQ(percentEncode(gbk::fromUtf8("你好")), "%E4%BD%A0%E5%A5%BD");
}

TEST(Translation, TheRequestNamesItsTextAndPair) {
    EXPECT_EQ(requestUrl("api.example", gbk::fromUtf8("你好"), 0),
              "http://api.example/v2/Http.svc/Translate?appId=7A1C0E93B6D4F28E1B5C7A90D3E6F14B28C05A7E"
              "&text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en");
    EXPECT_TRUE(requestUrl("h", "x", 12)->ends_with("&from=en&to=zh-CHS"));
    EXPECT_FALSE(requestUrl("h", "x", 11));  // 印度尼西亚: no request
    EXPECT_FALSE(requestUrl("h", "x", 23));
    EXPECT_FALSE(requestUrl("h", "x", 24));
    EXPECT_EQ(languagePairs().size(), 24u);
}

TEST(Translation, TheResultLiesBetweenTheTags) {
    const char* ns = "<string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/\">";
    const struct {
        std::string answer;
        std::string result;
    } cases[] = {
        {std::string(ns) + "hello</string>", "hello"},
        {std::string(ns) + "line&#xD;\nnext&#xD;</string>", "line\nnext"},
        {"hello</string>", ""},  // no opening tag, although it ends right
        {std::string(ns) + "never closed", ""},
        {std::string(ns) + "你好</string>", gbk::fromUtf8("你好")},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(resultOf(c.answer), c.result) << c.answer;
}

}  // namespace
}  // namespace penvox::translation
