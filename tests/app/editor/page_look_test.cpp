// 版式: the editor's font family, line height, paragraph spacing and column
// width, chosen on the settings panel's page of that name: applied the moment
// they are chosen, kept by the OK action, read back at the next start, and
// large-font mode still switching the size.
#include "app_harness.h"

#include "app/forms/texts.h"
#include "app/forms/writing_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QScrollBar>
#include <QTextBlock>

namespace penvox::testing {
namespace {

class PageLookTest : public AppTest {
protected:
    void SetUp() override { putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue); }
    WritingEditor* editor() const { return window->form().editorBox; }
    QComboBox* combo(const QString& name) const { return find<QComboBox>(name); }
    void choose(const QString& name, const QString& item) {
        const int index = combo(name)->findText(item);
        ASSERT_GE(index, 0) << name.toStdString() << " has no " << item.toStdString();
        combo(name)->setCurrentIndex(index);
    }
    QRectF block(int number) const {
        const QTextBlock b = editor()->document()->findBlockByNumber(number);
        return editor()->document()->documentLayout()->blockBoundingRect(b);
    }
    // Three paragraphs, the first long enough to wrap in the editor.
    void writeParagraphs() {
        click(QStringLiteral("开始书写按钮"));
        editor()->setPlainText(QString(120, QChar(0x6625)) + QStringLiteral("\n夏天。\n秋天。"));
        settle();
    }
};

TEST_F(PageLookTest, LineHeightAndParagraphSpacingMoveTheLinesAndTheCaretFollows) {
    startWindow();
    writeParagraphs();
    const int size = editor()->font().pixelSize();
    ASSERT_EQ(combo(QStringLiteral("行高"))->currentText(), QStringLiteral("1.5 倍"));
    const qreal usual = block(1).height();  // one line
    EXPECT_GE(usual, 1.5 * size);

    const struct {
        const char16_t* lineHeight;
        const char16_t* paragraph;
        double lineEms;       // the step from line to line, in font sizes
        double paragraphEms;  // the room after a paragraph, in steps
    } cases[] = {{u"2 倍", u"无", 2.0, 0}, {u"2.5 倍", u"一行", 2.5, 1}, {u"2 倍", u"半行", 2.0, 0.5}};
    for (const auto& c : cases) {
        choose(QStringLiteral("行高"), QString::fromUtf16(c.lineHeight));
        choose(QStringLiteral("段间距"), QString::fromUtf16(c.paragraph));
        settle();
        const double step = c.lineEms * size;
        const QString what = QString::fromUtf16(c.lineHeight) + QLatin1Char('/') + QString::fromUtf16(c.paragraph);
        EXPECT_DOUBLE_EQ(block(1).height(), step * (1 + c.paragraphEms)) << what.toStdString();
        const QTextBlock first = editor()->document()->firstBlock();
        ASSERT_GT(first.layout()->lineCount(), 1) << "the first paragraph should wrap";
        EXPECT_DOUBLE_EQ(block(0).height(), step * (first.layout()->lineCount() + c.paragraphEms));
        // Where the caret shows and where a click lands agree with the lines
        // as they now stand: the second paragraph's caret is below the first
        // paragraph, and a click on it comes back to it.
        QTextCursor endOfFirst(first);
        endOfFirst.movePosition(QTextCursor::EndOfBlock);
        editor()->setTextCursor(endOfFirst);
        const QRect firstCaret = editor()->cursorRect();
        QTextCursor second(editor()->document()->findBlockByNumber(1));
        editor()->setTextCursor(second);
        const QRect caret = editor()->cursorRect();
        EXPECT_GE(caret.top() - firstCaret.top(), step * (1 + c.paragraphEms) - 1) << what.toStdString();
        EXPECT_EQ(editor()->cursorForPosition(caret.center()).position(), second.position()) << what.toStdString();
    }

    // Kept by the OK action, and read back at the next start.
    window->features().panel.okAction();
    EXPECT_EQ(setting(QStringLiteral("版式"), QStringLiteral("行高")), QStringLiteral("20"));
    EXPECT_EQ(setting(QStringLiteral("版式"), QStringLiteral("段间距")), QStringLiteral("5"));
    window.reset();
    startWindow();
    EXPECT_EQ(combo(QStringLiteral("行高"))->currentText(), QStringLiteral("2 倍"));
    EXPECT_EQ(combo(QStringLiteral("段间距"))->currentText(), QStringLiteral("半行"));
    writeParagraphs();
    EXPECT_DOUBLE_EQ(block(1).height(), 2.0 * size * 1.5);
}

TEST_F(PageLookTest, ANarrowColumnStandsInTheMiddleAtEitherFontSize) {
    // The window as the first use leaves it: the editor 990 pixels wide.
    putSetting(QStringLiteral("软件设置"), QStringLiteral("宽度"), QStringLiteral("1118"));
    putSetting(QStringLiteral("软件设置"), QStringLiteral("高度"), QStringLiteral("839"));
    startWindow();
    ASSERT_GT(editor()->width(), 900);
    writeParagraphs();
    EXPECT_EQ(editor()->columnMargin(), 0);  // the whole editor
    choose(QStringLiteral("版心宽度"), QStringLiteral("40 字"));
    settle();
    const int normal = editor()->columnMargin();
    EXPECT_GT(normal, 0);
    // The column is as wide as 40 characters (and the document's margins), in the middle.
    const int charWidth = editor()->fontMetrics().horizontalAdvance(QChar(0x4E2D));
    EXPECT_NEAR(editor()->viewport()->width(), 40 * charWidth + 28, 2 + editor()->verticalScrollBar()->width());
    EXPECT_EQ(editor()->viewport()->x(), normal);
    // A line of the first paragraph holds at most 40 characters.
    EXPECT_LE(editor()->document()->firstBlock().layout()->lineAt(0).textLength(), 40);

    // F2: the larger size makes the column wider, still in the middle, and the
    // size goes back as it came.
    window->features().largeFont.keyboardSwitch();
    settle();
    EXPECT_EQ(editor()->font().pixelSize(), 25);
    EXPECT_LT(editor()->columnMargin(), normal);
    window->features().largeFont.keyboardSwitch();
    settle();
    EXPECT_EQ(editor()->font().pixelSize(), 16);
    EXPECT_EQ(editor()->columnMargin(), normal);

    choose(QStringLiteral("版心宽度"), QStringLiteral("整个编辑框"));
    settle();
    EXPECT_EQ(editor()->columnMargin(), 0);
}

TEST_F(PageLookTest, AChosenFamilyStaysWithEitherSizeAndIsKept) {
    startWindow();
    QComboBox* families = combo(QStringLiteral("版式字体"));
    ASSERT_EQ(families->itemText(0), QStringLiteral("默认字体"));
    ASSERT_GT(families->count(), 1) << "no Chinese font is installed";
    const QString family = families->itemText(families->count() - 1);
    families->setCurrentIndex(families->count() - 1);
    EXPECT_EQ(editor()->font().families().value(0), family);
    window->features().largeFont.keyboardSwitch();
    EXPECT_EQ(editor()->font().pixelSize(), 25);
    EXPECT_EQ(editor()->font().families().value(0), family);
    window->features().panel.okAction();
    EXPECT_EQ(setting(QStringLiteral("版式"), QStringLiteral("字体")), family);

    families->setCurrentIndex(0);
    EXPECT_EQ(editor()->font().families(), WritingEditor::defaultFamilies());
    EXPECT_EQ(editor()->font().pixelSize(), 25);
}

// A hand-edited or foreign setting.ini gives the usual page, never a broken one.
TEST_F(PageLookTest, StoredValuesThatAreNoChoiceGiveTheUsualPage) {
    putSetting(QStringLiteral("版式"), QStringLiteral("行高"), QStringLiteral("3"));
    putSetting(QStringLiteral("版式"), QStringLiteral("段间距"), QStringLiteral("-10"));
    putSetting(QStringLiteral("版式"), QStringLiteral("版心宽度"), QStringLiteral("7"));
    putSetting(QStringLiteral("版式"), QStringLiteral("字体"), QStringLiteral("没有这种字体"));
    startWindow();
    EXPECT_EQ(combo(QStringLiteral("行高"))->currentText(), QStringLiteral("1.5 倍"));
    EXPECT_EQ(combo(QStringLiteral("段间距"))->currentText(), QStringLiteral("无"));
    EXPECT_EQ(combo(QStringLiteral("版心宽度"))->currentText(), QStringLiteral("整个编辑框"));
    EXPECT_EQ(combo(QStringLiteral("版式字体"))->currentText(), QStringLiteral("默认字体"));
    EXPECT_EQ(editor()->font().families(), WritingEditor::defaultFamilies());
    EXPECT_EQ(window->state().preferences.lineHeight(), 15);
    EXPECT_EQ(window->state().preferences.pageFont(), QString());
}

}  // namespace
}  // namespace penvox::testing
