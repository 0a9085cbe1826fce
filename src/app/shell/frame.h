#pragma once
// The window's own frame: moving by the caption label, resizing by the eight
// grips, close and minimise, and the start menu's pop-up.
#include "app/base/form_context.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QShortcut;

namespace penvox {

class Frame : public QObject {
    Q_OBJECT
public:
    explicit Frame(FormContext context);

    // The caption label's double click: maximise or restore.
    void toggleMaximised();
    // F11: the whole screen, or the window's own place again.
    void toggleFullScreen();
    // Pops up the start menu under the start button.
    void popUpStartMenu();
    QPoint startMenuPoint() const;

private:
    // Moving and resizing where the window system cannot do it for us.
    void beginMove(QPoint globalPos);
    void beginResize(Qt::Edges edges, QPoint globalPos);
    void dragTo(QPoint globalPos);

    FormContext context_;
    QShortcut* leaveFullScreen_ = nullptr;
    enum class Drag { None, PendingMove, Move, Resize };
    Drag drag_ = Drag::None;
    Qt::Edges dragEdges_;
    QPoint dragStart_;
    QRect dragStartGeometry_;
};

}  // namespace penvox
