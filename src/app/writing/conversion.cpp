#include "app/writing/conversion.h"

#include "app/forms/open_windows.h"
#include "app/writing/conversion_window.h"

#include <QAction>
#include <QPlainTextEdit>

namespace penvox {

Conversion::Conversion(FormContext context, Dialogs& dialogs) : context_(context), dialogs_(dialogs) {
    connect(context_.form.menu(MenuItem::Convert), &QAction::triggered, this, [this] { open(); });
}

ConversionWindow* Conversion::open() {
    QWidget* parent = context_.form.window;
    if (auto* existing = qobject_cast<ConversionWindow*>(activateOpenWindow(parent, ConversionWindow::kTitle)))
        return existing;
    auto* window = new ConversionWindow(context_.editor, context_.state, dialogs_, parent);
    present(window);
    return window;
}

}  // namespace penvox
