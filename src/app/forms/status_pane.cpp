#include "app/forms/status_pane.h"

#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>

namespace penvox {

StatusPane::StatusPane(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(4);
}

namespace {
// A label whose text can be selected lays it out in a text box of its own.
constexpr auto kSelectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
}  // namespace

bool StatusPane::plainTextLabel() const {
    return textFormat() == Qt::PlainText && !wordWrap() && margin() == 0 && indent() >= 0 &&
           !(textInteractionFlags() & kSelectable) && focusPolicy() == Qt::NoFocus &&
           alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && layoutDirection() == Qt::LeftToRight &&
           !text().isRightToLeft() && !buddy() && pixmap().isNull() && !movie() && picture().isNull() &&
           !testAttribute(Qt::WA_StyleSheet);
}

QRect StatusPane::textRect() const {
    QRect rect = contentsRect();
    rect.setLeft(rect.left() + indent());
    return rect;
}

void StatusPane::paintEvent(QPaintEvent* event) {
    // The label draws its frame on every paint, even when only the text
    // changed (a few hundred times a minute while writing); inside the frame
    // the text alone is drawn, in the label's own way.
    if (!plainTextLabel() || !contentsRect().contains(event->rect())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, textRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
}

}  // namespace penvox
