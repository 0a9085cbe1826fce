#include "app/forms/outer_size.h"

#include "app/forms/on_screen.h"

#include <QEvent>
#include <QMargins>
#include <QSize>
#include <QWidget>

namespace penvox {

namespace {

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
        const QMargins frame = frameMarginsOf(window_);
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
