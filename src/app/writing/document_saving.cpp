#include "app/writing/document_saving.h"
#include "app/base/recent_list.h"

#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/writing/backup.h"
#include "app/writing/failed_write.h"
#include "app/writing/password_window.h"
#include "app/writing/writing_session.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "core/text/line_breaks.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

namespace penvox {

namespace {
bool isEncryptedPath(const QString& path) { return path.contains(QLatin1String(".pxt")); }
}  // namespace

DocumentSaving::DocumentSaving(FormContext context, Dialogs& dialogs, Clock& clock, WritingSession& writing,
                               Backup& backup)
    : context_(context), dialogs_(dialogs), clock_(clock), writing_(writing), backup_(backup) {
    // Ctrl+S anywhere in the window: save and keep writing.
    auto* save = new QShortcut(QKeySequence::Save, context_.form.window);
    save->setObjectName(QStringLiteral("保存并继续写"));
    connect(save, &QShortcut::activated, this, [this] { saveAndKeepWriting(); });
}

bool DocumentSaving::writeText(const QString& path, WriteKind kind) {
    AppState& s = context_.state;
    QWidget* window = context_.form.window;
    // Every overwrite keeps the previous version.
    QString why, version;
    const bool kept = backup_.keepPreviousVersion(path, &why, &version);
    if (!kept &&
        dialogs_.messageBox(window, texts::kProgramTitle,
                            QStringLiteral("无法在备份文件夹中保留原文件的旧版本：%1\r\n原因：%2\r\n仍然覆盖原文件吗？")
                                .arg(QDir::toNativeSeparators(path), why),
                            Buttons::YesNo) != Answer::Yes)
        return false;
    const std::string text = context_.editor.text();
    const std::string bytes = kind == WriteKind::Encrypted ? cipher::encrypt(text, s.documentKeyText())
                                                           : documents::writeText(text, s.document.format);
    // Over the old bytes (a folder that takes no new file) only with the old
    // content kept as a version.
    const files::WriteReport report =
        files::write(localPath(path), bytes, kept ? files::InPlace::AllowedOldContentKept : files::InPlace::Refused);
    if (report.ok()) {
        rememberDocument(context_.state.settings, path);  // 最近打开, where file dialogs start
        return true;
    }
    // Nothing is reported as saved: the text, its path and password stay;
    // and the writer learns what the file holds now.
    const QString where = QDir::toNativeSeparators(path), reason = QString::fromStdString(report.reason);
    const QString message =
        report.failedHalfWay
            ? QStringLiteral("保存失败：%1\r\n原因：%2\r\n%3").arg(where, reason, failedHalfWayText(report, version))
            : QStringLiteral("保存失败，文件没有写入：%1\r\n原因：%2").arg(where, reason);
    dialogs_.messageBox(window, texts::kProgramTitle, message + QStringLiteral("\r\n您的文字仍在编辑框中，没有丢失。"));
    return false;
}

DocumentSaving::SaveOutcome DocumentSaving::saveToChosenFile(const std::function<bool()>& still, QString* chosen) {
    AppState& s = context_.state;
    FileDialog dialog;
    dialog.title = QStringLiteral("保存文件");
    dialog.directory = s.dialogFolder();
    dialog.fileName = context_.form.titleBox->text();
    dialog.filters = {{QStringLiteral("文本文档（*.txt）"), QStringLiteral("*.txt")},
                      {QStringLiteral("Penvox加密文档（*.pxt）"), QStringLiteral("*.pxt")}};
    dialog.defaultSuffix = QStringLiteral("txt");
    const QString path = dialogs_.saveFileName(context_.form.window, dialog);
    if (path.isEmpty() || !still()) return SaveOutcome::NotSaved;
    if (chosen) *chosen = path;
    if (!isEncryptedPath(path)) {
        // A new text is first saved in the encoding the writer chose for new
        // texts; a document that came from a file keeps its own.
        if (s.document.path.isEmpty() && !s.document.opened)
            s.document.format = documents::newTextFormat(
                s.preferences.newTextEncoding() == 1 ? documents::Encoding::Utf8 : documents::Encoding::Gbk);
        return writeText(path, WriteKind::Plain) ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    const std::optional<QString> password = PasswordWindow::askOver(context_.form, s.document.password);
    if (!password || !still()) return SaveOutcome::NotSaved;
    const QString previous = s.document.password;
    s.document.password = *password;
    backup_.encryptCopies();  // from now on no copy of this text is kept in clear
    if (writeText(path, WriteKind::Encrypted)) return SaveOutcome::Saved;
    s.document.password = previous;
    return SaveOutcome::Failed;
}

// The encrypted document's file still holds the text as it was opened.
bool DocumentSaving::fileStillHoldsOpenedText() {
    const AppState& s = context_.state;
    std::string reason;
    const std::optional<std::string> bytes = files::readAll(localPath(s.document.path), &reason);
    if (!bytes) return false;
    const std::string key = toGbk(s.fixedKeyText + s.document.openedPassword);
    return breaks::programForm(cipher::decrypt(*bytes, key)) == s.document.openedText;
}

// "是" on an encrypted document: written back only when its text changed (or
// its file no longer holds it), and under another password only when the
// writer says so.
DocumentSaving::SaveOutcome DocumentSaving::overwriteEncrypted(const std::function<bool()>& still) {
    AppState& s = context_.state;
    QWidget* window = context_.form.window;
    const std::optional<QString> password = PasswordWindow::askOver(context_.form, s.document.password);
    if (!password || !still()) return SaveOutcome::NotSaved;
    const bool newPassword = *password != s.document.openedPassword;
    if (context_.editor.text() == s.document.openedText && fileStillHoldsOpenedText()) {
        if (newPassword)
            dialogs_.messageBox(window, texts::kProgramTitle,
                                QStringLiteral("文字没有改动，文件保持原样，没有用新密码重新加密。"));
        return SaveOutcome::Saved;
    }
    if (newPassword &&
        (dialogs_.messageBox(window, texts::kProgramTitle,
                             QStringLiteral("文档将用新的密码加密，以后只能用新密码打开。\r\n"
                                            "原来的文件会作为旧版本保留在备份文件夹中。确定使用新密码吗？"),
                             Buttons::YesNo) != Answer::Yes ||
         !still()))
        return SaveOutcome::NotSaved;
    const QString previous = s.document.password;
    s.document.password = *password;
    if (writeText(s.document.path, WriteKind::Encrypted)) return SaveOutcome::Saved;
    s.document.password = previous;
    return SaveOutcome::Failed;
}

Answer DocumentSaving::askOverwrite() {
    return dialogs_.messageBox(
        context_.form.window, texts::kProgramTitle,
        QStringLiteral(
            "覆盖原文件保存么？\r\n是：覆盖原文件（如果是word文档保存为txt文件 否：选择其他位置 取消：放弃保存\r\n"
            "如果想清空正在编辑的文件可以点击F12"),
        Buttons::YesNoCancel);
}

DocumentSaving::SaveOutcome DocumentSaving::saveNow() {
    AppState& s = context_.state;
    setAlwaysOnTop(context_.form.window, false);
    // Every question below lets other events run; a save whose writing ended
    // or was replaced meanwhile writes nothing.
    const std::uint64_t session = s.writingSession;
    const std::function<bool()> still = [&s, session] { return s.writing && s.writingSession == session; };
    if (!s.writing) return SaveOutcome::NotSaved;
    // A text without a file, or one that cannot go back over its file, is placed anew.
    if (s.document.path.isEmpty() || s.document.saveElsewhere) {
        const SaveOutcome outcome = saveToChosenFile(still);
        if (outcome != SaveOutcome::Saved) return outcome;
        s.document.password.clear();
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    const Answer answer = askOverwrite();
    if (!still()) return SaveOutcome::NotSaved;
    if (answer == Answer::Yes) {
        const SaveOutcome outcome = writeOverDocument(still, true);
        if (outcome != SaveOutcome::Saved) return outcome;
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    if (answer == Answer::No) {
        const SaveOutcome outcome = saveToChosenFile(still);
        if (outcome != SaveOutcome::Saved) return outcome;
        s.document.path.clear();
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    return SaveOutcome::NotSaved;
}

DocumentSaving::SaveOutcome DocumentSaving::saveAndKeepWriting() {
    AppState& s = context_.state;
    const std::uint64_t session = s.writingSession;
    const std::function<bool()> still = [&s, session] { return s.writing && s.writingSession == session; };
    if (!s.writing) return SaveOutcome::NotSaved;
    SaveOutcome outcome = SaveOutcome::NotSaved;
    QString path;
    if (s.document.keptWriting && !s.document.path.isEmpty() && !s.document.saveElsewhere) {
        // Saved with Ctrl+S before: the same file, no question.
        outcome = writeOverDocument(still, false);
        path = s.document.path;
    } else if (s.document.path.isEmpty() || s.document.saveElsewhere) {
        outcome = saveToChosenFile(still, &path);
    } else {
        const Answer answer = askOverwrite();
        if (!still()) return SaveOutcome::NotSaved;
        if (answer == Answer::Yes) {
            outcome = writeOverDocument(still, true);
            path = s.document.path;
            if (path.contains(QLatin1String(".doc")) && !isEncryptedPath(path)) path += QStringLiteral(".txt");
        } else if (answer == Answer::No) {
            outcome = saveToChosenFile(still, &path);
        }
    }
    if (outcome != SaveOutcome::Saved || !still()) return outcome;
    keepWritingAs(path);
    // The tip pane says when; the next tip comes a whole tip's time later (a
    // diary keeps its "日记模式" in front).
    const LocalDateTime now = clock_.now();
    const QString saved =
        QStringLiteral("已保存 %1:%2").arg(now.hour, 2, 10, QLatin1Char('0')).arg(now.minute, 2, 10, QLatin1Char('0'));
    MainForm& f = context_.form;
    if (s.inDiary()) {
        f.statusBar->setPaneText(2, QStringLiteral("日记模式　") + saved);
    } else {
        f.statusBar->setPaneText(2, saved);
        f.tipTimer->start(7500);
    }
    return outcome;
}

DocumentSaving::SaveOutcome DocumentSaving::writeOverDocument(const std::function<bool()>& still, bool ask) {
    const AppState& s = context_.state;
    const QString path = s.document.path;
    if (isEncryptedPath(path)) {
        if (ask) return overwriteEncrypted(still);
        return writeText(path, WriteKind::Encrypted) ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    // A Word document itself is never touched: its text goes beside it.
    const QString target = path.contains(QLatin1String(".doc")) ? path + QStringLiteral(".txt") : path;
    return writeText(target, WriteKind::Plain) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

void DocumentSaving::keepWritingAs(const QString& path) {
    AppState& s = context_.state;
    CurrentDocument& d = s.document;
    d.path = path;
    d.saveElsewhere = false;
    d.keptWriting = true;
    if (isEncryptedPath(path)) {
        // The file now holds this text under this password.
        d.openedText = context_.editor.text();
        d.openedPassword = d.password;
        d.encryptBackups = true;
    }
}

bool DocumentSaving::textNeedsSaving() {
    const AppState& s = context_.state;
    if (s.document.path.isEmpty()) return true;
    std::string reason;
    const std::optional<std::string> bytes = files::readAll(localPath(s.document.path), &reason);
    if (!bytes) return true;
    // Compared as texts, every line end as CR LF: an unchanged file saves nothing.
    const std::string fileText = isEncryptedPath(s.document.path)
                                     ? breaks::programForm(cipher::decrypt(*bytes, s.documentKeyText()))
                                     : documents::readText(*bytes).text;
    return fileText != context_.editor.text();
}

bool DocumentSaving::offerToSaveWriting() {
    if (!textNeedsSaving()) return true;
    // Only a save that happened lets the program end: a failed one, and one
    // the writer left (Cancel, a closed dialog), keep it open and writing.
    return saveNow() == SaveOutcome::Saved;
}

}  // namespace penvox
