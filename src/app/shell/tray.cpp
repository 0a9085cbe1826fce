#include "app/shell/tray.h"

#include "app/forms/pictures.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace penvox {

Tray::Tray(FormContext context) : context_(context) {}

void Tray::putUp() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    icon_ = new QSystemTrayIcon(pictures::programIcon(), context_.form.window);
    icon_->setToolTip(texts::kTrayTip);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            restoreWindow();
        else if (reason == QSystemTrayIcon::Context)
            menuAt(QCursor::pos());
    });
    icon_->show();
}

void Tray::remove() {
    if (icon_) icon_->hide();
}

void Tray::restoreWindow() {
    QWidget* window = context_.form.window;
    window->show();
    window->showNormal();
    // On top and straight off again: brings the window to the front without
    // leaving it on top.
    setAlwaysOnTop(window, true);
    setAlwaysOnTop(window, false);
    window->raise();
    window->activateWindow();
}

void Tray::menuAt(QPoint mousePos) { context_.form.menus.start->popup(mousePos + QPoint(3, 3)); }

}  // namespace penvox
