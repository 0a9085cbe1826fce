#pragma once
// The tray icon: put up at start-up, removed at shut-down; its left button
// brings the window back, its right button pops up the start menu.
#include "app/base/form_context.h"

#include <QObject>
#include <QPoint>

class QSystemTrayIcon;

namespace penvox {

class Tray : public QObject {
    Q_OBJECT
public:
    explicit Tray(FormContext context);

    // Puts the icon up; without a tray there is nothing to put up.
    void putUp();
    void remove();
    QSystemTrayIcon* icon() const { return icon_; }

    // The icon's buttons.
    void restoreWindow();
    void menuAt(QPoint mousePos);

private:
    FormContext context_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace penvox
