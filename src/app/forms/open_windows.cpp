#include "app/forms/open_windows.h"

#include <QWidget>

namespace penvox {

QWidget* activateOpenWindow(QWidget* parent, const QString& objectName) {
    for (QWidget* window : parent->findChildren<QWidget*>(objectName, Qt::FindDirectChildrenOnly)) {
        if (!window->isWindow() || !window->isVisible()) continue;
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    return nullptr;
}

}  // namespace penvox
