#pragma once
// Manuscript recovery: while the switch is on, every change of the text
// rewrites its copy in the backup folder (encrypted for an encrypted
// document), and earlier copies are kept as versions in 备份/历史/; the
// recovery command opens the backup folder in the file browser. Before a
// save replaces a document's file, the file's old content is kept as a
// version the same way.
#include "app/shell/feature_context.h"
#include "app/writing/backup_writer.h"

#include <QObject>

namespace penvox {

class Backup : public QObject {
    Q_OBJECT
public:
    explicit Backup(FeatureContext context);

    QString folder() const;
    // The folder of the versions of the text under the current title.
    QString historyFolder() const;
    // The backup write of one change of the text: the text as it stands
    // now is copied, on the writer's thread, when its turn comes.
    void textChanged();
    // The text is about to be saved as an encrypted document: its copies are
    // encrypted under the document's key from now on, and the clear ones of
    // this session are replaced.
    void encryptCopies();
    // Keeps the current content of `path` (a document about to be replaced)
    // as a version of the current title. True when it was kept or there was
    // nothing to keep; false with the reason when it could not be kept.
    bool keepPreviousVersion(const QString& path, QString* reason);
    // The same for a file that is not the text (a recording): kept under its
    // own name, with its own extension.
    bool keepPreviousFile(const QString& path, QString* reason);
    // Waits until every copy handed over so far is on disk.
    void flush();
    void runRecovery();

private:
    void autoSaveClicked();
    QString stem() const;
    static QString historyFolderOf(const QString& backupFolder, const QString& stem);

    FeatureContext context_;
    BackupWriter writer_;
};

}  // namespace penvox
