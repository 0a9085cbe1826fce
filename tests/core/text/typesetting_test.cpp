#include "core/text/typesetting.h"

#include "core/text/gbk_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace penvox::typesetting {
namespace {

// As UTF-8, for the messages and the expected texts (through GB18030, which holds every character).
std::string utf8(const std::u16string& text) { return gbk::toUtf8(gbk::fromUtf16(text)); }

std::string typesetUtf8(const std::u16string& text, int blankLines = 1) {
    return utf8(typeset(text, Options{blankLines}));
}

TEST(Typesetting, EachRuleAndWhatMustStayAsItIs) {
    const struct {
        const char16_t* text;
        const char* want;
    } cases[] = {
        // Indent, blanks of every kind, empty paragraphs, breaks of every kind.
        {u"第一段", "　　第一段"},
        {u"  \t\u3000\u00A0第一段  \u3000", "　　第一段"},
        {u"第一段\r\n\r\n\r\n第二段\r第三段\n\n", "　　第一段\n\n　　第二段\n\n　　第三段"},
        {u"\n\n   \n", ""},
        // Half-width marks in Chinese text.
        {u"你好,世界.今天?明天!注意:一;二(三)", "　　你好，世界。今天？明天！注意：一；二（三）"},
        {u"他说: 好 .", "　　他说： 好 。"},
        {u"真的?!", "　　真的？！"},
        {u"等等...", "　　等等……"},
        {u"等等......然后", "　　等等……然后"},
        {u"等等。。。", "　　等等……"},
        {u"两个..", "　　两个。。"},
        // Marks that are not in Chinese text stay.
        {u"圆周率是3.14左右", "　　圆周率是3.14左右"},
        {u"一共1,000元", "　　一共1,000元"},
        {u"见https://a.b/c?d=1吧", "　　见https://a.b/c?d=1吧"},
        {u"网址example.com很好", "　　网址example.com很好"},
        {u"写信给a.b@example.com吧", "　　写信给a.b@example.com吧"},
        {u"Mr. Smith来了", "　　Mr. Smith来了"},
        {u"他说Hello, world然后走了", "　　他说Hello, world然后走了"},
        {u"Hello, world.", "　　Hello, world."},
        // A mark at the end of English in a Chinese sentence: its neighbour is Latin.
        {u"我用Python.", "　　我用Python."},
        // Quotes by turns, within a paragraph.
        {u"他说\"你好\"，又说\"再见\"。", "　　他说“你好”，又说“再见”。"},
        {u"\"开\n\"又开", "　　“开\n\n　　“又开"},
        {u"'单'和'双'", "　　‘单’和‘双’"},
        // Header lines are left as they are.
        {u"#####点击F4开始添加日程#####\n第一条,好", "#####点击F4开始添加日程#####\n\n　　第一条，好"},
        // A character beyond the BMP counts as Chinese.
        {u"\U00020087,好", "　　\xF0\xA0\x82\x87，好"},
    };
    for (const auto& c : cases) EXPECT_EQ(typesetUtf8(c.text), c.want) << utf8(c.text);
}

TEST(Typesetting, ParagraphsMayStandWithoutEmptyLines) {
    EXPECT_EQ(typesetUtf8(u"一\n\n二\n三", 0), "　　一\n　　二\n　　三");
}

TEST(Typesetting, TheCaretsParagraphIsFoundInTheResult) {
    const std::u16string text = u"一\n\n\n二\n#头\n三";
    // Lines 0 一, 1-2 empty, 3 二, 4 #头, 5 三.
    const int want[] = {0, 0, 0, 1, 2, 3};
    for (int line = 0; line < 6; ++line) EXPECT_EQ(paragraphOfLine(text, line), want[line]) << line;
    EXPECT_EQ(paragraphOfLine(u"\n\n一", 0), 0);
    EXPECT_EQ(paragraphOfLine(text, 99), 3);
}

// Random chapters from an alphabet of everything the rules look at.
std::u16string randomChapter(std::mt19937& random) {
    static const std::u16string pieces[] = {
        u"春", u"天", u"的", u"雨", u"a", u"Z", u"3",  u"0",  u",",    u".",      u"?",         u"!",  u":",
        u";",  u"(",  u")",  u"\"", u"'", u" ", u"\t", u"\n", u"\r\n", u"\r",     u"　",        u"，", u"。",
        u"“",  u"…",  u"#",  u"/",  u"@", u"-", u"。", u"的", u"好",   u"\uFEFF", u"\U00020087"};
    std::u16string text;
    const int length = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < length; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    return text;
}

// What no rule may touch: every character but blanks, breaks, marks and quotes.
std::u16string kept(const std::u16string& text) {
    static const std::u16string touched = u" \t\r\n\u3000\u00A0\uFEFF,.?!:;()\"'，。？！：；（）“”‘’…";
    std::u16string out;
    for (const char16_t c : text)
        if (touched.find(c) == std::u16string::npos) out += c;
    return out;
}

TEST(Typesetting, TwiceIsOnceAndOnlyBlanksMarksAndQuotesChange) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 20000; ++round) {
        const std::u16string text = randomChapter(random);
        for (const int blankLines : {0, 1}) {
            const std::u16string once = typeset(text, Options{blankLines});
            ASSERT_EQ(typeset(once, Options{blankLines}), once) << utf8(text);
            ASSERT_EQ(kept(once), kept(text)) << utf8(text);
        }
    }
}

}  // namespace
}  // namespace penvox::typesetting
