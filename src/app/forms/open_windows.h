#pragma once
// Companion windows opened a second time are brought to the front.
#include <QSize>
#include <QString>

class QWidget;

namespace penvox {

// Brings the open companion window of `parent` with this object name to the
// front and returns it; nullptr when there is none. A window that was closed
// stays hidden until its deletion comes round, so only a visible one counts.
QWidget* activateOpenWindow(QWidget* parent, const QString& objectName);

// A companion window as designed: its title is also its object name (the
// tests find it by it), its size is fixed, it stays above its owner, and it
// is deleted once closed.
void setUpCompanionWindow(QWidget* window, const QString& title, QSize size);
// An owned window stays above the window of its parent widget, also when the
// writer clicks into the parent. Call before the window is first shown.
void keepAboveOwner(QWidget* window);
// Shows a companion window in front of the others, with the focus.
void present(QWidget* window);

}  // namespace penvox
