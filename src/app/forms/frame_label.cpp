#include "app/forms/frame_label.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPicture>

namespace penvox {

FrameLabel::FrameLabel(const QString& objectName, const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FrameLabel::paintEvent(QPaintEvent* event) {
    // The grips are bare: they lie over the status bar and the editor's edge
    // and would be drawn again, to no effect, whenever something under them is.
    const bool bare = text().isEmpty() && pixmap().isNull() && !movie() && picture().isNull() &&
                      frameShape() == QFrame::NoFrame && !testAttribute(Qt::WA_StyleSheet) && !autoFillBackground();
    if (!bare) QLabel::paintEvent(event);
}

void FrameLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit leftPressed(event->globalPosition().toPoint());
    else if (event->button() == Qt::RightButton)
        emit rightPressed(event->globalPosition().toPoint());
    event->accept();
}

void FrameLabel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) emit leftDragged(event->globalPosition().toPoint());
    event->accept();
}

void FrameLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftReleased();
    event->accept();
}

void FrameLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    event->accept();
}

}  // namespace penvox
