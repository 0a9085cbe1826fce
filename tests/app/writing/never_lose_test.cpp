// The paths that could lose a writer's text, each closed: a cancelled save at
// shut-down, keys and drops inside a save, files that cannot be written back
// as they are, line ends, encrypted documents and their backups, the history
// of versions behind every overwrite, and long titles.
#include "writing/document_fixture.h"

#include "../support/file_size_limit.h"
#include "../support/new_files_refused.h"

#include "app/writing/backup.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/document_files.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>
#include <QThread>

#include <sys/resource.h>
#include <chrono>
#include <csignal>

namespace penvox::testing {
namespace {

class NeverLoseTest : public DocumentsTest {
protected:
    QString backupDir() const { return runDir.path() + QStringLiteral("/备份"); }
    QStringList versionsOf(const QString& stem) const {
        return QDir(backupDir() + QStringLiteral("/历史/") + stem).entryList(QDir::Files, QDir::Name);
    }
    void switchBackupOn() {
        find<QCheckBox>(QStringLiteral("自动保存"))->setChecked(true);
        QDir().mkpath(backupDir());
    }
    // Opens a document from the folder, as a drop on the idle window does.
    void open(const QString& name, const QByteArray& bytes) {
        writeFile(at(name), bytes);
        window->features().opening.dropFile(at(name));
        ASSERT_TRUE(window->state().writing) << name.toStdString();
    }
    // A drop on the main window, as its drop event hands it over.
    void dropOnWindow(QMimeData* data) {
        QDropEvent drop(QPointF(100, 200), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        window->features().opening.drop(&drop);
    }
};

// 1. A cancelled save at shut-down keeps the program open, writing.
TEST_F(NeverLoseTest, ClosingWhileWritingAndCancellingTheSaveKeepsEverything) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("一整夜写下的字"));
    const QString text = editorText();
    platform.answerNextSaveDialog({});  // the save dialog closed
    click(QStringLiteral("关闭按钮"));
    settle();
    EXPECT_EQ(platform.programEnds, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), text);

    // The same with an opened document: Cancel in the question, then a
    // password window closed without confirming.
    window->features().writing.endWriting();
    open(QStringLiteral("a.txt"), gbk(QStringLiteral("原稿")));
    typeAtEnd(QStringLiteral("新增"));
    platform.answerNextMessage(Answer::Cancel, kOverwrite);
    window->close();
    EXPECT_EQ(platform.programEnds, 0);
    EXPECT_TRUE(window->state().writing);

    window->features().writing.endWriting();
    answerPassword({});
    open(QStringLiteral("b.pxt"), QByteArray::fromStdString(cipher::encrypt("pxt", kFixedKey)));
    typeAtEnd(QStringLiteral("改动"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    onNextModal(QStringLiteral("pxt密码输入"), [](QWidget* passwordWindow) { passwordWindow->close(); });
    window->close();
    EXPECT_EQ(platform.programEnds, 0);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(readFile(at(QStringLiteral("b.pxt"))), QByteArray::fromStdString(cipher::encrypt("pxt", kFixedKey)));
}

// 2. F9 while a question or the password window of a save is open does
// nothing; a drop then is refused; a save whose writing ended meanwhile
// writes nothing.
TEST_F(NeverLoseTest, KeysAndDropsInsideASaveDoNothing) {
    open(QStringLiteral("c.txt"), gbk(QStringLiteral("第一稿")));
    typeAtEnd(QStringLiteral("，第二稿"));
    platform.duringNextMessage([this] { platform.pressRegisteredKey(vk::F9); });
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(readFile(at(QStringLiteral("c.txt"))), gbk(QStringLiteral("第一稿，第二稿")));
}

TEST_F(NeverLoseTest, F9InsideThePasswordWindowDoesNothing) {
    const QString path = at(QStringLiteral("d.pxt"));
    writeFile(path, QByteArray::fromStdString(cipher::encrypt("secret", kFixedKey + "pw")));
    answerPassword(QStringLiteral("pw"));
    window->features().opening.dropFile(path);
    typeAtEnd(QStringLiteral("+more"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    onNextModal(QStringLiteral("pxt密码输入"), [this](QWidget* passwordWindow) {
        platform.pressRegisteredKey(vk::F9);  // would ask to clear: no box may come
        QTest::mouseClick(passwordWindow->findChild<QPushButton*>(QStringLiteral("信息2")), Qt::LeftButton);
    });
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
    EXPECT_EQ(cipher::decrypt(readFile(path).toStdString(), kFixedKey + "pw"), "secret+more");
}

TEST_F(NeverLoseTest, ADropInsideTheSaveDialogIsRefused) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("正文"));
    writeFile(at(QStringLiteral("other.txt")), "other");
    platform.duringNextDialog([this] {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(at(QStringLiteral("other.txt")))});
        dropOnWindow(data);
        delete data;
    });
    platform.answerNextSaveDialog(at(QStringLiteral("saved.txt")));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_TRUE(readFile(at(QStringLiteral("saved.txt"))).endsWith(gbk(QStringLiteral("正文"))));
    EXPECT_FALSE(window->state().writing);  // the save ended the writing; nothing else was opened
    EXPECT_TRUE(window->state().document.path.isEmpty());
}

TEST_F(NeverLoseTest, ASaveWhoseWritingEndedMeanwhileWritesNothing) {
    open(QStringLiteral("e.txt"), gbk(QStringLiteral("原文")));
    typeAtEnd(QStringLiteral("！"));
    platform.duringNextMessage([this] { window->features().writing.endWriting(); });
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(readFile(at(QStringLiteral("e.txt"))), gbk(QStringLiteral("原文")));
}

// 3. A file that would not come back byte for byte opens with a warning, and
// saving it goes through the save dialog; its file is never written.
TEST_F(NeverLoseTest, AFileThatCannotBeWrittenBackUnchangedIsNeverWrittenOver) {
    struct Case {
        QString name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {QStringLiteral("utf16.txt"), QByteArray("a\0b\0c\0", 6), QStringLiteral("零字节")},
        {QStringLiteral("broken.txt"), QByteArray("ok\xFF") + gbk(QStringLiteral("文")),
         QStringLiteral("读不出的字节")},
        {QStringLiteral("mixed.txt"), QByteArray("one\r\ntwo\nthree"), QStringLiteral("换行符")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        writeFile(at(c.name), c.bytes);
        platform.answerNextMessage(Answer::Ok, c.reason);
        window->features().opening.dropFile(at(c.name));
        ASSERT_TRUE(window->state().writing);
        EXPECT_TRUE(editorText().size() > 1);  // nothing cut at a zero byte
        // Saving asks for a place instead of the overwrite question.
        platform.answerNextSaveDialog({});
        click(QStringLiteral("开始书写按钮"));
        ASSERT_EQ(platform.dialogs.last().kind, QStringLiteral("save"));
        EXPECT_TRUE(window->state().writing);
        EXPECT_EQ(readFile(at(c.name)), c.bytes);
        window->features().writing.endWriting();
    }
}

// 4 and 5. Short GBK reads as GBK; line ends are kept; an unchanged LF file
// saves nothing at shut-down.
TEST_F(NeverLoseTest, EncodingAndLineEndsComeBackAsTheyWere) {
    open(QStringLiteral("short.txt"), gbk(QStringLiteral("小说")));
    EXPECT_EQ(editorText(), QStringLiteral("小说"));
    typeAtEnd(QStringLiteral("家"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(readFile(at(QStringLiteral("short.txt"))), gbk(QStringLiteral("小说家")));

    // Two traditional characters whose GBK bytes are also UTF-8 (of "댌W").
    open(QStringLiteral("traditional.txt"), gbk(QStringLiteral("電學")));
    EXPECT_EQ(editorText(), QStringLiteral("電學"));
    typeAtEnd(QStringLiteral("是"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(readFile(at(QStringLiteral("traditional.txt"))), gbk(QStringLiteral("電學是")));

    open(QStringLiteral("unix.txt"), QStringLiteral("第一行\n第二行\n").toUtf8());
    typeAtEnd(QStringLiteral("第三行"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(readFile(at(QStringLiteral("unix.txt"))), QStringLiteral("第一行\n第二行\n第三行").toUtf8());

    // Opened and left as it was: shut-down asks nothing and writes nothing.
    open(QStringLiteral("unix.txt"), QStringLiteral("第一行\n第二行\n").toUtf8());
    window->close();
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_EQ(readFile(at(QStringLiteral("unix.txt"))), QStringLiteral("第一行\n第二行\n").toUtf8());
}

// 7. An encrypted document goes back over its file only when its text
// changed, and under another password only when the writer says so; the
// previous file is kept as a version.
TEST_F(NeverLoseTest, AnEncryptedDocumentIsRewrittenOnlyWhenItChanged) {
    const QString path = at(QStringLiteral("日记本.pxt"));
    const QByteArray original = QByteArray::fromStdString(cipher::encrypt("abc", kFixedKey + "pw"));
    writeFile(path, original);
    // Opened, however it decrypted (a wrong password can give text too), and
    // left unchanged: "是" writes nothing.
    answerPassword(QStringLiteral("pw"));
    window->features().opening.dropFile(path);
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    answerPassword(QStringLiteral("pw"));
    const QDateTime modified = QFileInfo(path).lastModified();
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);

    // Changed, under a new password: asked first; "否" writes nothing.
    answerPassword(QStringLiteral("pw"));
    window->features().opening.dropFile(path);
    typeAtEnd(QStringLiteral("d"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    answerPassword(QStringLiteral("new"));
    platform.answerNextMessage(Answer::No, QStringLiteral("新的密码"));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(readFile(path), original);
    // "是": written under the new password, the old file kept as a version.
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    answerPassword(QStringLiteral("new"));
    platform.answerNextMessage(Answer::Yes, QStringLiteral("新的密码"));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
    EXPECT_EQ(cipher::decrypt(readFile(path).toStdString(), kFixedKey + "new"), "abcd");
    const QStringList versions = versionsOf(QStringLiteral("日记本"));
    ASSERT_EQ(versions.size(), 1);
    EXPECT_TRUE(versions[0].endsWith(QStringLiteral(".pxt")));
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/历史/日记本/") + versions[0]), original);
}

// 8. The backup of an encrypted document is encrypted under its key.
TEST_F(NeverLoseTest, BackupsOfEncryptedDocumentsAreEncrypted) {
    switchBackupOn();
    const QString path = at(QStringLiteral("私密.pxt"));
    writeFile(path, QByteArray::fromStdString(cipher::encrypt(toGbk(QStringLiteral("秘密")), kFixedKey + "pw")));
    answerPassword(QStringLiteral("pw"));
    window->features().opening.dropFile(path);
    typeAtEnd(QStringLiteral("二"));
    window->features().backup.flush();
    EXPECT_FALSE(QFile::exists(backupDir() + QStringLiteral("/私密.txt")));
    const QByteArray copy = readFile(backupDir() + QStringLiteral("/私密.pxt"));
    EXPECT_EQ(fromGbk(cipher::decrypt(copy.toStdString(), kFixedKey + "pw")), QStringLiteral("秘密二"));
    EXPECT_FALSE(copy.contains(gbk(QStringLiteral("秘密"))));
    window->features().writing.endWriting();

    // A new text saved as an encrypted document: its clear copy goes.
    find<QLineEdit>(QStringLiteral("章节名称"))->setText(QStringLiteral("新稿"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("不给别人看"));
    window->features().backup.flush();
    ASSERT_TRUE(QFile::exists(backupDir() + QStringLiteral("/新稿.txt")));
    platform.answerNextSaveDialog(at(QStringLiteral("新稿.pxt")));
    answerPassword(QStringLiteral("k"));
    click(QStringLiteral("开始书写按钮"));
    window->features().backup.flush();
    EXPECT_FALSE(QFile::exists(backupDir() + QStringLiteral("/新稿.txt")));
    const QByteArray encrypted = readFile(backupDir() + QStringLiteral("/新稿.pxt"));
    EXPECT_TRUE(
        fromGbk(cipher::decrypt(encrypted.toStdString(), kFixedKey + "k")).endsWith(QStringLiteral("不给别人看")));
}

// A new text saved as an encrypted document where 备份/<title>.pxt holds an
// earlier text under the same title: that copy goes to the history like any
// replaced copy, and the new text's copy is there, encrypted, before its
// clear copy goes.
TEST_F(NeverLoseTest, EncryptingTheCopiesKeepsAnEarlierTextsCopyUnderTheSameTitle) {
    switchBackupOn();
    const QByteArray earlier =
        QByteArray::fromStdString(cipher::encrypt(toGbk(QStringLiteral("旧稿")), kFixedKey + "old"));
    writeFile(backupDir() + QStringLiteral("/新稿.pxt"), earlier);
    find<QLineEdit>(QStringLiteral("章节名称"))->setText(QStringLiteral("新稿"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("不给别人看"));
    window->features().backup.flush();  // the clear copy is written; nothing waits
    ASSERT_TRUE(QFile::exists(backupDir() + QStringLiteral("/新稿.txt")));
    platform.answerNextSaveDialog(at(QStringLiteral("新稿.pxt")));
    answerPassword(QStringLiteral("k"));
    click(QStringLiteral("开始书写按钮"));
    window->features().backup.flush();

    const QByteArray copy = readFile(backupDir() + QStringLiteral("/新稿.pxt"));
    EXPECT_TRUE(fromGbk(cipher::decrypt(copy.toStdString(), kFixedKey + "k")).endsWith(QStringLiteral("不给别人看")))
        << "the new text's copy is there, encrypted";
    EXPECT_FALSE(QFile::exists(backupDir() + QStringLiteral("/新稿.txt")));
    const QStringList versions = versionsOf(QStringLiteral("新稿"));
    ASSERT_EQ(versions.size(), 1);
    EXPECT_TRUE(versions[0].endsWith(QStringLiteral(".pxt")));
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/历史/新稿/") + versions[0]), earlier);
}

// 8b. A change of the text reaches the writer when the writer is ready for
// it, with the text as it stands then; a copy still waiting when the writing
// ends, the text is about to be encrypted, the switch goes off or the window
// goes is the text it was made for, and never the closing words.
TEST_F(NeverLoseTest, ACopyWaitingForTheWriterIsTheTextItWasMadeFor) {
    switchBackupOn();
    Backup& backup = window->features().backup;
    auto* titleBox = find<QLineEdit>(QStringLiteral("章节名称"));
    titleBox->setText(QStringLiteral("甲"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("第一稿"));
    backup.flush();  // the writer rests from here on
    const QString copyOfJia = backupDir() + QStringLiteral("/甲.txt");
    // (each copy begins with the title's line)
    auto copyEndsWith = [&](const QString& path, const QString& text) {
        return readFile(path).endsWith(gbk(QStringLiteral("\r\n") + text));
    };

    // Typing on during the rest: the newest text is written once it is over,
    // without a flush.
    typeAtEnd(QStringLiteral("续"));
    typeAtEnd(QStringLiteral("写"));
    QElapsedTimer waited;
    waited.start();
    while (!copyEndsWith(copyOfJia, QStringLiteral("第一稿续写")) && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(copyEndsWith(copyOfJia, QStringLiteral("第一稿续写")));

    // From here on the writer rests for an hour after each copy, so a change
    // surely waits.
    backup.writer().setShortestRest(std::chrono::hours(1));
    backup.flush();

    // The writing ends while a copy waits: the copy is the text, and the
    // closing words that take its place in the editor are not copied.
    typeAtEnd(QStringLiteral("完"));
    ASSERT_TRUE(backup.copyWaiting());
    window->features().writing.endWriting();
    backup.flush();
    EXPECT_TRUE(copyEndsWith(copyOfJia, QStringLiteral("第一稿续写完")));

    // A new text saved as an encrypted document while its clear copy waits:
    // that copy is written, then encrypted with the others.
    titleBox->setText(QStringLiteral("乙"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("私"));
    backup.flush();
    typeAtEnd(QStringLiteral("密"));
    ASSERT_TRUE(backup.copyWaiting());
    platform.answerNextSaveDialog(at(QStringLiteral("乙.pxt")));
    answerPassword(QStringLiteral("k"));
    click(QStringLiteral("开始书写按钮"));
    backup.flush();
    EXPECT_FALSE(QFile::exists(backupDir() + QStringLiteral("/乙.txt")));
    const QString copyOfYi = backupDir() + QStringLiteral("/乙.pxt");
    auto decrypted = [&] { return fromGbk(cipher::decrypt(readFile(copyOfYi).toStdString(), kFixedKey + "k")); };
    EXPECT_TRUE(decrypted().endsWith(QStringLiteral("私密")));
    EXPECT_TRUE(copyEndsWith(copyOfJia, QStringLiteral("第一稿续写完")));

    // The switch goes off while a copy waits: the change made while it was
    // on is written, the one after it is not.
    titleBox->setText(QStringLiteral("丙"));
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("一"));
    backup.flush();
    const QString copyOfBing = backupDir() + QStringLiteral("/丙.txt");
    typeAtEnd(QStringLiteral("二"));
    ASSERT_TRUE(backup.copyWaiting());
    find<QCheckBox>(QStringLiteral("自动保存"))->setChecked(false);
    typeAtEnd(QStringLiteral("三"));
    backup.flush();
    EXPECT_TRUE(copyEndsWith(copyOfBing, QStringLiteral("一二")));

    // The window goes while a copy waits: the copy is written on the way.
    find<QCheckBox>(QStringLiteral("自动保存"))->setChecked(true);
    typeAtEnd(QStringLiteral("四"));
    ASSERT_TRUE(backup.copyWaiting());
    window.reset();
    EXPECT_TRUE(copyEndsWith(copyOfBing, QStringLiteral("一二三四")));
}

// 9. The copy of another session, a copy that shrinks by more than a
// quarter, ten minutes of writing and every overwrite are kept as versions.
TEST_F(NeverLoseTest, VersionsAreKeptBehindTheLiveCopy) {
    switchBackupOn();
    const QString stem = QStringLiteral("第一章");
    auto* titleBox = find<QLineEdit>(QStringLiteral("章节名称"));
    titleBox->setText(stem);
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("昨夜写下的一整段文字，很长很长。"));
    window->features().backup.flush();
    EXPECT_TRUE(versionsOf(stem).isEmpty());
    const QByteArray yesterday = readFile(backupDir() + QStringLiteral("/第一章.txt"));

    // A crash, and the next start opens another text under the same title:
    // the copy that held the unsaved text becomes a version first.
    window->features().writing.endWriting();
    titleBox->setText(stem);
    click(QStringLiteral("开始书写按钮"));
    window->features().backup.flush();
    ASSERT_EQ(versionsOf(stem).size(), 1);
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/历史/第一章/") + versionsOf(stem)[0]), yesterday);

    // A mistaken deletion of most of the text.
    typeAtEnd(QStringLiteral("今天又写了很多很多很多很多很多很多的字。"));
    window->features().backup.flush();
    auto* editor = find<QPlainTextEdit>(QStringLiteral("编辑框1"));
    editor->selectAll();
    editor->textCursor().removeSelectedText();
    QTextCursor cursor = editor->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(QStringLiteral("x"));
    window->features().backup.flush();
    EXPECT_EQ(versionsOf(stem).size(), 2);

    // Ten minutes of writing later, the copy is kept again.
    platform.setNow(2017, 5, 1, 9, 16, 0);
    typeAtEnd(QStringLiteral("y"));
    window->features().backup.flush();
    EXPECT_EQ(versionsOf(stem).size(), 3);
    // From here on a change waits an hour for its copy.
    window->features().backup.writer().setShortestRest(std::chrono::hours(1));
    typeAtEnd(QStringLiteral("z"));  // but not at every key
    window->features().backup.flush();
    EXPECT_EQ(versionsOf(stem).size(), 3);
    const QByteArray live = readFile(backupDir() + QStringLiteral("/第一章.txt"));

    // Ten minutes later a change is taken back before its copy is written:
    // the copy is what the file holds already, and no version is kept of it.
    platform.setNow(2017, 5, 1, 9, 27, 0);
    typeAtEnd(QStringLiteral("w"));
    editor->moveCursor(QTextCursor::End);
    editor->textCursor().deletePreviousChar();
    ASSERT_TRUE(window->features().backup.copyWaiting());
    window->features().backup.flush();
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/第一章.txt")), live);
    EXPECT_EQ(versionsOf(stem).size(), 3);
}

TEST_F(NeverLoseTest, EverySaveOverAFileKeepsItsPreviousContent) {
    open(QStringLiteral("稿.txt"), gbk(QStringLiteral("旧的")));
    typeAtEnd(QStringLiteral("新的"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    const QStringList versions = versionsOf(QStringLiteral("稿"));
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/历史/稿/") + versions[0]), gbk(QStringLiteral("旧的")));
}

// A folder that takes no new file lets its document be written only in
// place: after its old content is kept as a version, and a write that fails
// half-way puts the old content back and says so.
TEST_F(NeverLoseTest, AnInPlaceSaveThatFailsHalfWayPutsTheOldContentBack) {
    const QByteArray old = gbk(QStringLiteral("旧的开头。")) + QByteArray(100, 'o') + gbk(QStringLiteral("旧的结尾。"));
    open(QStringLiteral("稿.txt"), old);
    typeAtEnd(QString(6000, QLatin1Char('n')));
    const QString text = editorText();
    const NewFilesRefused refused(localPath(docs));
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";
    const QString path = at(QStringLiteral("稿.txt"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败"));
    {
        const FileSizeLimit limit(4096);
        click(QStringLiteral("开始书写按钮"));
    }
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages.last().text,
              QStringLiteral("保存失败：") + path +
                  QStringLiteral("\r\n原因：文件太大\r\n写入中途出错，原来的内容已经写回，"
                                 "文件内容没有改变。\r\n您的文字仍在编辑框中，没有丢失。"));
    EXPECT_EQ(readFile(path), old);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), text);
    const QStringList versions = versionsOf(QStringLiteral("稿"));
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(readFile(backupDir() + QStringLiteral("/历史/稿/") + versions[0]), old);

    // Once there is room, the same save goes through in place.
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
    EXPECT_EQ(readFile(path), gbk(text));
    EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("稿.txt")});
}

// Without a version of the old content nothing is written in place, even
// when the writer asks to overwrite all the same: the file stays as it was.
TEST_F(NeverLoseTest, NoVersionNoInPlaceSave) {
    const QByteArray old = gbk(QStringLiteral("只有这一份的旧稿"));
    open(QStringLiteral("稿.txt"), old);
    typeAtEnd(QStringLiteral("，新的一段"));
    writeFile(backupDir(), "a file where the backup folder should be");
    const NewFilesRefused refused(localPath(docs));
    if (!refused.ok()) GTEST_SKIP() << "this file system cannot refuse new files here";
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    platform.answerNextMessage(Answer::Yes, QStringLiteral("仍然覆盖原文件吗"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败，文件没有写入："));
    click(QStringLiteral("开始书写按钮"));
    ASSERT_EQ(platform.messages.size(), 3);
    EXPECT_TRUE(platform.messages.last().text.contains(
        QStringLiteral("文件夹中不能新建临时文件（%1）；为了不损坏原文件，没有直接改写它")
            .arg(::geteuid() == 0 ? QStringLiteral("操作不被允许") : QStringLiteral("没有权限"))))
        << platform.messages.last().text.toStdString();
    EXPECT_EQ(readFile(at(QStringLiteral("稿.txt"))), old);
    EXPECT_TRUE(window->state().writing);
}

// 13. A title too long for a file name still gets its copy.
TEST_F(NeverLoseTest, ALongTitleGetsABackupToo) {
    switchBackupOn();
    QString title;
    while (title.size() < 200) title += QStringLiteral("非常长的标题");
    find<QLineEdit>(QStringLiteral("章节名称"))->setText(title);
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("正文"));
    window->features().backup.flush();
    const QStringList copies = QDir(backupDir()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].startsWith(title.left(20)));
    EXPECT_TRUE(readFile(backupDir() + QLatin1Char('/') + copies[0]).endsWith(gbk(QStringLiteral("正文"))));
}

// 15 and 16. A text drop is one undoable step with the caret behind it, and
// a selection dragged from a browser (text with its page's address) goes in.
TEST_F(NeverLoseTest, DroppedTextIsOneUndoableStep) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("AB"));
    auto* editor = find<QPlainTextEdit>(QStringLiteral("编辑框1"));
    QTextCursor caret = editor->textCursor();
    caret.setPosition(caret.position() - 1);
    editor->setTextCursor(caret);
    const QString before = editorText();
    auto* data = new QMimeData;
    data->setText(QStringLiteral("网页上的字"));
    data->setUrls({QUrl(QStringLiteral("https://example.org/page"))});
    dropOnWindow(data);
    delete data;
    EXPECT_TRUE(editorText().endsWith(QStringLiteral("A网页上的字B"))) << editorText().toStdString();
    EXPECT_EQ(editor->textCursor().position(), editor->toPlainText().size() - 1);
    editor->undo();
    EXPECT_EQ(editorText(), before);
}

}  // namespace
}  // namespace penvox::testing
