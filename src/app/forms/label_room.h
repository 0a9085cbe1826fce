#pragma once
// Room for the texts of the designs: where a designed size cannot hold its
// text in the font the program is shown in, the control grows into the space
// beside it, never shrinking below its design.
class QLabel;
class QWidget;

namespace penvox {

// A label whose text wraps at its width takes the height its lines need.
void giveWrappedTextRoom(QLabel* label);
// A label of one line takes the width its text needs; its left edge stays.
void giveTextWidth(QLabel* label);
// A window of fixed size grows until each of its controls lies inside it,
// with `margin` to spare below the lowest and right of the rightmost.
void growToHold(QWidget* window, int margin);

}  // namespace penvox
