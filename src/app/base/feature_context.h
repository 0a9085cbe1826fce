#pragma once
// The form context with the whole platform: for the few that use most of it
// (start-up, the first-use wizard) and for assembling the features, which
// hand each feature the facets it takes.
#include "app/base/form_context.h"
#include "platform/platform.h"

namespace penvox {

struct FeatureContext : FormContext {
    Platform& platform;

    // The facets by name, so the wiring shows which facet each feature takes.
    Dialogs& dialogs() const { return platform; }
    Desktop& desktop() const { return platform; }
    Clock& clock() const { return platform; }
    Network& network() const { return platform; }
    GlobalKeys& globalKeys() const { return platform; }
    Sound& sound() const { return platform; }
    Printer& printer() const { return platform; }
    Ending& ending() const { return platform; }
};

}  // namespace penvox
