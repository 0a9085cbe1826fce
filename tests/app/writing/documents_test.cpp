// Opening and saving documents: plain text in its encoding, encrypted
// documents with the password window, Word documents, drops, and the saves
// that fail without losing a word.
#include "writing/document_fixture.h"

#include "../support/fifo_rescue.h"

#include "app/forms/texts.h"
#include "core/cipher/text_cipher.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace penvox::testing {
namespace {

TEST_F(DocumentsTest, OpeningAPlainTextTakesTitleAndTextWithoutHeader) {
    // The title is the file name up to its first dot, so "第一章.修订.txt" gives "第一章"; the opened text
    // keeps its CR LF and gets no header line, unlike new text.
    writeFile(at(QStringLiteral("第一章.修订.txt")), gbk(QStringLiteral("风起了。\r\n第二行")));
    platform.answerNextOpenDialog(at(QStringLiteral("第一章.修订.txt")));
    menuItem(QStringLiteral("打开文件"))->trigger();
    // The single recorded dialog is the open dialog: it starts in the documents folder with the
    // first of its six filters chosen.
    ASSERT_EQ(platform.dialogs.size(), 1);
    EXPECT_EQ(platform.dialogs[0].request.directory, documentsDir.path());
    EXPECT_EQ(platform.dialogs[0].request.filterIndex, 0);
    EXPECT_EQ(platform.dialogs[0].request.filters.size(), 6);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(title(), QStringLiteral("第一章"));
    EXPECT_EQ(editorText(), QStringLiteral("风起了。\r\n第二行"));
    EXPECT_TRUE(window->state().document.opened);
    // Once a document is open, the button that started writing is relabelled and saves on its next
    // click.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("开始书写按钮"))->text(), QStringLiteral("立刻保存"));
}

TEST_F(DocumentsTest, ExtensionsDecideWhatHappens) {
    writeFile(at(QStringLiteral("A.TXT")), "upper");
    window->features().opening.dropFile(at(QStringLiteral("A.TXT")));  // extensions in either case
    EXPECT_TRUE(window->state().writing);
    EXPECT_TRUE(window->state().document.opened);
    // Back to idle, so the next drop is not refused as a drop while writing.
    window->features().writing.endWriting();

    // The .wav file was never created, so the choice to hand it to the player rests on the
    // extension alone, without reading the file.
    window->features().opening.dropFile(at(QStringLiteral("录音1.wav")));
    EXPECT_EQ(probes.playerFiles, QStringList{at(QStringLiteral("录音1.wav"))});
    EXPECT_FALSE(window->state().writing);

    platform.answerNextOpenDialog(QString());  // cancelled
    menuItem(QStringLiteral("打开文件"))->trigger();
    EXPECT_FALSE(window->state().writing);
}

TEST_F(DocumentsTest, DroppingWhileWritingIsRefused) {
    writeFile(at(QStringLiteral("b.txt")), "b");
    click(QStringLiteral("开始书写按钮"));
    const QString before = editorText();
    // Dropping while writing shows this refusal; it is answered Ok and the editor keeps its text.
    platform.answerNextMessage(Answer::Ok, QStringLiteral("欲打开新文件请新建新窗口或保存/清空本篇文章"));
    window->features().opening.dropFile(at(QStringLiteral("b.txt")));
    EXPECT_EQ(editorText(), before);
    EXPECT_TRUE(window->state().document.path.isEmpty());
}

TEST_F(DocumentsTest, AFileThatCannotBeReadLeavesTheWindowIdle) {
    for (const QString& path : {at(QStringLiteral("missing.txt")), at(QStringLiteral("folder.txt"))}) {
        // The second path is a real directory named like a text file, so the open fails for
        // another cause than absence, yet the message is the same.
        if (path.endsWith(QStringLiteral("folder.txt"))) QDir().mkpath(path);
        platform.answerNextMessage(Answer::Ok, QStringLiteral("无法打开文件：") + QDir::toNativeSeparators(path));
        window->features().opening.dropFile(path);
        EXPECT_FALSE(window->state().writing) << path.toStdString();
        EXPECT_TRUE(window->state().document.path.isEmpty());
    }
}

// A named pipe is refused with its reason before anything reads from it, so
// the window never waits for a writer at the pipe's other end.
TEST_F(DocumentsTest, APipeIsRefusedWithoutWaitingOnIt) {
    // One pipe per kind of reader (plain text, both Word forms, encrypted), so each reading path
    // must check the file type before opening; a pipe with no writer would block a read.
    for (const QString& name : {QStringLiteral("pipe.txt"), QStringLiteral("pipe.docx"), QStringLiteral("pipe.doc"),
                                QStringLiteral("pipe.pxt")}) {
        const QString path = at(name);
        ASSERT_EQ(::mkfifo(localPath(path).c_str(), 0600), 0);
        const FifoRescue rescue(localPath(path));
        platform.answerNextMessage(Answer::Ok,
                                   QDir::toNativeSeparators(path) + QStringLiteral("\r\n原因：这不是普通文件"));
        window->features().opening.dropFile(path);
        // ASSERT stops at the first pipe that gets opened, since every later drop would then be
        // refused as a drop while writing rather than for being a pipe.
        ASSERT_FALSE(window->state().writing) << name.toStdString();
        EXPECT_TRUE(window->state().document.path.isEmpty());
    }
}

TEST_F(DocumentsTest, DroppedTextGoesInAtTheCaret) {
    // Dropped text starts a new text: the header line comes first and each bare LF becomes CR LF,
    // so "外来的字\n第二行" becomes "\r\n外来的字\r\n第二行" after the header.
    window->features().opening.dropText(QStringLiteral("外来的字\n第二行"));
    EXPECT_TRUE(window->state().writing);
    // Built from the fixed clock 2017-05-01 09:05:03, with no zero padding: "5月1日9时5分3秒".
    const QString header = QStringLiteral("临时文本： 产生于2017年5月1日9时5分3秒    by：Penvox");
    // The caret was at the end of the header line and its break.
    EXPECT_EQ(editorText(), header + QStringLiteral("\r\n外来的字\r\n第二行"));
}

// File dialogs start where the writer works: the documents folder at first,
// then the folder of the document last opened or saved, while it exists;
// never the program's own folder.
TEST_F(DocumentsTest, FileDialogsStartInTheFolderOfTheLastDocument) {
    writeFile(at(QStringLiteral("第一章.txt")), gbk(QStringLiteral("风起了。")));
    platform.answerNextOpenDialog(at(QStringLiteral("第一章.txt")));
    menuItem(QStringLiteral("打开文件"))->trigger();
    ASSERT_TRUE(window->state().writing);
    // A copy saved elsewhere: the save dialog starts beside the opened document.
    QDir().mkpath(runDir.path() + QStringLiteral("/另存"));
    // No to the overwrite question leads to the save dialog, where the copy is placed elsewhere.
    platform.answerNextMessage(Answer::No);
    platform.answerNextSaveDialog(runDir.path() + QStringLiteral("/另存/副本.txt"));
    click(QStringLiteral("开始书写按钮"));
    ASSERT_EQ(platform.dialogs.size(), 2);
    // The open dialog started in the documents folder, and the save dialog beside the document
    // just opened.
    EXPECT_EQ(platform.dialogs[0].request.directory, documentsDir.path());
    EXPECT_EQ(platform.dialogs[1].request.directory, docs);
    ASSERT_TRUE(QFile::exists(runDir.path() + QStringLiteral("/另存/副本.txt")));
    // The next dialog starts where the copy went; once that folder is gone, in the documents folder.
    platform.answerNextOpenDialog(QString());
    menuItem(QStringLiteral("打开文件"))->trigger();
    ASSERT_EQ(platform.dialogs.size(), 3);
    // The folder of the copy just saved is now where dialogs start.
    EXPECT_EQ(platform.dialogs[2].request.directory, runDir.path() + QStringLiteral("/另存"));
    QDir(runDir.path() + QStringLiteral("/另存")).removeRecursively();
    platform.answerNextOpenDialog(QString());
    menuItem(QStringLiteral("打开文件"))->trigger();
    ASSERT_EQ(platform.dialogs.size(), 4);
    // With that folder deleted, dialogs fall back to the documents folder.
    EXPECT_EQ(platform.dialogs[3].request.directory, documentsDir.path());
    for (const auto& dialog : platform.dialogs) EXPECT_NE(dialog.request.directory, runDir.path());
}

// Any text file opens as text, whatever its name: the extensions in either
// case, a Markdown file, a note without an extension; a file that is not text
// is refused with the reason and the window stays idle.
TEST_F(DocumentsTest, AnyTextFileOpensAndABinaryFileIsRefusedWithTheReason) {
    // Upper-case ".TXT" gives title "NOTES"; the UTF-8 Markdown file loses ".md" from its title
    // and has each LF turned into CR LF; a name without a dot is the whole title.
    const struct {
        const char16_t* name;
        QByteArray bytes;
        QString title, text;
    } texts[] = {
        {u"NOTES.TXT", gbk(QStringLiteral("大写的扩展名\r\n")), QStringLiteral("NOTES"),
         QStringLiteral("大写的扩展名\r\n")},
        {u"第二章.md", QStringLiteral("# 第二章\n\n风起了。\n").toUtf8(), QStringLiteral("第二章"),
         QStringLiteral("# 第二章\r\n\r\n风起了。\r\n")},
        {u"笔记", gbk(QStringLiteral("没有扩展名的笔记")), QStringLiteral("笔记"), QStringLiteral("没有扩展名的笔记")},
    };
    for (const auto& c : texts) {
        const QString path = at(QString::fromUtf16(c.name));
        writeFile(path, c.bytes);
        window->features().opening.dropFile(path);
        ASSERT_TRUE(window->state().writing) << path.toStdString();
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(editorText(), c.text);
        // Each text is closed before the next drop, which would otherwise be refused.
        window->features().writing.endWriting();
    }
    const QString picture = at(QStringLiteral("封面.png"));
    // The explicit length keeps the bytes after the first zero byte, which the C-string
    // constructor would cut off.
    writeFile(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("原因：这不是文本文件。"));
    window->features().opening.dropFile(picture);
    EXPECT_FALSE(window->state().writing);
}

TEST_F(DocumentsTest, OpenNewWindowStartsThisProgramAgain) {
    menuItem(QStringLiteral("打开新窗口"))->trigger();
    ASSERT_EQ(platform.startedPrograms.size(), 1);
    // The program started is the running executable, here the test binary itself.
    EXPECT_EQ(platform.startedPrograms[0].first, QCoreApplication::applicationFilePath());
}

TEST_F(DocumentsTest, NewTextIsPlacedThroughTheSaveDialog) {
    click(QStringLiteral("开始书写按钮"));
    // The last character lies outside the Basic Multilingual Plane, so QString holds it as a
    // surrogate pair.
    typeAtEnd(QStringLiteral("正文𠀀"));
    platform.answerNextSaveDialog(at(QStringLiteral("new.txt")));
    click(QStringLiteral("开始书写按钮"));
    ASSERT_EQ(platform.dialogs.size(), 1);
    const FileDialog& request = platform.dialogs[0].request;
    // The proposed file name is the new text's header line, built from the fixed clock.
    EXPECT_EQ(request.fileName, QStringLiteral("临时文本： 产生于2017年5月1日9时5分3秒    by：Penvox"));
    EXPECT_EQ(request.directory, documentsDir.path());
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("txt"));
    // Saving offers two filters where opening offers six, and adds "txt" when the name has no
    // suffix.
    EXPECT_EQ(request.filters.size(), 2);
    EXPECT_FALSE(window->state().writing);
    // A successful save ends writing and leaves the closing text in the editor.
    EXPECT_EQ(editorText(), QStringLiteral("感谢您的使用"));
    // GBK bytes, CR LF, and the character beyond GBK as its four-byte sequence.
    EXPECT_EQ(readFile(at(QStringLiteral("new.txt"))),
              gbk(QStringLiteral("临时文本： 产生于2017年5月1日9时5分3秒    by：Penvox\r\n正文𠀀")));
    // Checked as literal bytes too, so the expectation does not rest on toGbk alone.
    EXPECT_TRUE(readFile(at(QStringLiteral("new.txt"))).endsWith(QByteArray("\x95\x32\x82\x36", 4)));
}

TEST_F(DocumentsTest, OpenedTextYesNoCancel) {
    const QString original = at(QStringLiteral("a.txt"));
    writeFile(original, gbk(QStringLiteral("旧")));
    // The original holds "旧" and "新" is typed: Cancel and a closed save dialog keep writing with
    // the file unchanged; No with a path writes the copy there; Yes overwrites to "旧新".
    struct Case {
        Answer answer;
        QString dialogAnswer;
        bool writingAfter;
        QByteArray originalAfter;
    } cases[] = {
        {Answer::Cancel, {}, true, gbk(QStringLiteral("旧"))},
        {Answer::No, {}, true, gbk(QStringLiteral("旧"))},  // dialog closed
        {Answer::No, at(QStringLiteral("elsewhere.txt")), false, gbk(QStringLiteral("旧"))},
        {Answer::Yes, {}, false, gbk(QStringLiteral("旧新"))},
    };
    for (const Case& c : cases) {
        // Only a case that ended writing reopens and types, so the first three cases share one
        // editing and the copy elsewhere holds "旧新", not "旧新新".
        if (!window->state().writing) {
            window->features().opening.dropFile(original);
            typeAtEnd(QStringLiteral("新"));
        }
        platform.answerNextMessage(c.answer, kOverwrite);
        // Only No leads to the save dialog, so only then is a dialog answer queued; an empty
        // answer closes it.
        if (c.answer == Answer::No) platform.answerNextSaveDialog(c.dialogAnswer);
        click(QStringLiteral("开始书写按钮"));
        EXPECT_EQ(window->state().writing, c.writingAfter);
        EXPECT_EQ(readFile(original), c.originalAfter);
    }
    // The overwrite question offers Yes, No and Cancel.
    EXPECT_EQ(platform.messages.first().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(readFile(at(QStringLiteral("elsewhere.txt"))), gbk(QStringLiteral("旧新")));
}

TEST_F(DocumentsTest, UnicodeDocumentsAreSavedBackInTheirEncoding) {
    // UTF-8 without signature, UTF-8 with its signature, and GBK: each is saved with "！" appended
    // in the encoding it was read in, the signature kept where it was.
    struct Case {
        QString name;
        QByteArray bytes;
        QByteArray saved;
    } cases[] = {
        {QStringLiteral("utf8.txt"), QStringLiteral("统一码😀").toUtf8(), QStringLiteral("统一码😀！").toUtf8()},
        {QStringLiteral("bom.txt"), "\xEF\xBB\xBF" + QStringLiteral("带签名").toUtf8(),
         "\xEF\xBB\xBF" + QStringLiteral("带签名！").toUtf8()},
        {QStringLiteral("gbk.txt"), gbk(QStringLiteral("国标")), gbk(QStringLiteral("国标！"))},
    };
    for (const Case& c : cases) {
        writeFile(at(c.name), c.bytes);
        window->features().opening.dropFile(at(c.name));
        typeAtEnd(QStringLiteral("！"));
        platform.answerNextMessage(Answer::Yes, kOverwrite);
        click(QStringLiteral("开始书写按钮"));
        EXPECT_EQ(readFile(at(c.name)), c.saved) << c.name.toStdString();
    }
}

TEST_F(DocumentsTest, WordDocumentTextGoesBesideIt) {
    // QStringLiteral takes only a literal, so PENVOX_FIXTURES has to expand to a string literal
    // that joins the path at compile time.
    const QString fixture = QStringLiteral(PENVOX_FIXTURES "/word/chinese.docx");
    ASSERT_TRUE(QFile::exists(fixture));
    const QString copy = at(QStringLiteral("b.docx"));
    // The test works on a copy, so saving never touches the fixture.
    QFile::copy(fixture, copy);
    const QByteArray wordBytes = readFile(copy);
    // A known clipboard value shows whether reading the Word document went through the clipboard.
    platform.clipboard = QStringLiteral("剪贴板");
    window->features().opening.dropFile(copy);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(title(), QStringLiteral("b"));
    EXPECT_FALSE(editorText().isEmpty());
    // Not the loading placeholder: the text is in place by the time dropFile returns.
    EXPECT_NE(editorText(), QStringLiteral("正在加载中..."));
    EXPECT_EQ(platform.clipboard, QStringLiteral("剪贴板"));  // the clipboard is not touched
    const QString text = editorText();
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    // The Word file stays byte for byte as it was; the saved text goes beside it as "b.docx.txt",
    // in GBK.
    EXPECT_EQ(readFile(copy), wordBytes);
    EXPECT_EQ(readFile(copy + QStringLiteral(".txt")), gbk(text));
}

TEST_F(DocumentsTest, DamagedWordDocumentShowsWhyInChineseAndStaysIdle) {
    // Each case pairs bad bytes under a Word name with the reason expected after "原因：" in the
    // message; the .doc case is refused as neither of the two formats.
    const struct {
        const char* name;
        const char* bytes;
        const char16_t* reason;
    } cases[] = {
        {"broken.docx", "PK\x03\x04 not really a zip", u"文档已损坏（压缩包不完整）"},
        {"notes.docx", "just some text", u"不是 Word 文档（文件不是 docx 文档所用的压缩包）"},
        {"notes.doc", "just some text", u"不是 Word 文档（既不是 Word 97-2003 文档，也不是 docx 文档）"},
    };
    for (const auto& c : cases) {
        // Failures name the file of the case they come from.
        SCOPED_TRACE(c.name);
        const QString path = at(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        platform.answerNextMessage(Answer::Ok, QStringLiteral("无法读取Word文档"));
        window->features().opening.dropFile(path);
        // ASSERT keeps last() from being called on an empty list.
        ASSERT_FALSE(platform.messages.isEmpty());
        EXPECT_EQ(platform.messages.last().text,
                  QStringLiteral("无法读取Word文档：%1\r\n原因：%2")
                      .arg(QDir::toNativeSeparators(path), QString::fromUtf16(c.reason)));
        EXPECT_FALSE(window->state().writing);
        // Nothing from the failed load is left behind, not even the title.
        EXPECT_TRUE(title().isEmpty());
    }
}

TEST_F(DocumentsTest, EncryptedDocumentRoundTripThroughThePasswordWindow) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("秘密"));
    const QString text = editorText();
    platform.answerNextSaveDialog(at(QStringLiteral("c.pxt")));
    // The save dialog chooses a .pxt name, which brings up the password window before writing.
    answerPassword(QStringLiteral("密码"));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_FALSE(window->state().writing);
    const QByteArray cipherBytes = readFile(at(QStringLiteral("c.pxt")));
    // The cipher keeps the length: as many bytes as the text has in GBK.
    EXPECT_EQ(cipherBytes.size(), gbk(text).size());
    // The key is kFixedKey followed by the GBK bytes of the password.
    EXPECT_EQ(QByteArray::fromStdString(cipher::encrypt(toGbk(text), kFixedKey + toGbk(QStringLiteral("密码")))),
              cipherBytes);

    // Opening it asks for the password; saving with Yes proposes the same one.
    answerPassword(QStringLiteral("密码"));
    window->features().opening.dropFile(at(QStringLiteral("c.pxt")));
    EXPECT_EQ(editorText(), text);
    EXPECT_EQ(title(), QStringLiteral("c"));
    // The setting records the day of use from the fixed clock: 2017, 5 and 1 joined without
    // padding give "201751".
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("pxt使用")), QStringLiteral("201751"));
    QString proposed;
    // Records the password the window proposes, then confirms it with Return.
    onNextModal(QStringLiteral("pxt密码输入"), [&proposed](QWidget* w) {
        proposed = w->findChild<QLineEdit*>(QStringLiteral("编辑框1"))->text();
        QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("编辑框1")), Qt::Key_Return);
    });
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    click(QStringLiteral("开始书写按钮"));
    EXPECT_EQ(proposed, QStringLiteral("密码"));
    // Same text and same password give the same bytes, so the file comes back unchanged.
    EXPECT_EQ(readFile(at(QStringLiteral("c.pxt"))), cipherBytes);
}

TEST_F(DocumentsTest, PasswordWindowAsDesignedAndClosingKeepsThePassword) {
    const QString path = at(QStringLiteral("h.pxt"));
    writeFile(path, QByteArray::fromStdString(cipher::encrypt("h", kFixedKey)));
    onNextModal(QStringLiteral("pxt密码输入"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("pxt密码输入"));
        // As wide as designed, and as high or a little higher, so that the
        // last two-line label shows whole.
        EXPECT_EQ(w->width(), 380);
        // Width fixed, height at least as designed, so a window grown for the two-line label still
        // passes.
        EXPECT_GE(w->height(), 250);
        struct Control {
            const char16_t* name;
            QRect place;
            QString text;
        } controls[] = {
            {u"透明标签2", {8, 8, 352, 16}, QStringLiteral("请输入Pxt文件密码")},
            {u"透明标签1",
             {74, 64, 232, 24},
             QStringLiteral("请输入文件密码，适用于打开和保存文件。\r\n打开文件时密码错误会产生乱码")},
            {u"透明标签3",
             {38, 223, 304, 24},
             QStringLiteral(
                 "pxt不支持找回密码，设置密码请谨慎。推荐不设置密码\r\n使用pxt文件之前请保证阅读了pxt文件的许可协议")},
        };
        for (const Control& c : controls) {
            auto* label = w->findChild<QLabel*>(QString::fromUtf16(c.name));
            ASSERT_NE(label, nullptr);
            // At its place and width; a two-line label as high as its lines need.
            EXPECT_EQ(label->pos(), c.place.topLeft());
            EXPECT_EQ(label->width(), c.place.width());
            // Heights are minimums, so a two-line label may grow downwards.
            EXPECT_GE(label->height(), c.place.height());
            EXPECT_EQ(label->text(), c.text);
        }
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
        // The password box keeps its exact place and size.
        EXPECT_EQ(box->geometry(), QRect(56, 104, 264, 32));
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("信息2"))->text(), QStringLiteral("确认"));
        typeText(box, QStringLiteral("不算数"));
        // The password typed before closing must not be taken.
        w->close();  // closed without confirming
    });
    window->features().opening.dropFile(path);
    EXPECT_TRUE(window->state().document.password.isEmpty());
    // Closing the window still opens the document and shows its text.
    EXPECT_EQ(editorText(), QStringLiteral("h"));
}

TEST_F(DocumentsTest, WrongPasswordNeverOverwritesTheEncryptedOriginal) {
    const QString path = at(QStringLiteral("d.pxt"));
    // Encrypted with "right"; "wrong" is answered below, so the text is decrypted into garbage.
    writeFile(path, QByteArray::fromStdString(
                        cipher::encrypt(toGbk(QStringLiteral("原文很长的一段文字，绝不能丢。")), kFixedKey + "right")));
    const QByteArray original = readFile(path);
    answerPassword(QStringLiteral("wrong"));
    // The warning that the password may be wrong is answered Ok.
    platform.answerNextMessage(Answer::Ok, QStringLiteral("密码可能不正确"));
    window->features().opening.dropFile(path);
    EXPECT_TRUE(window->state().writing);  // the garbled text is shown all the same
    EXPECT_EQ(setting(QStringLiteral("软件设置"), QStringLiteral("pxt使用")), QStringLiteral("201751"));

    // Saving asks for a place instead of the overwrite question.
    platform.answerNextSaveDialog(QString());
    click(QStringLiteral("开始书写按钮"));
    EXPECT_TRUE(window->state().writing);
    // The encrypted original keeps its bytes after the cancelled save.
    EXPECT_EQ(readFile(path), original);
}

TEST_F(DocumentsTest, FailedSaveKeepsEverythingAndSaysWhy) {
    click(QStringLiteral("开始书写按钮"));
    typeAtEnd(QStringLiteral("不能丢的字"));
    const QString text = editorText();
    // A folder that does not exist, a device and a pipe: each with its reason.
    const QString pipe = at(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(localPath(pipe).c_str(), 0600), 0);
    const std::pair<QString, QString> failures[] = {
        {at(QStringLiteral("nowhere/x.txt")), QStringLiteral("文件或文件夹不存在")},
        {QStringLiteral("/dev/full"), QStringLiteral("这不是普通文件")},
        {pipe, QStringLiteral("这不是普通文件")},
    };
    // Each failure keeps writing going, keeps the text and adopts no path.
    for (const auto& [target, reason] : failures) {
        platform.answerNextSaveDialog(target);
        platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败，文件没有写入：") + target +
                                                   QStringLiteral("\r\n原因：") + reason + QStringLiteral("\r\n"));
        click(QStringLiteral("开始书写按钮"));
        EXPECT_TRUE(window->state().writing) << target.toStdString();
        EXPECT_EQ(editorText(), text);
        EXPECT_TRUE(window->state().document.path.isEmpty());
    }
    // The failed save created no folder on its way.
    EXPECT_FALSE(QDir(at(QStringLiteral("nowhere"))).exists());

    // A disk that fills up half-way: the file-size limit stops the write.
    const QString target = at(QStringLiteral("big.txt"));
    writeFile(target, "the previous copy");
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit; only the soft one drops to 4 bytes, so any
    // longer save fails part-way.
    struct rlimit tiny = old;
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    platform.answerNextSaveDialog(target);
    // The old content cannot be kept as a version either: the writer is asked first.
    platform.answerNextMessage(Answer::Yes, QStringLiteral("仍然覆盖原文件吗"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败，文件没有写入：") + target);
    click(QStringLiteral("开始书写按钮"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(editorText(), text);
    // The earlier content survives the failed write intact.
    EXPECT_EQ(readFile(target), QByteArray("the previous copy"));
    // Files and Hidden list no pipes, so pipe.txt is not counted; big.txt is the only entry, and a
    // temporary file beginning with a dot would be counted too.
    EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left
}

TEST_F(DocumentsTest, FailedOverwriteKeepsPathAndPassword) {
    const QString path = at(QStringLiteral("e.pxt"));
    writeFile(path, QByteArray::fromStdString(cipher::encrypt("e", kFixedKey + "pw")));
    answerPassword(QStringLiteral("pw"));
    window->features().opening.dropFile(path);
    // The folder disappears under the document (an unplugged drive).
    QFile::remove(path);
    QDir(docs).removeRecursively();
    // A new password is given at save time, and the question about changing it is answered Yes.
    answerPassword(QStringLiteral("new"));
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    platform.answerNextMessage(Answer::Yes, QStringLiteral("新的密码"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败"));
    click(QStringLiteral("开始书写按钮"));
    EXPECT_TRUE(window->state().writing);
    EXPECT_EQ(window->state().document.path, path);
    // The failed save keeps the document's path and its old password "pw", not the new one.
    EXPECT_EQ(window->state().document.password, QStringLiteral("pw"));
}

TEST_F(DocumentsTest, ShutDownSavesOnlyWhatChanged) {
    const QString path = at(QStringLiteral("f.txt"));
    writeFile(path, QStringLiteral("统一码").toUtf8());
    window->features().opening.dropFile(path);
    // Unchanged (compared as decoded text): nothing is asked.
    window->close();
    // The program ends once, and no question was asked on the way.
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(DocumentsTest, ShutDownOffersToSaveANewTextAndAFailedSaveKeepsTheProgramOpen) {
    click(QStringLiteral("开始书写按钮"));
    platform.answerNextSaveDialog(QStringLiteral("/dev/full"));
    platform.answerNextMessage(Answer::Ok, QStringLiteral("保存失败"));
    // close() returns false: a failed save cancels the shutdown and writing goes on.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(platform.programEnds, 0);
    EXPECT_TRUE(window->state().writing);

    platform.answerNextSaveDialog(at(QStringLiteral("kept.txt")));
    // The second close saves to kept.txt and the program ends.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(platform.programEnds, 1);
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("kept.txt"))));
}

TEST_F(DocumentsTest, ShutDownComparesEncryptedDocumentsDecrypted) {
    const QString path = at(QStringLiteral("g.pxt"));
    writeFile(path, QByteArray::fromStdString(cipher::encrypt(toGbk(QStringLiteral("加密")), kFixedKey)));
    answerPassword(QString());
    window->features().opening.dropFile(path);
    EXPECT_EQ(editorText(), QStringLiteral("加密"));
    typeAtEnd(QStringLiteral("了"));
    // Changed: the overwrite question, then the password window with the same (empty) password.
    platform.answerNextMessage(Answer::Yes, kOverwrite);
    answerPassword(QString());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(platform.programEnds, 1);
    // Re-encrypted with the key the file was written with, around the changed text.
    EXPECT_EQ(readFile(path).toStdString(), cipher::encrypt(toGbk(QStringLiteral("加密了")), kFixedKey));
}

}  // namespace
}  // namespace penvox::testing
