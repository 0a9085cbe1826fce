#pragma once
// Keeping windows on the screen: every window, frame included, lies inside
// the available area of its screen (the screen less its panels), whatever
// size or place was stored or designed.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QComboBox;
class QWidget;

namespace penvox {

// Where a frame of `frameSize` wanted at `wanted` (its top-left corner) goes
// so that it lies inside `area`, moved as little as possible; a frame larger
// than the area keeps the area's left or top edge. An invalid area changes
// nothing.
QPoint keptInside(QPoint wanted, QSize frameSize, const QRect& area);

// The frame the window system draws around a top-level window: the real one
// once the window is framed, else the last one seen on a framed window of
// the program (a usual title bar and thin border until then); none for a
// window that draws its own.
QMargins frameMarginsOf(const QWidget* window);

// The available area of the window's screen (the primary one before it is shown).
QRect availableAreaOf(const QWidget* window);

// Shrinks a window larger than its screen's area (frame included) to fit and
// moves it, frame included, inside that area.
void keepOnScreen(QWidget* window);
// Places a window, frame included, in the middle of its screen's area.
void centreOnScreen(QWidget* window);

// A stored list index: the item it names, or the first (designed) one when
// it names none.
void setStoredIndex(QComboBox* combo, long long stored);
// A stored index as a list index: one no list can have gives the first item.
int storedIndex(long long stored);

}  // namespace penvox
