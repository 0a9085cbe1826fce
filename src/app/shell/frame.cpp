#include "app/shell/frame.h"

#include "app/forms/caption_label.h"
#include "app/forms/frame_label.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWindow>
#include <algorithm>

namespace penvox {

Frame::Frame(FormContext context) : context_(context) {
    MainForm& f = context_.form;
    QWidget* window = f.window;
    connect(f.captionLabel, &FrameLabel::leftPressed, this, &Frame::beginMove);
    connect(f.captionLabel, &FrameLabel::doubleClicked, this, &Frame::toggleMaximised);
    connect(f.closeLabel, &FrameLabel::leftPressed, window, [window] { window->close(); });
    connect(f.minimiseLabel, &FrameLabel::leftPressed, window, [window] { window->showMinimized(); });
    // F11 writes on the whole screen, the window's controls as they are;
    // F11 again or Escape gives the window back its place.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), window);
    fullScreen->setObjectName(QStringLiteral("全屏写作"));
    connect(fullScreen, &QShortcut::activated, this, &Frame::toggleFullScreen);
    // Escape leaves the full screen only: it is taken only then, and only in
    // the main window itself (its tool windows keep their own Escape).
    leaveFullScreen_ =
        new QShortcut(QKeySequence(Qt::Key_Escape), window, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    leaveFullScreen_->setObjectName(QStringLiteral("退出全屏"));
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QShortcut::activated, this, &Frame::toggleFullScreen);

    const struct {
        FrameLabel* grip;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    } grips[] = {
        {f.gripLeft, Qt::LeftEdge, Qt::SizeHorCursor},
        {f.gripRight, Qt::RightEdge, Qt::SizeHorCursor},
        {f.gripTop, Qt::TopEdge, Qt::SizeVerCursor},
        {f.gripTopLeft, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
        {f.gripTopRight, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
        {f.gripBottom, Qt::BottomEdge, Qt::SizeVerCursor},
        {f.gripBottomLeft, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
        {f.gripBottomRight, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
    };
    for (const auto& g : grips) {
        g.grip->setCursor(g.cursor);
        const Qt::Edges edges = g.edges;
        connect(g.grip, &FrameLabel::leftPressed, this, [this, edges](QPoint pos) { beginResize(edges, pos); });
        connect(g.grip, &FrameLabel::leftDragged, this, &Frame::dragTo);
        connect(g.grip, &FrameLabel::leftReleased, this, [this] { drag_ = Drag::None; });
    }
    connect(f.captionLabel, &FrameLabel::leftDragged, this, &Frame::dragTo);
    connect(f.captionLabel, &FrameLabel::leftReleased, this, [this] { drag_ = Drag::None; });

    connect(f.startButton, &FrameLabel::leftPressed, this, &Frame::popUpStartMenu);
    connect(f.titlePrompt, &FrameLabel::leftPressed, this, &Frame::popUpStartMenu);
    connect(f.menu(MenuItem::Exit), &QAction::triggered, window, [window] { window->close(); });
}

void Frame::beginMove(QPoint globalPos) {
    // The move starts once the pointer has travelled, not at the press: a
    // window manager's move grabs the pointer, and a move begun at the first
    // press would swallow the second click of a double click.
    drag_ = Drag::PendingMove;
    dragStart_ = globalPos;
    dragStartGeometry_ = context_.form.window->geometry();
}

void Frame::beginResize(Qt::Edges edges, QPoint globalPos) {
    QWidget* window = context_.form.window;
    if (window->windowHandle() && window->windowHandle()->startSystemResize(edges)) return;
    drag_ = Drag::Resize;
    dragEdges_ = edges;
    dragStart_ = globalPos;
    dragStartGeometry_ = window->geometry();
}

void Frame::dragTo(QPoint globalPos) {
    QWidget* window = context_.form.window;
    const QPoint delta = globalPos - dragStart_;
    if (drag_ == Drag::PendingMove) {
        if (delta.manhattanLength() < QApplication::startDragDistance()) return;
        // The window system moves the window while the button is held; where
        // it cannot (no window manager), the label's drags move it.
        if (window->windowHandle() && window->windowHandle()->startSystemMove()) {
            drag_ = Drag::None;
            return;
        }
        drag_ = Drag::Move;
    }
    if (drag_ == Drag::Move) {
        window->move(dragStartGeometry_.topLeft() + delta);
    } else if (drag_ == Drag::Resize) {
        QRect r = dragStartGeometry_;
        if (dragEdges_ & Qt::LeftEdge)
            r.setLeft(std::min(r.left() + delta.x(), r.right() - window->minimumWidth() + 1));
        if (dragEdges_ & Qt::RightEdge) r.setRight(r.right() + delta.x());
        if (dragEdges_ & Qt::TopEdge) r.setTop(std::min(r.top() + delta.y(), r.bottom() - window->minimumHeight() + 1));
        if (dragEdges_ & Qt::BottomEdge) r.setBottom(r.bottom() + delta.y());
        window->setGeometry(r);
    }
}

void Frame::toggleMaximised() {
    QWidget* window = context_.form.window;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void Frame::toggleFullScreen() {
    QWidget* window = context_.form.window;
    if (window->isFullScreen()) {
        window->showNormal();
    } else {
        window->showFullScreen();
        window->activateWindow();
    }
    leaveFullScreen_->setEnabled(window->isFullScreen());
}

QPoint Frame::startMenuPoint() const {
    const QWidget* window = context_.form.window;
    const FrameLabel* start = context_.form.startButton;
    return QPoint(window->x() + start->x(), window->y() + start->y() + start->height() + 3);
}

void Frame::popUpStartMenu() { context_.form.menus.start->popup(startMenuPoint()); }

}  // namespace penvox
