/*
 * Raises, restores and activates a control's window before focusing the control, so the focus
 * lands at once; a hidden window is left alone.
 */
#include "app/forms/keyboard_focus.h"

#include <QWidget>

namespace penvox {

void giveKeyboardTo(QWidget* control) {
    bringToFront(control->window());
    control->setFocus(Qt::OtherFocusReason);
}

void bringToFront(QWidget* window) {
    if (!window->isVisible()) return;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace penvox
