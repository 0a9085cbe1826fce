#include "app/writing/document_saving.h"

#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/writing/password_window.h"
#include "app/writing/writing_session.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QLineEdit>

namespace penvox {

DocumentSaving::DocumentSaving(FeatureContext context, WritingSession& writing)
    : context_(context), writing_(writing) {}

bool DocumentSaving::writeText(const QString& path, WriteKind kind) {
    const std::string text = context_.editor.text();
    const std::string bytes = kind == WriteKind::Encrypted
                                  ? cipher::encrypt(text, context_.state.documentKeyText())
                                  : documents::fromProgramText(text, context_.state.documentEncoding);
    std::string reason;
    if (files::writeAtomically(localPath(path), bytes, &reason)) return true;
    // Nothing is reported as saved: the text, its path and password stay.
    context_.platform.messageBox(
        context_.form.window, texts::kProgramTitle,
        QStringLiteral("保存失败，文件没有写入：%1\r\n原因：%2\r\n您的文字仍在编辑框中，没有丢失。")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
    return false;
}

DocumentSaving::SaveOutcome DocumentSaving::saveToChosenFile() {
    FileDialog dialog;
    dialog.title = QStringLiteral("保存文件");
    dialog.directory = context_.state.places.runDir;
    dialog.fileName = context_.form.titleBox->text();
    dialog.filters = {{QStringLiteral("文本文档（*.txt）"), QStringLiteral("*.txt")},
                      {QStringLiteral("Penvox加密文档（*.pxt）"), QStringLiteral("*.pxt")}};
    dialog.defaultSuffix = QStringLiteral("txt");
    const QString path = context_.platform.saveFileName(context_.form.window, dialog);
    if (path.isEmpty()) return SaveOutcome::NotSaved;
    if (!path.contains(QLatin1String(".pxt")))
        return writeText(path, WriteKind::Plain) ? SaveOutcome::Saved : SaveOutcome::Failed;
    QString& password = context_.state.documentPassword;
    const QString previous = password;
    password = PasswordWindow::askOver(context_.form, password);
    if (writeText(path, WriteKind::Encrypted)) return SaveOutcome::Saved;
    password = previous;
    return SaveOutcome::Failed;
}

DocumentSaving::SaveOutcome DocumentSaving::saveNow() {
    AppState& s = context_.state;
    setAlwaysOnTop(context_.form.window, false);
    // A text without a file, or one whose password looked wrong, is placed anew.
    if (s.documentPath.isEmpty() || s.passwordSuspect) {
        const SaveOutcome outcome = saveToChosenFile();
        if (outcome != SaveOutcome::Saved) return outcome;
        s.documentPassword.clear();
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    const Answer answer = context_.platform.messageBox(
        context_.form.window, texts::kProgramTitle,
        QStringLiteral(
            "覆盖原文件保存么？\r\n是：覆盖原文件（如果是word文档保存为txt文件 否：选择其他位置 取消：放弃保存\r\n"
            "如果想清空正在编辑的文件可以点击F12"),
        Buttons::YesNoCancel);
    if (answer == Answer::Yes) {
        const QString path = s.documentPath;
        if (path.contains(QLatin1String(".pxt"))) {
            const QString previous = s.documentPassword;
            s.documentPassword = PasswordWindow::askOver(context_.form, s.documentPassword);
            if (!writeText(path, WriteKind::Encrypted)) {
                s.documentPassword = previous;
                return SaveOutcome::Failed;
            }
        } else if (path.contains(QLatin1String(".doc"))) {
            // A Word document itself is never touched: its text goes beside it.
            if (!writeText(path + QStringLiteral(".txt"), WriteKind::Plain)) return SaveOutcome::Failed;
        } else if (!writeText(path, WriteKind::Plain)) {
            return SaveOutcome::Failed;
        }
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    if (answer == Answer::No) {
        const SaveOutcome outcome = saveToChosenFile();
        if (outcome != SaveOutcome::Saved) return outcome;
        s.documentPath.clear();
        writing_.endWriting();
        return SaveOutcome::Saved;
    }
    return SaveOutcome::NotSaved;
}

bool DocumentSaving::textNeedsSaving() {
    const AppState& s = context_.state;
    if (s.documentPath.isEmpty()) return true;
    std::string reason;
    const std::optional<std::string> bytes = files::readAll(localPath(s.documentPath), &reason);
    if (!bytes) return true;
    const std::string fileText = s.documentPath.contains(QLatin1String(".pxt"))
                                     ? cipher::decrypt(*bytes, s.documentKeyText())
                                     : documents::toProgramText(*bytes, documents::detect(*bytes));
    return fileText != context_.editor.text();
}

bool DocumentSaving::offerToSaveWriting() {
    if (!textNeedsSaving()) return true;
    // A save that fails keeps the program open; a save the writer declines does not.
    return saveNow() != SaveOutcome::Failed;
}

}  // namespace penvox
