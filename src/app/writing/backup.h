#pragma once
// Manuscript recovery: while the switch is on, every change of the text
// (the editor's textChanged) rewrites its copy in the backup folder (encrypted for an encrypted
// document), and earlier copies are kept as versions in 备份/历史/; the
// recovery command opens the backup folder in the file browser. Before a
// save replaces a document's file, the file's old content is kept as a
// version the same way.
//
// A change of the text is handed to the writer when the writer is ready for
// the next copy, with the text as it stands then: a burst of typing costs one
// snapshot per copy, not one per key. Whatever the copy would be made as (its
// file, encryption, writing session) is fixed at the change; should that be
// about to differ at the next change of the text (the writing ended, the
// title or the document changed), the waiting copy is handed over first, with
// the text before that change. The end of the writing hands the waiting copy
// over itself (writingEnds).
#include "app/base/form_context.h"
#include "app/writing/backup_writer.h"
#include "core/documents/document_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <string>

namespace penvox {

class Backup : public QObject {
    Q_OBJECT
public:
    // A click on the 自动保存 switch: says what it now does.
    void autoSaveClicked();
    Backup(FormContext context, Dialogs& dialogs, Desktop& desktop);
    ~Backup() override;  // a copy still waiting is handed over to the writer

    QString folder() const;
    // The folder of the versions of the text under the current title.
    QString historyFolder() const;
    // The backup write of one change of the text: the text is copied, on
    // the writer's thread, once the writer is ready for it.
    void textChanged();
    // The writing ends: a copy still waiting is handed over now, with the
    // text being written, before the editor is given anything else.
    void writingEnds();
    // The text is about to be saved as an encrypted document: its copies are
    // encrypted under the document's key from now on, and the clear ones of
    // this session are replaced.
    void encryptCopies();
    // Keeps the current content of `path` (a document about to be replaced)
    // as a version of the current title. True when it was kept (the version
    // that holds it in `*keptAs`) or there was nothing to keep; false with
    // the reason when it could not be kept.
    bool keepPreviousVersion(const QString& path, QString* reason, QString* keptAs = nullptr);
    // The same for a file that is not the text (a recording): kept under its
    // own name, with its own extension.
    bool keepPreviousFile(const QString& path, QString* reason, QString* keptAs = nullptr);
    // Waits until every change of the text so far is on disk.
    void flush();
    // Keeps the text being written, as it stands, as a version of its title
    // (encrypted for an encrypted document), whether or not the switch is on:
    // the program is being ended with the text unsaved. The version's path,
    // or empty when there is no text being written or it could not be kept.
    QString keepUnsavedText();
    // Whether a change of the text waits for the writer's rest to end.
    bool copyWaiting() const { return waiting_.has_value(); }
    BackupWriter& writer() { return writer_; }
    void runRecovery();

private:
    // What a copy of the text is made as.
    struct Target {
        std::string livePath, historyDir, extension;
        bool encrypted = false;
        std::string key;  // of an encrypted copy
        documents::TextFormat format;
        std::uint64_t session = 0;
        bool operator==(const Target&) const = default;
    };
    struct Waiting {
        Target target;
        headers::Moment at;  // when the text changed
    };

    QString stem() const;
    static QString historyFolderOf(const QString& backupFolder, const QString& stem);
    // What a change of the text now would be copied as; none: no copy.
    std::optional<Target> target() const;
    // What the text being written is copied as, switch or no switch; none
    // while nothing is being written.
    std::optional<Target> textTarget() const;
    // The bytes of a copy of `text` made as `target`, on whichever thread runs it.
    static std::function<std::string()> bytesOf(const Target& target, const TextBlocks::Snapshot& text);
    // The document changed, its blocks not yet: a waiting copy the change
    // would be copied otherwise is handed over first, with the text before it.
    void documentChanged();
    // The waiting copy to the writer, with a snapshot of the text now.
    void handOver();

    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    BackupWriter writer_;
    std::optional<Waiting> waiting_;
    // What the change of the text under way is copied as, once found.
    struct {
        bool known = false;
        std::optional<Target> target;
    } targetOfChange_;
    QTimer handOverTimer_;
};

}  // namespace penvox
