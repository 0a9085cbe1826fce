#pragma once
// Window states that Qt keeps as flags. Changing them never hides, re-creates
// or deactivates a shown window: a modal loop it runs goes on, and it keeps
// the keyboard focus.
class QWidget;

namespace penvox {

void setAlwaysOnTop(QWidget* window, bool onTop);
bool isAlwaysOnTop(const QWidget* window);
// Window alpha, 0 (clear) to 255 (opaque).
void setWindowAlpha(QWidget* window, int alpha);
int windowAlpha(const QWidget* window);

}  // namespace penvox
