#include "app/forms/window_flags.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace penvox {

void setAlwaysOnTop(QWidget* window, bool onTop) {
    if (isAlwaysOnTop(window) == onTop) return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    QWindow* native = window->windowHandle();
    if (!native) {
        // Not shown yet: the flag is simply taken along when it is.
        window->setWindowFlags(flags);
        return;
    }
    // A widget's flags changed through QWidget::setWindowFlags re-create its
    // native window hidden: a dialog's modal loop would end as rejected, and
    // the window would lose its activation and the keyboard. The native
    // window takes the new state as it stands (on X11 the window manager's
    // "above" state), and the widget is told what its flags now are.
    window->overrideWindowFlags(flags);
    native->setFlags(flags);
}

bool isAlwaysOnTop(const QWidget* window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void setWindowAlpha(QWidget* window, int alpha) { window->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0); }

int windowAlpha(const QWidget* window) { return static_cast<int>(std::lround(window->windowOpacity() * 255.0)); }

}  // namespace penvox
