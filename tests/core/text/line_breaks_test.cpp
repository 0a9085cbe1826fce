#include "core/text/line_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

namespace breaks = penvox::breaks;

TEST(LineBreaks, EveryKindOfBreakBecomesTheOneAsked) {
    struct Case {
        std::string text, crlf, lf;
    };
    const Case cases[] = {
        {"", "", ""},
        {"a", "a", "a"},
        {"a\r\nb", "a\r\nb", "a\nb"},
        {"a\nb\rc", "a\r\nb\r\nc", "a\nb\nc"},
        {"\r\r\n\n", "\r\n\r\n\r\n", "\n\n\n"},  // CR, CR LF, LF: three breaks
        {"\n\r", "\r\n\r\n", "\n\n"},            // LF CR is two breaks, not one
        {"end\r", "end\r\n", "end\n"},
        {"\xb5\xe7\r\n\xd1\xa7", "\xb5\xe7\r\n\xd1\xa7", "\xb5\xe7\n\xd1\xa7"},  // GBK bytes untouched
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breaks::programForm(c.text), c.crlf) << c.text;
        EXPECT_EQ(breaks::withBreaks(c.text, "\n"), c.lf) << c.text;
    }
}

// Whatever the mixture of breaks, changing them twice is changing them once,
// the number of breaks never changes, and nothing but breaks is touched.
TEST(LineBreaks, PropertyBreaksAreCountedAndKeptAcrossForms) {
    std::mt19937 random(20261213);
    const char16_t alphabet[] = {u'a', u'\u4e00', u'\r', u'\n', u' ', u'\uff0c'};
    for (int round = 0; round < 2000; ++round) {
        std::u16string text;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];
        const std::u16string editor = breaks::editorForm(text);
        const std::u16string program = breaks::programForm(text);
        ASSERT_EQ(breaks::editorForm(editor), editor);
        ASSERT_EQ(breaks::programForm(program), program);
        ASSERT_EQ(breaks::editorForm(program), editor);
        ASSERT_EQ(breaks::programForm(editor), program);
        std::u16string withoutBreaks, editorWithout;
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n') withoutBreaks += c;
        for (char16_t c : editor)
            if (c != u'\n') editorWithout += c;
        ASSERT_EQ(editorWithout, withoutBreaks);
        ASSERT_EQ(program.size(), editor.size() + static_cast<size_t>(std::count(editor.begin(), editor.end(), u'\n')));
    }
}

}  // namespace
