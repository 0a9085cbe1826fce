#pragma once
// Manuscript recovery: while the switch is on, every change of the text
// rewrites its copy in the backup folder; the recovery command opens that
// folder in the file browser.
#include "app/shell/feature_context.h"
#include "app/writing/backup_writer.h"

#include <QObject>

namespace penvox {

class Backup : public QObject {
    Q_OBJECT
public:
    explicit Backup(FeatureContext context);

    QString folder() const;
    // The backup write of one change of the text.
    void write(const QString& editorText);
    // Waits until every copy handed over so far is on disk.
    void flush();
    void runRecovery();

private:
    void autoSaveClicked();

    FeatureContext context_;
    BackupWriter writer_;
};

}  // namespace penvox
