#include "app/shell/shut_down.h"

#include "app/shell/features.h"
#include "app/writing/writing_session.h"

namespace penvox {

bool ShutDown::run() {
    AppState& s = context_.state;
    // 1. A diary being written ends today (diary mode disables the colour picker).
    if (features_.writing.inDiary()) s.settings.write(keys::kLastDiary, s.todayStamp());
    // A recording still running is ended and offered for saving first.
    features_.recorder.finish();
    // 2. Unsaved writing.
    if (s.writing && !features_.saving.offerToSaveWriting()) return false;
    features_.backup.flush();  // the last copies reach the disk before the program ends
    // 3. The settings file is read-only while no copy of the program runs:
    // another copy still running keeps writing it.
    if (!s.runLock || s.runLock->releaseAndCheckLast()) s.settings.makeReadOnly();
    // 4.
    features_.tray.remove();
    done_ = true;
    // 5.
    context_.platform.endProgram();
    return true;
}

}  // namespace penvox
