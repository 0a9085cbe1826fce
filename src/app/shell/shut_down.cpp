#include "app/shell/shut_down.h"

#include "app/shell/features.h"
#include "app/writing/writing_session.h"

namespace penvox {

bool ShutDown::run() {
    AppState& s = context_.state;
    // A diary being written ends today.
    if (s.inDiary()) features_.points.record(points::Activity::DiaryWritten);
    // A recording still running is ended and offered for saving first.
    features_.recorder.finish();
    // Unsaved writing is offered to be saved.
    if (s.writing && !features_.saving.offerToSaveWriting()) return false;
    // The text a session's end kept is saved or left by choice now.
    s.settings.write(keys::kUnsavedTextKept, QString());
    closeDown();
    return true;
}

void ShutDown::closeDown() {
    AppState& s = context_.state;
    features_.backup.flush();  // the last copies reach the disk before the program ends
    // The settings file is read-only while no copy of the program runs:
    // another copy still running keeps writing it.
    if (!s.runLock || s.runLock->releaseAndCheckLast()) s.settings.makeReadOnly();
    // The tray icon goes.
    features_.tray.remove();
    done_ = true;
    // The program ends.
    ending_.endProgram();
}

void ShutDown::watchOutsideEndings() {
    ending_.setOutsideEndingHandler([this](OutsideEnding how) { endedFromOutside(how); });
}

void ShutDown::endedFromOutside(OutsideEnding how) {
    if (done_) return;
    AppState& s = context_.state;
    if (s.writing && features_.saving.textNeedsSaving()) {
        const QString kept = features_.backup.keepUnsavedText();
        if (!kept.isEmpty()) s.settings.write(keys::kUnsavedTextKept, kept);
    }
    // A session's end may still be cancelled: the program goes on writing.
    if (how == OutsideEnding::SessionEnd) return;
    if (s.inDiary()) features_.points.record(points::Activity::DiaryWritten);
    closeDown();
}

}  // namespace penvox
