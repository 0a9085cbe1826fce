#pragma once
// What every feature is built from: the program-wide state, the main form,
// the editor as GBK bytes and the platform. Features reach each other only
// through the references their constructors take.
#include "app/base/app_state.h"
#include "app/base/editor_adapter.h"
#include "app/base/main_form.h"
#include "platform/platform.h"

namespace penvox {

struct FeatureContext {
    AppState& state;
    MainForm& form;
    EditorAdapter& editor;
    Platform& platform;
};

}  // namespace penvox
