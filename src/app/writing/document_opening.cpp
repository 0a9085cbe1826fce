#include "app/writing/document_opening.h"
#include "app/base/recent_list.h"

#include "app/forms/keyboard_focus.h"
#include "app/forms/texts.h"
#include "app/writing/password_window.h"
#include "app/writing/writing_session.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "core/documents/document_kind.h"
#include "core/documents/loss_reason.h"
#include "core/errors/reasons.h"
#include "core/text/line_breaks.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtConcurrent/QtConcurrentRun>

namespace penvox {

namespace {

const QString kRefuseSecondDocument = QStringLiteral("欲打开新文件请新建新窗口或保存/清空本篇文章");

QList<FileFilter> openFilters() {
    return {
        {QStringLiteral("所有支持的文件类型"), QStringLiteral("*.txt;*.pxt;*.wav;*.doc;*.docx")},
        {QStringLiteral("文本文档（*.txt）"), QStringLiteral("*.txt")},
        {QStringLiteral("Penvox加密文档（*.pxt）"), QStringLiteral("*.pxt")},
        {QStringLiteral("Word 文档（*.doc）"), QStringLiteral("*.doc")},
        {QStringLiteral("Word 2007文档（*.docx）"), QStringLiteral("*.docx")},
        {QStringLiteral("音乐文件（*.wav）"), QStringLiteral("*.wav")},
    };
}

// Word documents are read on a worker thread while the window keeps
// repainting; the user's clicks and keys wait until the text is there.
word::ReadResult readWordDocument(const QString& path, documents::Kind kind) {
    const std::string local = localPath(path);
    QFuture<word::ReadResult> future = QtConcurrent::run([local, kind] { return documents::readWord(local, kind); });
    if (!future.isFinished()) {
        QFutureWatcher<word::ReadResult> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<word::ReadResult>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return future.result();
}

// Files dropped on the editor or the title box open as documents, and text
// dragged in from another program goes through the text drop; a drag within
// the editor itself still moves text as usual.
class DropRouter : public QObject {
public:
    DropRouter(DocumentOpening* opening, Dialogs& dialogs, QWidget* editorViewport, QObject* editor)
        : QObject(opening), opening_(opening), dialogs_(dialogs), viewport_(editorViewport), editor_(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* data = drag->mimeData();
        QString file;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                file = url.toLocalFile();
                break;
            }
        const bool outsideText =
            watched == viewport_ && data->hasText() && drag->source() != editor_ && drag->source() != viewport_;
        if (file.isEmpty() && !outsideText) return false;
        // Nothing lands while a question of the program is open.
        if (dialogs_.modalOpen()) {
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        if (type == QEvent::Drop) {
            if (!file.isEmpty())
                opening_->dropFile(file);
            else
                opening_->dropText(data->text());
        }
        return true;
    }

private:
    DocumentOpening* opening_;
    Dialogs& dialogs_;
    QObject* viewport_;
    QObject* editor_;
};

}  // namespace

DocumentOpening::DocumentOpening(FormContext context, Dialogs& dialogs, Desktop& desktop, WritingSession& writing,
                                 ActivityLog& activities)
    : context_(context), dialogs_(dialogs), desktop_(desktop), writing_(writing), activities_(activities) {
    MainForm& f = context_.form;
    auto* router = new DropRouter(this, dialogs_, f.editorBox->viewport(), f.editorBox);
    f.editorBox->viewport()->installEventFilter(router);
    f.titleBox->installEventFilter(router);
    connect(f.menu(MenuItem::OpenFile), &QAction::triggered, this, [this] { openRoutine({}); });
    connect(f.menu(MenuItem::OpenNewWindow), &QAction::triggered, this, &DocumentOpening::openNewWindow);
    connect(f.menu(MenuItem::WavPlayer), &QAction::triggered, this, [this] { openRoutine({}, WavFiles); });
}

std::optional<std::string> DocumentOpening::readForOpening(const QString& path) {
    std::string reason;
    std::optional<std::string> bytes = files::readAll(localPath(path), &reason);
    if (!bytes)
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QStringLiteral("无法打开文件：%1\r\n原因：%2")
                                .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
    return bytes;
}

void DocumentOpening::openRoutine(const QString& givenPath, int filterIndex) {
    AppState& s = context_.state;
    MainForm& f = context_.form;
    s.document.opened = true;
    QString path = givenPath;
    if (path.isEmpty()) {
        FileDialog dialog;
        dialog.title = QStringLiteral("打开文件");
        dialog.directory = s.dialogFolder();
        dialog.filters = openFilters();
        dialog.filterIndex = filterIndex;
        path = dialogs_.openFileName(f.window, dialog);
        if (path.isEmpty()) return;
    }
    documents::Kind kind = documents::kindOf(path.toStdString());
    // A file of no known kind (a .md, a note without an extension) opens as
    // a text file when its bytes are text; anything else is refused with the reason.
    std::optional<std::string> otherBytes;
    if (kind == documents::Kind::Other) {
        otherBytes = readForOpening(path);
        if (!otherBytes) return;
        if (!documents::looksLikeText(*otherBytes)) {
            dialogs_.messageBox(f.window, texts::kProgramTitle,
                                QStringLiteral("无法打开文件：%1\r\n原因：这不是文本文件。Penvox 能打开文本文件、"
                                               "Penvox加密文档（.pxt）、Word 文档和 WAV 录音。")
                                    .arg(QDir::toNativeSeparators(path)));
            return;
        }
        kind = documents::Kind::Text;
    }
    const bool isDocument = documents::isDocument(kind);
    if (s.writing && isDocument) {
        dialogs_.messageBox(f.window, texts::kProgramTitle, kRefuseSecondDocument);
        return;
    }
    if (kind == documents::Kind::Sound) {
        emit soundFileChosen(path);
        return;
    }
    if (!isDocument) return;
    const QString title = QString::fromStdString(documents::titleOf(path.toStdString()));

    if (kind == documents::Kind::Text) {
        // A file that cannot be read leaves the window idle, so nothing empty
        // can later be saved over it.
        const std::optional<std::string> bytes = otherBytes ? otherBytes : readForOpening(path);
        if (!bytes) return;
        const documents::OpenedText opened = documents::readText(*bytes);
        enterLoadedDocument(path, title);
        s.document.format = opened.format;
        loadText(opened.text);
        if (opened.loss != documents::Loss::None) {
            // Nothing is cut or replaced unseen: the writer is told, and the
            // file is never written over with what the editor shows.
            s.document.saveElsewhere = true;
            dialogs_.messageBox(f.window, texts::kProgramTitle,
                                QStringLiteral("这个文件不能原样写回：%1。\r\n文字已经打开；保存时会请您另选位置，"
                                               "原文件不会被改动。")
                                    .arg(QString::fromStdString(reasons::notUnchanged(opened))));
        }
    } else if (documents::isWord(kind)) {
        const QString editorBefore = context_.editor.unicodeText();
        const QString titleBefore = f.titleBox->text();
        f.titleBox->setText(title);
        context_.editor.setUnicodeText(QStringLiteral("正在加载中..."));
        const word::ReadResult document = readWordDocument(path, kind);
        if (!document.ok) {
            f.titleBox->setText(titleBefore);
            context_.editor.setUnicodeText(editorBefore);
            dialogs_.messageBox(f.window, texts::kProgramTitle,
                                QStringLiteral("无法读取Word文档：%1\r\n原因：%2")
                                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(document.error)));
            return;
        }
        enterLoadedDocument(path, title);
        loadText(document.text);
    } else {
        const std::optional<std::string> bytes = readForOpening(path);
        if (!bytes) return;
        enterLoadedDocument(path, title);
        // Closing the window without confirming keeps the previous password.
        s.document.password = PasswordWindow::askOver(f, s.document.password).value_or(s.document.password);
        s.document.openedPassword = s.document.password;
        const cipher::OpenedDocument document = cipher::openDocument(*bytes, s.documentKeyText());
        if (document.keyProbablyWrong) {
            // Probably a wrong password: the garbled text is shown, but its file
            // will never be overwritten with it.
            s.document.saveElsewhere = true;
            dialogs_.messageBox(f.window, texts::kProgramTitle,
                                QStringLiteral("解密后的内容不是正常的文字，密码可能不正确。\r\n"
                                               "为保护原文件，保存时会请您另选位置。"));
        }
        loadText(breaks::programForm(document.text));
        s.document.openedText = context_.editor.text();
        activities_.record(points::Activity::EncryptedDocumentOpened);
    }
}

// The start command for a document being opened: under its title, and with
// the loading flag up so no header line goes into the editor.
void DocumentOpening::enterLoadedDocument(const QString& path, const QString& title) {
    context_.state.document.path = path;
    rememberDocument(context_.state.settings, path);
    context_.form.titleBox->setText(title);
    context_.state.loading = true;
    writing_.startCommand();
    context_.state.loading = false;
}

// The document's text into the editor, the loading flag up: it is not the
// writer's writing.
void DocumentOpening::loadText(const std::string& text) {
    context_.state.loading = true;
    context_.editor.setText(text);
    context_.state.loading = false;
}

void DocumentOpening::dropFile(const QString& path) {
    if (!context_.state.isWriting())
        openRoutine(path);
    else
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle, kRefuseSecondDocument);
}

void DocumentOpening::dropText(const QString& text) {
    if (!context_.state.isWriting()) writing_.startCommand();
    // Inserted at the selection start through a cursor, as every insertion
    // is: one step of the editor's undo, the caret behind the dropped text.
    const std::string dropped = toGbk(EditorAdapter::toProgramBreaks(EditorAdapter::toEditorBreaks(text)));
    const std::size_t start = context_.editor.selectionStart();
    const std::size_t behind = context_.editor.insertAt(start, dropped);
    giveKeyboardTo(context_.form.editorBox);
    context_.editor.setSelection(behind, 0);
}

void DocumentOpening::openNewWindow() { desktop_.startProgram(QCoreApplication::applicationFilePath(), {}); }

void DocumentOpening::dragEnter(QDragEnterEvent* event) {
    if (dialogs_.modalOpen()) return;
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void DocumentOpening::drop(QDropEvent* event) {
    if (dialogs_.modalOpen()) {
        event->ignore();
        return;
    }
    // A local file opens; anything else that carries text (a selection
    // dragged from a browser comes with its page's address) is a text drop.
    const QMimeData* data = event->mimeData();
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        dropFile(url.toLocalFile());
        event->acceptProposedAction();
        return;
    }
    if (data->hasText()) dropText(data->text());
    event->acceptProposedAction();
}

}  // namespace penvox
