#pragma once
// Shut-down: the main window's destroyed event. Offers to save unsaved
// writing, leaves the settings file read-only and ends the program.
#include "app/shell/feature_context.h"

namespace penvox {

struct Features;

class ShutDown {
public:
    ShutDown(FeatureContext context, Features& features) : context_(context), features_(features) {}
    // False when the writing could not be saved: the program stays open.
    bool run();
    bool done() const { return done_; }

private:
    FeatureContext context_;
    Features& features_;
    bool done_ = false;
};

}  // namespace penvox
