// "打印文本" over the real main window: only while writing, the editor's
// whole text as lines at its breaks, an empty editor as a job without text.
#include "app_harness.h"

#include <QPlainTextEdit>

namespace penvox::testing {
namespace {

class PrintingTest : public AppTest {
protected:
    void SetUp() override { startWindow(); }
    QAction* print() const { return menuItem(QStringLiteral("打印文本")); }
};

TEST_F(PrintingTest, TheWholeTextIsPrintedAtItsLineBreaksWhileWriting) {
    EXPECT_FALSE(print()->isEnabled());
    click(QStringLiteral("开始书写按钮"));
    ASSERT_TRUE(print()->isEnabled());
    window->editor().setUnicodeText(QStringLiteral("第一章 雪夜\r\n\r\n窗外的雪落了一夜。\r\nThe end."));
    print()->trigger();
    ASSERT_EQ(platform.printedJobs.size(), 1);
    EXPECT_EQ(platform.printedJobs[0], (QStringList{QStringLiteral("第一章 雪夜"), QString(),
                                                    QStringLiteral("窗外的雪落了一夜。"), QStringLiteral("The end.")}));
    EXPECT_TRUE(platform.messages.isEmpty());

    // An empty editor: a job with no text.
    window->form().editorBox->clear();
    print()->trigger();
    ASSERT_EQ(platform.printedJobs.size(), 2);
    EXPECT_EQ(platform.printedJobs[1], QStringList{QString()});

    window->features().writing.endWriting();
    EXPECT_FALSE(print()->isEnabled());
}

}  // namespace
}  // namespace penvox::testing
