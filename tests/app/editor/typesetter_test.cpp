// 一键排版 in the window: Ctrl+Shift+L (and the 编辑 menu) while writing
// rewrites the text in one step Ctrl+Z takes back, the caret on its
// paragraph; the choice of no empty lines is the 版式 page's and is kept.
#include "app_harness.h"

#include "app/forms/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace penvox::testing {
namespace {

class TypesetterTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        startWindow();
    }
    QPlainTextEdit* editor() { return find<QPlainTextEdit>(QStringLiteral("编辑框1")); }
    void ctrlShiftL() {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // A chapter with the caret at the end of its second paragraph ("他说...").
    void writeChapter() {
        click(QStringLiteral("开始书写按钮"));
        editor()->setPlainText(QStringLiteral("  夜里下了雪,很大.\n\n\n他说\"冷\"...\n圆周率3.14"));
        QTextCursor caret(editor()->document()->findBlockByNumber(3));
        caret.movePosition(QTextCursor::EndOfBlock);
        editor()->setTextCursor(caret);
    }
};

TEST_F(TypesetterTest, TheKeyTypesetsInOneStepThatUndoTakesBack) {
    writeChapter();
    const QString before = editor()->toPlainText();
    ctrlShiftL();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("　　夜里下了雪，很大。\n\n　　他说“冷”……\n\n　　圆周率3.14"));
    // The caret is where it was: the end of the second paragraph.
    EXPECT_EQ(editor()->textCursor().blockNumber(), 2);
    EXPECT_TRUE(editor()->textCursor().atBlockEnd());
    editor()->undo();
    EXPECT_EQ(editor()->toPlainText(), before);
    editor()->redo();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("　　夜里下了雪，很大。\n\n　　他说“冷”……\n\n　　圆周率3.14"));
    // Typeset again, nothing changes.
    menuItem(QStringLiteral("一键排版（Ctrl+Shift+L）"))->trigger();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("　　夜里下了雪，很大。\n\n　　他说“冷”……\n\n　　圆周率3.14"));
}

TEST_F(TypesetterTest, ParagraphsWithoutEmptyLinesAreAChoiceThatIsKept) {
    auto* choice = find<QComboBox>(QStringLiteral("排版空行"));
    ASSERT_EQ(choice->currentText(), QStringLiteral("段间空一行"));
    choice->setCurrentIndex(choice->findText(QStringLiteral("段间不空行")));
    writeChapter();
    ctrlShiftL();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("　　夜里下了雪，很大。\n　　他说“冷”……\n　　圆周率3.14"));
    EXPECT_EQ(editor()->textCursor().blockNumber(), 1);
    window->features().panel.okAction();
    EXPECT_EQ(setting(QStringLiteral("版式"), QStringLiteral("排版空行")), QStringLiteral("0"));
    window.reset();
    startWindow();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("排版空行"))->currentText(), QStringLiteral("段间不空行"));
}

TEST_F(TypesetterTest, NothingHappensWhileNotWriting) {
    const QString greeting = editor()->toPlainText();
    ctrlShiftL();
    window->features().typesetter.typesetCommand();
    EXPECT_EQ(editor()->toPlainText(), greeting);
}

}  // namespace
}  // namespace penvox::testing
