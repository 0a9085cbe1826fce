/*
 * Enlarges labels and fixed-size windows until their text or child widgets fit. Label text is
 * measured with its carriage returns removed, plus what the frame and margins take. Each function
 * only grows a size and never shrinks it.
 */
#include "app/forms/label_room.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace penvox {

namespace {

// The text as drawn: the design's line breaks are CR LF, and the CR draws nothing.
QString shown(const QLabel* label) {
    QString text = label->text();
    return text.remove(QLatin1Char('\r'));
}

// What the label's frame and margins take beside its text.
QSize extra(const QLabel* label) {
    const QRect inside =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    return label->size() - inside.size();
}

}  // namespace

void giveWrappedTextRoom(QLabel* label) {
    label->setWordWrap(true);
    const QSize around = extra(label);
    const int width = label->width() - around.width();
    const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
    // A bound of 100000 is tall enough never to cut the wrapped text, so the result is the full
    // height of its lines at this width.
    const int needed = label->fontMetrics().boundingRect(0, 0, width, 100000, flags, shown(label)).height();
    if (needed + around.height() > label->height()) label->resize(label->width(), needed + around.height());
}

void giveTextWidth(QLabel* label) {
    const int needed = label->fontMetrics().horizontalAdvance(shown(label)) + extra(label).width();
    if (needed > label->width()) label->resize(needed, label->height());
}

void growToHold(QWidget* window, int margin) {
    QSize size = window->size();
    for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        // right() + 1 is the first column past the child: a child ending at column 299, with a
        // margin of 10, asks for a width of 310.
        size = size.expandedTo(QSize(child->geometry().right() + 1 + margin, child->geometry().bottom() + 1 + margin));
    }
    // The size is fixed anew only when some child reaches past the current size.
    if (size != window->size()) window->setFixedSize(size);
}

}  // namespace penvox
