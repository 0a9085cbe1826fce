#pragma once
// Start-up: the main window's created event, as one numbered script whose
// steps call the features.
#include "app/base/feature_context.h"

namespace penvox {

struct Features;

class StartUp {
public:
    StartUp(FeatureContext context, Features& features) : context_(context), features_(features) {}
    // False when the writer left the first-use wizard: the program ends.
    bool run();

private:
    // The body of the first-use steps (5 and 6); false when the wizard was left.
    bool firstUse();
    bool leave();
    void centreOnScreen();
    // Says where the text the program was last ended with, unsaved, was kept.
    static void tellAboutKeptText(FeatureContext context);

    FeatureContext context_;
    Features& features_;
};

}  // namespace penvox
