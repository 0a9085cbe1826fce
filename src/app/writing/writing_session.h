#pragma once
// The writing state and the five kinds of writing: the start command, the
// kind commands, end writing and the clear command. The controls that show
// the state always follow the one boolean in the program-wide state.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"
#include "platform/dialogs.h"
#include "platform/global_keys.h"

#include <QObject>

namespace penvox {

class Backup;
class DocumentSaving;

class WritingSession : public QObject {
    Q_OBJECT
public:
    WritingSession(FormContext context, Dialogs& dialogs, Backup& backup, ActivityLog& activities);
    // The save-now command that the start command and the writing picture run while writing.
    void setSaving(DocumentSaving& saving) { saving_ = &saving; }

    void startCommand();
    void temporaryTextCommand();
    void articleCommand();
    void diaryCommand();
    void scheduleCommand();
    void shoppingListCommand();
    // Leaves the writing state without saving.
    void endWriting();
    void clearCommand();

signals:
    // The look follows the writing: connected by whoever owns the look, and
    // emitted at the moment the look is to change.
    void diaryBegins();          // the diary's own background colour
    void diaryEnds();            // the writer's own background colour again
    void backgroundToRepaint();  // the custom background follows the writing state
    void settingsToApply();      // the settings panel's OK action, at a diary's end
    // A shopping list begins: F6 opens its item window throughout.
    void shoppingListBegins();

private:
    // The controls that always follow the writing state.
    void showWritingState(bool writing);
    void moveCaretToEnd();
    void saveNow();
    // Refuses a new kind while writing; true when it refused.
    bool refusedWhileWriting();

    FormContext context_;
    Dialogs& dialogs_;
    Backup& backup_;
    ActivityLog& activities_;
    DocumentSaving* saving_ = nullptr;
};

}  // namespace penvox
