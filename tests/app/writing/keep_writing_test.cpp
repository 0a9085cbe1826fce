// Ctrl+S: the same save as 立刻保存, but the writing goes on: the text, the
// caret and the undo history stay, the status bar says when it was saved, and
// once a text has its file a later Ctrl+S writes there without a question.
#include "document_fixture.h"

#include "app/forms/pane_status_bar.h"
#include "core/cipher/text_cipher.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTextCursor>

namespace penvox::testing {
namespace {

class KeepWritingTest : public DocumentsTest {
protected:
    // Ctrl+S in the editor of the active window (a modal window just closed
    // gives the activation back on a desktop; offscreen it has to be given).
    void ctrlS() {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(find<QPlainTextEdit>(QStringLiteral("编辑框1")), Qt::Key_S, Qt::ControlModifier);
    }
    QPlainTextEdit* editor() { return find<QPlainTextEdit>(QStringLiteral("编辑框1")); }
    QString tipPane() { return window->form().statusBar->paneText(2); }
    QStringList versionsOf(const QString& stem) const {
        return QDir(runDir.path() + QStringLiteral("/备份/历史/") + stem).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(KeepWritingTest, ANewTextAsksForItsPlaceOnceAndTheWritingGoesOn) {
    find<QLineEdit>(QStringLiteral("章节名称"))->setText(QStringLiteral("第一章"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("风起了。"));
    const int caret = editor()->textCursor().position();
    platform.answerNextSaveDialog(at(QStringLiteral("第一章.txt")));
    ctrlS();
    ASSERT_EQ(platform.dialogs.size(), 1);
    EXPECT_EQ(readFile(at(QStringLiteral("第一章.txt"))), gbk(QStringLiteral("第一章\r\n风起了。")));
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), QStringLiteral("第一章\r\n风起了。"));
    EXPECT_EQ(editor()->textCursor().position(), caret);
    EXPECT_TRUE(editor()->document()->isUndoAvailable());
    EXPECT_EQ(tipPane(), QStringLiteral("已保存 09:05"));

    // Typing on, then Ctrl+S again: the same file, no dialog, no question; the
    // text the file held before is kept as a version.
    typeAtEnd(QStringLiteral("雨来了。"));
    platform.setNow(2017, 5, 1, 10, 30, 0);
    ctrlS();
    EXPECT_EQ(platform.dialogs.size(), 1);
    EXPECT_EQ(readFile(at(QStringLiteral("第一章.txt"))), gbk(QStringLiteral("第一章\r\n风起了。雨来了。")));
    EXPECT_EQ(versionsOf(QStringLiteral("第一章")).size(), 1);
    EXPECT_EQ(tipPane(), QStringLiteral("已保存 10:30"));
    EXPECT_TRUE(window->state().writing);

    // 立刻保存 still ends the writing, over the same file once asked.
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
}

TEST_F(KeepWritingTest, ACancelledDialogOrAFailedWriteSavesNothingAndAsksAgain) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("草稿"));
    const QString text = editorText();
    platform.answerNextSaveDialog(QString());  // cancelled
    ctrlS();
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), text);
    EXPECT_TRUE(window->state().document.path.isEmpty());

    // A folder that does not exist: the message says the text is still there, and the next Ctrl+S asks again.
    platform.answerNextSaveDialog(runDir.path() + QStringLiteral("/没有/草稿.txt"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("您的文字仍在编辑框中，没有丢失。"));
    ctrlS();
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), text);
    platform.answerNextSaveDialog(at(QStringLiteral("草稿.txt")));
    ctrlS();
    EXPECT_EQ(platform.dialogs.size(), 3);
    EXPECT_EQ(readFile(at(QStringLiteral("草稿.txt"))), gbk(text));
}

TEST_F(KeepWritingTest, AnOpenedDocumentIsAskedAboutOnceAndAnEncryptedOneKeepsItsPassword) {
    const std::string key = kFixedKey + toGbk(QStringLiteral("密码"));
    writeFile(at(QStringLiteral("日记.pxt")),
              QByteArray::fromStdString(cipher::encrypt(toGbk(QStringLiteral("这是一篇旧的日记，写于春天。")), key)));
    answerPassword(QStringLiteral("密码"));
    window->features().opening.dropFile(at(QStringLiteral("日记.pxt")));
    ASSERT_TRUE(window->state().writing);
    typeAtEnd(QStringLiteral("新的"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    answerPassword(QStringLiteral("密码"));
    ctrlS();
    EXPECT_EQ(cipher::decrypt(readFile(at(QStringLiteral("日记.pxt"))).toStdString(), key),
              toGbk(QStringLiteral("这是一篇旧的日记，写于春天。新的")));
    EXPECT_TRUE(window->state().writing);
    // The second time: no question, no password window, the same password.
    typeAtEnd(QStringLiteral("又一行"));
    ctrlS();
    EXPECT_EQ(cipher::decrypt(readFile(at(QStringLiteral("日记.pxt"))).toStdString(), key),
              toGbk(QStringLiteral("这是一篇旧的日记，写于春天。新的又一行")));
    EXPECT_TRUE(window->state().writing);
}

// 新建文档编码: a new text is first saved in the encoding chosen on the
// settings panel (UTF-8 with LF line ends) and keeps it; a document that came
// from a file keeps its own; the choice is kept in setting.ini by the OK action.
TEST_F(KeepWritingTest, ANewTextIsSavedInTheEncodingChosenForNewTextsAndAnOpenedOneKeepsItsOwn) {
    auto* encoding = find<QComboBox>(QStringLiteral("新建文档编码"));
    ASSERT_EQ(encoding->currentText(), QStringLiteral("GBK"));
    encoding->setCurrentIndex(1);
    ASSERT_EQ(encoding->currentText(), QStringLiteral("UTF-8"));

    find<QLineEdit>(QStringLiteral("章节名称"))->setText(QStringLiteral("第一章"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("风起了。\r\n雨来了。"));
    platform.answerNextSaveDialog(at(QStringLiteral("第一章.txt")));
    ctrlS();
    EXPECT_EQ(readFile(at(QStringLiteral("第一章.txt"))), QStringLiteral("第一章\n风起了。\n雨来了。").toUtf8());
    // Saved again, it stays UTF-8.
    typeAtEnd(QStringLiteral("完"));
    ctrlS();
    EXPECT_EQ(readFile(at(QStringLiteral("第一章.txt"))), QStringLiteral("第一章\n风起了。\n雨来了。完").toUtf8());
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    ASSERT_FALSE(window->state().writing);

    // A GBK document opened and saved stays GBK with its CR LF.
    writeFile(at(QStringLiteral("旧稿.txt")), gbk(QStringLiteral("旧稿\r\n春天。")));
    window->features().opening.dropFile(at(QStringLiteral("旧稿.txt")));
    ASSERT_TRUE(window->state().writing);
    typeAtEnd(QStringLiteral("夏天。"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    ctrlS();
    EXPECT_EQ(readFile(at(QStringLiteral("旧稿.txt"))), gbk(QStringLiteral("旧稿\r\n春天。夏天。")));

    // The OK action keeps the choice.
    window->features().panel.okAction();
    EXPECT_EQ(setting(QStringLiteral("文本设置"), QStringLiteral("新建文档编码")), QStringLiteral("1"));
}

}  // namespace
}  // namespace penvox::testing
