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

void setUpCompanionWindow(QWidget* window, const QString& title, QSize size) {
    window->setObjectName(title);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(size);
    keepAboveOwner(window);
}

void keepAboveOwner(QWidget* window) {
    // A tool window with a parent is kept above it: on X11 it is transient
    // for the parent's window (which a plain window is not, whatever its
    // parent), and its frame offers no maximising.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace penvox
