#pragma once
// Tab pages laid out by design: the designed places on a page count from the
// top of the tab control, its row of tabs included, while Qt places a page's
// children below that row.
class QWidget;

namespace penvox {

inline constexpr int kTabRowHeight = 24;

// Moves the page's own controls from their designed places to Qt's.
void placeBelowTabRow(QWidget* page);

}  // namespace penvox
