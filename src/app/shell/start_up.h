#pragma once
// Start-up: the main window's created event, as one numbered script whose
// steps call the features.
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/ending.h"

namespace penvox {

struct Features;

class StartUp {
public:
    StartUp(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock, Ending& ending, Features& features)
        : context_(context),
          dialogs_(dialogs),
          desktop_(desktop),
          clock_(clock),
          ending_(ending),
          features_(features) {}
    // False when the writer left the first-use wizard: the program ends.
    bool run();

private:
    // The body of the first-use steps (5 and 6); false when the wizard was left.
    bool firstUse();
    bool leave();
    void centreOnScreen();
    // Says where the text the program was last ended with, unsaved, was kept.
    static void tellAboutKeptText(FormContext context, Dialogs& dialogs);

    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
    Ending& ending_;
    Features& features_;
};

}  // namespace penvox
