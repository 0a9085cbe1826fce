#include "app/writing/backup.h"

#include "app/forms/texts.h"
#include "app/shell/settings_panel.h"
#include "core/documents/document_files.h"
#include "core/writing/backup_name.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace penvox {

Backup::Backup(FeatureContext context) : context_(context) {
    MainForm& f = context_.form;
    connect(f.panel->autoSave, &QCheckBox::clicked, this, &Backup::autoSaveClicked);
    for (MenuItem item : {MenuItem::WritingRecovery, MenuItem::Recovery})
        connect(f.menu(item), &QAction::triggered, this, &Backup::runRecovery);
}

QString Backup::folder() const {
    return context_.state.places.runDir + QLatin1Char('/') + QString::fromUtf8(backup::kFolder);
}

void Backup::write(const QString& editorText) {
    if (!context_.form.panel->autoSave->isChecked()) return;
    // Only the text being written is copied: the closing "感谢您的使用" of end
    // writing must never replace the copy of the text that was just cleared.
    if (!context_.state.writing) return;
    const QString backupFolder = folder();
    QDir().mkpath(backupFolder);  // the switch promises copies from the first keystroke on
    const QString path = backupFolder + QLatin1Char('/') +
                         QString::fromStdString(backup::fileName(context_.form.titleBox->text().toStdString()));
    // One pass to GBK, then each LF becomes CR LF (a GBK character never holds
    // the byte 0x0A, so the bytes can be widened as they stand).
    const std::string encoded = toGbk(editorText);
    std::string program;
    program.reserve(encoded.size() + encoded.size() / 16);
    for (const char byte : encoded) {
        if (byte == '\n') program += '\r';
        program += byte;
    }
    const documents::Encoding encoding = context_.state.documentEncoding;
    const std::string bytes =
        encoding == documents::Encoding::Gbk ? std::move(program) : documents::fromProgramText(program, encoding);
    writer_.write(localPath(path), bytes);
}

void Backup::flush() { writer_.flush(); }

void Backup::runRecovery() {
    QDir().mkpath(folder());
    context_.platform.openUrl(folder());
}

void Backup::autoSaveClicked() {
    context_.platform.messageBox(context_.form.window, texts::kProgramTitle,
                                 context_.form.panel->autoSave->isChecked()
                                     ? QStringLiteral("使用自动备份保存后文本会逐字自动保存到软件所在目录。")
                                     : QStringLiteral("关闭成功"));
}

}  // namespace penvox
