#include "app/forms/keyboard_focus.h"

#include <QWidget>

namespace penvox {

void giveKeyboardTo(QWidget* control) {
    QWidget* window = control->window();
    if (window->isVisible()) {
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
    }
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace penvox
