#pragma once
// The writing state and the five kinds of writing: the start command, the
// kind commands, end writing and the clear command. The controls that show
// the state always follow the one boolean in the program-wide state.
#include "app/base/activity_log.h"
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class Backup;
class CustomBackground;
class DocumentSaving;
class SettingsPanelController;
class Themes;

class WritingSession : public QObject {
    Q_OBJECT
public:
    WritingSession(FeatureContext context, Themes& themes, SettingsPanelController& panel, CustomBackground& background,
                   Backup& backup, ActivityLog& activities);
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

private:
    // The controls that always follow the writing state.
    void showWritingState(bool writing);
    void moveCaretToEnd();
    void saveNow();
    // Refuses a new kind while writing; true when it refused.
    bool refusedWhileWriting();

    FeatureContext context_;
    Themes& themes_;
    SettingsPanelController& panel_;
    CustomBackground& background_;
    Backup& backup_;
    ActivityLog& activities_;
    DocumentSaving* saving_ = nullptr;
};

}  // namespace penvox
