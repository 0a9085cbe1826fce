#pragma once
// A control of a designed window: made on its parent under its design name
// (the object name the tests and the design use) at its designed place. A
// place without a size (width or height below 0) puts the control at the
// place's corner in its own size.
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

namespace penvox {

template <class Control, class... Args>
Control* placed(QWidget* parent, const QString& name, const QRect& place, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    if (place.width() < 0 || place.height() < 0) {
        control->move(place.topLeft());
        control->adjustSize();
    } else {
        control->setGeometry(place);
    }
    return control;
}

// The place of a control that takes its own size.
inline QRect at(int x, int y) { return QRect(x, y, -1, -1); }

}  // namespace penvox
