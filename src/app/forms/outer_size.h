#pragma once
// A window whose designed size is its outer size: the frame and title bar
// the window system draws around it are part of that size, so its inside is
// the design less the frame (else an empty band lies under its controls).
class QWidget;
class QSize;

namespace penvox {

// Keeps `window`'s outer size at `outer`. The frame is known once the window
// system has framed the window; until then the last frame seen on another
// window of the program stands in for it (or a usual title bar and border),
// and the inside is corrected when the real frame is known.
void keepOuterSize(QWidget* window, QSize outer);

}  // namespace penvox
