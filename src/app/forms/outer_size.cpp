#include "app/forms/outer_size.h"

#include <QEvent>
#include <QMargins>
#include <QSize>
#include <QWidget>

namespace penvox {

namespace {

// The frame of the last framed window, for windows not framed yet: a usual
// title bar and a thin border until one has been seen.
QMargins& lastFrame() {
    static QMargins frame(1, 20, 1, 1);
    return frame;
}

class OuterSize : public QObject {
public:
    OuterSize(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window manager frames a window after it is shown: the frame shows
        // in the move to its place inside the frame, or at the latest when
        // the window becomes active.
        if (watched == window_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::WindowActivate))
            fit();
        return false;
    }

private:
    void fit() {
        QMargins frame;
        if (window_->isVisible()) {
            const QRect outside = window_->frameGeometry(), inside = window_->geometry();
            frame = QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                             outside.right() - inside.right(), outside.bottom() - inside.bottom());
        }
        if (frame.isNull())
            frame = lastFrame();
        else
            lastFrame() = frame;
        const QSize inside = outer_.shrunkBy(frame);
        if (inside != window_->size() || window_->minimumSize() != window_->maximumSize())
            window_->setFixedSize(inside);
    }

    QWidget* window_;
    QSize outer_;
};

}  // namespace

void keepOuterSize(QWidget* window, QSize outer) { new OuterSize(window, outer); }

}  // namespace penvox
