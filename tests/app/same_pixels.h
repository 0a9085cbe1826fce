#pragma once
// Pixel-for-pixel comparison of what a widget put on screen with what a
// reference widget draws, saying where they differ when they do.
#include <gtest/gtest.h>
#include <QImage>
#include <QRect>

#include <algorithm>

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

}  // namespace penvox::testing
