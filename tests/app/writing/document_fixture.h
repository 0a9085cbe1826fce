/*
 * Starts the main window with a setting entry made beforehand, the clock fixed at 2017-05-01
 * 09:05:03 and a writing folder of its own under the run directory, then adds helpers to read and
 * write files, encode text as GBK, type at the editor's end and read back the title and editor
 * text. Each test gets a fresh window and folder through SetUp, so the tests share no documents.
 */
#pragma once
// The window started in a writing folder of its own, with the helpers the
// document tests share: files in and out, the title, the editor's text.
#include "app_harness.h"

#include "app/forms/texts.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace penvox::testing {

inline const std::string kFixedKey = "qmv517362840";
inline const QString kOverwrite = QStringLiteral("覆盖原文件保存么？");

// An absent or unreadable file reads as the marker "<missing>" rather than as empty bytes, so an
// empty file and an absent one compare differently.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test keeps running
    // and fails later on the content it expected.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
inline QByteArray gbk(const QString& text) { return QByteArray::fromStdString(toGbk(text)); }

class DocumentsTest : public AppTest {
protected:
    void SetUp() override {
        putSetting(QStringLiteral("文本设置"), QStringLiteral("first"), texts::kTrue);
        // Every header and date the tests expect comes from this clock: "2017年5月1日9时5分3秒" in new
        // texts, "201751" in the pxt setting.
        platform.setNow(2017, 5, 1, 9, 5, 3);
        startWindow();
        docs = runDir.path() + QStringLiteral("/稿件");
        QDir().mkpath(docs);
    }
    QString at(const QString& name) const { return docs + QLatin1Char('/') + name; }
    QString title() { return find<QLineEdit>(QStringLiteral("章节名称"))->text(); }
    QString editorText() { return window->editor().unicodeText(); }
    void typeAtEnd(const QString& text) {
        auto* editor = find<QPlainTextEdit>(QStringLiteral("编辑框1"));
        editor->moveCursor(QTextCursor::End);
        editor->insertPlainText(text);
    }
    QString docs;
};

}  // namespace penvox::testing
