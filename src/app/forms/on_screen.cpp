#include "app/forms/on_screen.h"

#include <limits>

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace penvox {

namespace {
QMargins& lastFrameSeen() {
    static QMargins frame(1, 20, 1, 1);
    return frame;
}
}  // namespace

QPoint keptInside(QPoint wanted, QSize frameSize, const QRect& area) {
    if (!area.isValid()) return wanted;
    const auto keep = [](int at, int length, int low, int room) {
        return std::max(low, std::min(at, low + room - length));
    };
    return {keep(wanted.x(), frameSize.width(), area.x(), area.width()),
            keep(wanted.y(), frameSize.height(), area.y(), area.height())};
}

QMargins frameMarginsOf(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    if (window->isVisible()) {
        const QRect outside = window->frameGeometry();
        const QRect inside = window->geometry();
        const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                             outside.right() - inside.right(), outside.bottom() - inside.bottom());
        if (!frame.isNull()) {
            lastFrameSeen() = frame;
            return frame;
        }
    }
    return lastFrameSeen();
}

QRect availableAreaOf(const QWidget* window) {
    const QScreen* screen = window->isVisible() ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window) {
    const QRect area = availableAreaOf(window);
    if (!area.isValid()) return;
    const QMargins frame = frameMarginsOf(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window->minimumSize() != window->maximumSize() &&
        (window->width() > room.width() || window->height() > room.height()))
        window->resize(window->size().boundedTo(room));
    const QPoint corner = window->pos();  // the frame's top-left corner
    const QSize outer = window->size().grownBy(frame);
    const QPoint kept = keptInside(corner, outer, area);
    if (kept != corner) window->move(kept);
}

void centreOnScreen(QWidget* window) {
    const QRect area = availableAreaOf(window);
    if (!area.isValid()) return;
    const QSize outer = window->size().grownBy(frameMarginsOf(window));
    window->move(keptInside(area.center() - QPoint(outer.width() / 2, outer.height() / 2), outer, area));
}

int storedIndex(long long stored) {
    return stored >= 0 && stored <= std::numeric_limits<int>::max() ? static_cast<int>(stored) : 0;
}

void setStoredIndex(QComboBox* combo, long long stored) {
    combo->setCurrentIndex(stored >= 0 && stored < combo->count() ? static_cast<int>(stored) : 0);
}

}  // namespace penvox
