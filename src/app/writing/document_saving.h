#pragma once
// Saving: the save-now command that writes the text as plain text or as an
// encrypted document and ends the writing, and the check at shut-down.
//
// Nothing is written over a file that would not get back what the writer
// sees; the file's previous content is kept as a version first; and a save
// that any of its questions leaves (Cancel, a closed dialog or password
// window) writes nothing and keeps the writing.
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QObject>
#include <functional>

namespace penvox {

class Backup;
class WritingSession;

class DocumentSaving : public QObject {
    Q_OBJECT
public:
    DocumentSaving(FormContext context, Dialogs& dialogs, Clock& clock, WritingSession& writing, Backup& backup);

    enum class SaveOutcome { Saved, NotSaved, Failed };
    SaveOutcome saveNow();
    // Ctrl+S: the same save, but the writing goes on (the text, the caret and
    // the undo history stay) and the status bar says when it was saved. Once
    // saved so, a later Ctrl+S writes to the same file without a question.
    SaveOutcome saveAndKeepWriting();
    // Whether the text being written differs from its file (or has none).
    bool textNeedsSaving();
    // Offers to save unsaved writing at shut-down; false keeps the program open.
    bool offerToSaveWriting();

private:
    enum class WriteKind { Plain, Encrypted };
    bool writeText(const QString& path, WriteKind kind);
    // `still` tells whether the save is still saving the text it began with.
    SaveOutcome saveToChosenFile(const std::function<bool()>& still, QString* chosen = nullptr);
    // The text written over the document's own file, as a save that goes on writing does it.
    SaveOutcome writeOverDocument(const std::function<bool()>& still, bool ask);
    // After a save that goes on writing: the document is the file just written.
    void keepWritingAs(const QString& path);
    SaveOutcome overwriteEncrypted(const std::function<bool()>& still);
    bool fileStillHoldsOpenedText();
    // "覆盖原文件保存么？": 是 over the file, 否 elsewhere, 取消 not at all.
    Answer askOverwrite();

    FormContext context_;
    Dialogs& dialogs_;
    Clock& clock_;
    WritingSession& writing_;
    Backup& backup_;
};

}  // namespace penvox
