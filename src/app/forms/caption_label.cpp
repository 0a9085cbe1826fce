/*
 * Draws a caption's text only within a room that setTextRoom can make narrower than the label,
 * cutting the text with an ellipsis at the right so it keeps clear of what covers the label's
 * right end.
 */
#include "app/forms/caption_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace penvox {

CaptionLabel::CaptionLabel(const QString& objectName, const QString& text, QWidget* parent)
    : FrameLabel(objectName, text, parent) {}

void CaptionLabel::setTextRoom(int width) {
    if (width == textRoom_) return;
    textRoom_ = width;
    update();
}

int CaptionLabel::room() const {
    const int own = contentsRect().width();
    // A negative room (the default -1) means no limit; any other room is kept between 0 and the
    // contents width, so 500 in a 300-wide label gives 300.
    return textRoom_ < 0 ? own : std::clamp(textRoom_, 0, own);
}

QString CaptionLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, room()); }

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = contentsRect();
    // The area keeps its left edge and shrinks to the room, so the alignment applies within the
    // room.
    area.setWidth(room());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

}  // namespace penvox
