#include "app/writing/backup.h"

#include "app/forms/texts.h"
#include "core/cipher/text_cipher.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "core/writing/backup_history.h"
#include "core/writing/backup_name.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace penvox {

Backup::Backup(FormContext context, Dialogs& dialogs, Desktop& desktop)
    : context_(context), dialogs_(dialogs), desktop_(desktop) {
    MainForm& f = context_.form;
    for (MenuItem item : {MenuItem::WritingRecovery, MenuItem::Recovery})
        connect(f.menu(item), &QAction::triggered, this, &Backup::runRecovery);
    handOverTimer_.setSingleShot(true);
    connect(&handOverTimer_, &QTimer::timeout, this, &Backup::handOver);
    connect(&context_.editor.blocks(), &TextBlocks::documentChanged, this, &Backup::documentChanged);
    connect(f.editorBox, &QPlainTextEdit::textChanged, this, &Backup::textChanged);
}

Backup::~Backup() { handOver(); }

QString Backup::folder() const {
    return context_.state.places.runDir + QLatin1Char('/') + QString::fromUtf8(backup::kFolder);
}

QString Backup::stem() const {
    return QString::fromStdString(backup::stem(context_.form.titleBox->text().toStdString()));
}

QString Backup::historyFolder() const { return historyFolderOf(folder(), stem()); }

QString Backup::historyFolderOf(const QString& backupFolder, const QString& stem) {
    return backupFolder + QLatin1Char('/') + QString::fromUtf8(backup::kHistoryFolder) + QLatin1Char('/') + stem;
}

std::optional<Backup::Target> Backup::target() const {
    if (!context_.state.preferences.autoSave()) return std::nullopt;
    return textTarget();
}

std::optional<Backup::Target> Backup::textTarget() const {
    // Only the text being written is copied: the closing "感谢您的使用" of end
    // writing must never replace the copy of the text that was just cleared.
    const AppState& s = context_.state;
    if (!s.writing) return std::nullopt;
    const QString backupFolder = folder();
    Target target;
    target.encrypted = s.document.encryptBackups || s.document.path.contains(QLatin1String(".pxt"));
    const QString extension = target.encrypted ? QStringLiteral("pxt") : QStringLiteral("txt");
    const QString name = stem();
    target.livePath = localPath(backupFolder + QLatin1Char('/') + name + QLatin1Char('.') + extension);
    target.historyDir = localPath(historyFolderOf(backupFolder, name));
    target.extension = extension.toStdString();
    if (target.encrypted) target.key = s.documentKeyText();
    target.format = s.document.format;
    target.session = s.writingSession;
    return target;
}

void Backup::textChanged() {
    // Found just before the change when a copy was waiting; else found now.
    std::optional<Target> now = targetOfChange_.known ? std::move(targetOfChange_.target) : target();
    targetOfChange_ = {};
    if (!now) return;
    // A copy made as something else was handed over before the text changed
    // (documentChanged); one still here saw no change of the text since
    // (the editor told of a change the document did not make), so the text
    // now is its text.
    if (waiting_ && !(waiting_->target == *now)) handOver();
    waiting_ = Waiting{std::move(*now), context_.state.now()};
    if (handOverTimer_.isActive()) return;
    // A writer that is not resting takes the copy at once, so a window
    // that stops answering right after a change still has it written.
    const std::chrono::milliseconds rest = writer_.restLeft();
    if (rest.count() == 0)
        handOver();
    else
        handOverTimer_.start(rest);
}

void Backup::writingEnds() { handOver(); }

void Backup::documentChanged() {
    if (!waiting_) return;
    targetOfChange_ = {true, target()};
    if (targetOfChange_.target != std::optional<Target>(waiting_->target)) handOver();
}

void Backup::handOver() {
    handOverTimer_.stop();
    if (!waiting_) return;
    const Waiting waiting = std::move(*waiting_);
    waiting_.reset();
    const Target& target = waiting.target;
    BackupCopy copy;
    copy.livePath = target.livePath;
    copy.historyDir = target.historyDir;
    copy.extension = target.extension;
    copy.makeFolder = true;  // the switch promises copies from the first keystroke on
    // A snapshot costs a pointer for every few dozen paragraphs; the text is
    // joined, encoded and encrypted on the writer's thread.
    copy.makeBytes = bytesOf(target, context_.editor.snapshot());
    copy.session = target.session;
    copy.at = waiting.at;
    writer_.write(std::move(copy));
}

std::function<std::string()> Backup::bytesOf(const Target& target, const TextBlocks::Snapshot& text) {
    if (target.encrypted) return [text, key = target.key] { return cipher::encrypt(text.join(), key); };
    if (target.format == documents::TextFormat{}) return [text] { return text.join(); };
    return [text, format = target.format] { return documents::writeText(text.join(), format); };
}

QString Backup::keepUnsavedText() {
    flush();  // the copies still on their way reach the disk first
    const std::optional<Target> text = textTarget();
    if (!text) return {};
    const std::string bytes = bytesOf(*text, context_.editor.snapshot())();
    const std::optional<std::string> name =
        backup::keepVersion(text->historyDir, bytes, context_.state.now(), text->extension);
    return name ? historyFolder() + QLatin1Char('/') + QString::fromStdString(*name) : QString();
}

void Backup::encryptCopies() {
    handOver();  // a clear copy still waiting is written, then encrypted with the others
    AppState& s = context_.state;
    s.document.encryptBackups = true;
    const QString base = folder() + QLatin1Char('/') + stem();
    const std::string key = s.documentKeyText();
    writer_.encryptCopies(localPath(base + QStringLiteral(".txt")), localPath(base + QStringLiteral(".pxt")),
                          localPath(historyFolder()), s.writingSession, s.now(),
                          [key](std::string_view text) { return cipher::encrypt(text, key); });
}

bool Backup::keepPreviousVersion(const QString& path, QString* reason, QString* keptAs) {
    if (!QFileInfo(path).isFile()) return true;  // nothing there yet
    std::string why;
    const std::optional<std::string> old = files::readAll(localPath(path), &why);
    if (!old) {
        if (reason) *reason = QString::fromStdString(why);
        return false;
    }
    const QString extension = path.contains(QLatin1String(".pxt")) ? QStringLiteral("pxt") : QStringLiteral("txt");
    const QString history = historyFolder();
    if (const std::optional<std::string> version =
            backup::keepVersion(localPath(history), *old, context_.state.now(), extension.toStdString())) {
        if (keptAs) *keptAs = history + QLatin1Char('/') + QFile::decodeName(QByteArray::fromStdString(*version));
        return true;
    }
    if (reason) *reason = QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(history));
    return false;
}

bool Backup::keepPreviousFile(const QString& path, QString* reason, QString* keptAs) {
    const QFileInfo info(path);
    if (!info.isFile()) return true;
    std::string why;
    const std::optional<std::string> old = files::readAll(localPath(path), &why);
    if (!old) {
        if (reason) *reason = QString::fromStdString(why);
        return false;
    }
    const QString history = folder() + QLatin1Char('/') + QString::fromUtf8(backup::kHistoryFolder) + QLatin1Char('/') +
                            QString::fromStdString(backup::stem(info.completeBaseName().toStdString()));
    const std::string extension = info.suffix().isEmpty() ? "bak" : info.suffix().toStdString();
    if (const std::optional<std::string> version =
            backup::keepVersion(localPath(history), *old, context_.state.now(), extension)) {
        if (keptAs) *keptAs = history + QLatin1Char('/') + QFile::decodeName(QByteArray::fromStdString(*version));
        return true;
    }
    if (reason) *reason = QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(history));
    return false;
}

void Backup::flush() {
    handOver();
    writer_.flush();
}

void Backup::runRecovery() {
    QDir().mkpath(folder());
    desktop_.openUrl(folder());
}

void Backup::autoSaveClicked() {
    dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                        context_.state.preferences.autoSave()
                            ? QStringLiteral("使用自动备份保存后文本会逐字自动保存到软件所在目录。")
                            : QStringLiteral("关闭成功"));
}

}  // namespace penvox
