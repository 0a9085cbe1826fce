#pragma once
// Shut-down: the main window's destroyed event. Offers to save unsaved
// writing, leaves the settings file read-only and ends the program.
//
// The program ended from outside (a signal, the session's end) asks nothing:
// unsaved text is kept as a version under 备份/历史/<title>/, whether or not
// manuscript recovery is on, and the next start says where.
#include "app/base/form_context.h"
#include "platform/ending.h"

namespace penvox {

struct Features;

class ShutDown {
public:
    ShutDown(FormContext context, Ending& ending, Features& features)
        : context_(context), ending_(ending), features_(features) {}
    // False when the writing could not be saved: the program stays open.
    bool run();
    bool done() const { return done_; }
    // From now on an ending from outside keeps the unsaved text.
    void watchOutsideEndings();
    void endedFromOutside(OutsideEnding how);

private:
    // Steps 3 to 5: the settings file left as no copy runs, the tray icon
    // gone, the program ended.
    void closeDown();

    FormContext context_;
    Ending& ending_;
    Features& features_;
    bool done_ = false;
};

}  // namespace penvox
