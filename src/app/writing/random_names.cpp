#include "app/writing/random_names.h"

#include "app/forms/open_windows.h"
#include "app/writing/names_window.h"

#include <QAction>

namespace penvox {

RandomNames::RandomNames(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock)
    : context_(context), dialogs_(dialogs), desktop_(desktop), clock_(clock) {
    connect(context_.form.menu(MenuItem::RandomNames), &QAction::triggered, this, [this] { open(); });
}

NamesWindow* RandomNames::open() {
    // An open window is only brought to the front, its names as they are;
    // each new window makes fresh ones.
    if (auto* open = qobject_cast<NamesWindow*>(activateOpenWindow(context_.form.window, NamesWindow::kTitle)))
        return open;
    auto* window = new NamesWindow(context_.state, dialogs_, desktop_, clock_, context_.form.window);
    present(window);
    window->makePersonName();
    window->makePlaceName();
    return window;
}

}  // namespace penvox
