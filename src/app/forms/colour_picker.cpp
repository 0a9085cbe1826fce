/*
 * A push button whose style sheet paints it in its stored colour; it is restyled, and the change
 * announced, only when the value really changes.
 */
#include "app/forms/colour_picker.h"

#include "app/forms/colours.h"

namespace penvox {

ColourPicker::ColourPicker(const QString& objectName, QWidget* parent) : QPushButton(parent) {
    setObjectName(objectName);
    resize(100, 22);
    repaintSwatch();
}

void ColourPicker::setColour(long long value) {
    // Only the low 24 bits are kept, so a value that differs only above them counts as no change
    // and raises no signal.
    value &= 0xFFFFFF;
    if (value == colour_) return;
    colour_ = value;
    repaintSwatch();
    emit changed(colour_);
}

void ColourPicker::repaintSwatch() {
    setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(colourFromValue(colour_).name()));
}

}  // namespace penvox
