#pragma once
// Giving a control the keyboard: its window is brought to the front and
// activated first. Focusing a control of a window that is not active only
// marks it for later, and the keys the writer types next would go elsewhere.
class QWidget;

namespace penvox {

void giveKeyboardTo(QWidget* control);
// Brings a shown window to the front, restored and active.
void bringToFront(QWidget* window);

}  // namespace penvox
