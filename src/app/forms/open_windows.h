#pragma once
// Companion windows opened a second time are brought to the front.
#include <QString>

class QWidget;

namespace penvox {

// Brings the open companion window of `parent` with this object name to the
// front and returns it; nullptr when there is none. A window that was closed
// stays hidden until its deletion comes round, so only a visible one counts.
QWidget* activateOpenWindow(QWidget* parent, const QString& objectName);

}  // namespace penvox
