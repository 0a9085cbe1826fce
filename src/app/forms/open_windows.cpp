#include "app/forms/open_windows.h"

#include <QWidget>
#include <QWindow>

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

void setUpCompanionWindow(QWidget* window, const QString& title, QSize size) {
    window->setObjectName(title);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(size);
    keepAboveOwner(window);
}

void keepAboveOwner(QWidget* window) {
    QWidget* owner = window->parentWidget();
    if (!owner) return;
    owner = owner->window();
    owner->winId();   // the owner's native window, made now if it is not yet
    window->winId();  // and the window's own
    if (QWindow* native = window->windowHandle()) native->setTransientParent(owner->windowHandle());
}

void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace penvox
