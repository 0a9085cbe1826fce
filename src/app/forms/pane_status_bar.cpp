#include "app/forms/pane_status_bar.h"

#include "app/forms/status_pane.h"

#include <QMouseEvent>
#include <algorithm>

namespace penvox {

PaneStatusBar::PaneStatusBar(const QString& objectName, int paneCount, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    for (int i = 0; i < paneCount; ++i) {
        auto* pane = new StatusPane(this);
        pane->setObjectName(QStringLiteral("%1_%2").arg(objectName).arg(i));
        panes_ << pane;
        widths_ << 180;
    }
    arrangePanes();
}

QString PaneStatusBar::paneText(int index) const {
    return index >= 0 && index < panes_.size() ? panes_[index]->text() : QString();
}

void PaneStatusBar::setPaneText(int index, const QString& text) {
    if (index >= 0 && index < panes_.size()) panes_[index]->showText(text);
}

void PaneStatusBar::setPaneCount(int index, const QString& words, long long count) {
    if (index >= 0 && index < panes_.size()) panes_[index]->showCount(words, count);
}

int PaneStatusBar::paneWidth(int index) const { return index >= 0 && index < widths_.size() ? widths_[index] : 0; }

void PaneStatusBar::setPaneWidth(int index, int width) {
    if (index < 0 || index >= widths_.size()) return;
    widths_[index] = std::max(0, width);
    arrangePanes();
}

void PaneStatusBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        for (int i = 0; i < panes_.size(); ++i)
            if (panes_[i]->geometry().contains(event->position().toPoint())) emit paneClicked(i);
    }
    QWidget::mousePressEvent(event);
}

void PaneStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangePanes();
}

void PaneStatusBar::arrangePanes() {
    // The bar places its panes itself, at sizes it fixes: a pane whose text
    // changes then does not ask its parent to lay it out anew (at every
    // keystroke, for the count).
    int x = 0;
    for (int i = 0; i < panes_.size(); ++i) {
        panes_[i]->setFixedSize(widths_[i], height());
        panes_[i]->move(x, 0);
        x += widths_[i];
    }
}

}  // namespace penvox
