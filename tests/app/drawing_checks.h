#pragma once
// Checks on what a widget draws: pixel for pixel against a reference, and
// which part of it a change has it draw again.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace penvox::testing {

inline ::testing::AssertionResult samePixels(const QImage& shown, const QImage& reference) {
    if (shown == reference) return ::testing::AssertionSuccess();
    QRect differ;
    for (int y = 0; y < std::min(shown.height(), reference.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), reference.width()); ++x)
            if (shown.pixel(x, y) != reference.pixel(x, y)) differ |= QRect(x, y, 1, 1);
    if (shown.size() != reference.size()) differ |= QRect(QPoint(0, 0), shown.size().expandedTo(reference.size()));
    return ::testing::AssertionFailure() << "the pixels differ within " << differ.x() << "," << differ.y() << " "
                                         << differ.width() << "x" << differ.height();
}

// The part of `widget` drawn again after `change`, once events are processed.
inline QRegion paintedAfter(QWidget* widget, const std::function<void()>& change) {
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    widget->installEventFilter(&painted);
    change();
    QCoreApplication::processEvents();
    widget->removeEventFilter(&painted);
    return painted.region;
}

}  // namespace penvox::testing
