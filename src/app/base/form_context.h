#pragma once
// What every feature is built from: the program-wide state, the main form
// and the editor as GBK bytes. A feature takes besides it only the facets of
// the platform it uses (Dialogs&, Clock&, ...), so its constructor states
// what of the outside world it touches. Features reach each other only
// through the references their constructors take.
#include "app/base/app_state.h"
#include "app/base/editor_adapter.h"
#include "app/base/main_form.h"

namespace penvox {

struct FormContext {
    AppState& state;
    MainForm& form;
    EditorAdapter& editor;
};

}  // namespace penvox
