#include "core/writing/announcement.h"

#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

namespace penvox::announcements {
namespace {

TEST(Announcement, MarkersAsThePageGivesThem) {
    const struct {
        const char* what;
        const char* page;
        const char* version;
        const char* text;
    } cases[] = {
        {"both pieces", "<P>最新版本为：8.2</P><P>软件公告：新年快乐</P>", "8.2", "新年快乐"},
        {"no end tag after the version", "<P>最新版本为：8.2", "", ""},
        {"a lower-case end tag does not end a piece", "最新版本为：8.2</p>x</P>", "8.2</p>x", ""},
        {"one line break", "软件公告：第一句。（换行）第二句。</P>", "", "第一句。\r\n第二句。"},
        {"two occurrences: the first", "最新版本为：8.2</P>最新版本为：9.0</P>", "8.2", ""},
        {"an empty page", "", "", ""},
        {"a page without markers", "<html><body>hello</body></html>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Announcement a = read(c.page);
        EXPECT_EQ(a.version, gbk::fromUtf8(c.version));
        EXPECT_EQ(a.text, gbk::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace penvox::announcements
