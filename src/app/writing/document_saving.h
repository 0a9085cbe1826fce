#pragma once
// Saving: the save-now command that writes the text as plain text or as an
// encrypted document and ends the writing, and the check at shut-down.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class WritingSession;

class DocumentSaving : public QObject {
    Q_OBJECT
public:
    DocumentSaving(FeatureContext context, WritingSession& writing);

    enum class SaveOutcome { Saved, NotSaved, Failed };
    SaveOutcome saveNow();
    // Whether the text being written differs from its file (or has none).
    bool textNeedsSaving();
    // Offers to save unsaved writing at shut-down; false keeps the program open.
    bool offerToSaveWriting();

private:
    enum class WriteKind { Plain, Encrypted };
    bool writeText(const QString& path, WriteKind kind);
    SaveOutcome saveToChosenFile();

    FeatureContext context_;
    WritingSession& writing_;
};

}  // namespace penvox
