#include "app/writing/random_names.h"

#include "app/forms/open_windows.h"
#include "app/writing/names_window.h"

#include <QAction>

namespace penvox {

RandomNames::RandomNames(FeatureContext context) : context_(context) {
    connect(context_.form.menu(MenuItem::RandomNames), &QAction::triggered, this, [this] { open(); });
}

NamesWindow* RandomNames::open() {
    // Each opening makes fresh names; an open window is brought up for them.
    auto* window = qobject_cast<NamesWindow*>(activateOpenWindow(context_.form.window, NamesWindow::kTitle));
    if (!window) {
        window = new NamesWindow(context_.state, context_.platform, context_.form.window);
        present(window);
    }
    window->makePersonName();
    window->makePlaceName();
    return window;
}

}  // namespace penvox
