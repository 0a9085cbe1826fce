// The status bar's panes redraw only their text when it changes, and only the
// figure when only the figure changed (the character count changes with every
// keystroke): what lands on screen must still be, pixel for pixel, what a
// plain framed label shows.
#include "app/forms/status_pane.h"
#include "app/forms/pane_status_bar.h"
#include "drawing_checks.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace penvox::testing {
namespace {

// A status bar with a window of its own, as wide as one pane.
struct BarWindow {
    BarWindow() : window(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.setFixedSize(200, 30);
        bar.setGeometry(10, 5, 180, 20);
    }
    // Shown with `text` in its pane, drawn.
    void showWith(const QString& text) {
        bar.setPaneText(0, text);
        window.show();
        QCoreApplication::processEvents();
    }
    StatusPane* pane() { return bar.findChild<StatusPane*>(QStringLiteral("状态条1_0")); }
    QWidget window;
    PaneStatusBar bar{QStringLiteral("状态条1"), 1, &window};
};

// What is on screen: the window's pixels as last flushed.
QImage onScreen(QWidget& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a plain framed label of the same kind draws for the text, in a
// window of its own beside ours.
QImage plainDrawing(const QString& text, bool enabled) {
    QWidget holder(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus);
    holder.setAttribute(Qt::WA_ShowWithoutActivating);
    holder.setFixedSize(200, 30);
    QWidget bar(&holder);
    bar.setGeometry(10, 5, 180, 20);
    bar.setAutoFillBackground(true);
    QLabel label(text, &bar);
    label.setGeometry(0, 0, 180, 20);
    label.setFrameShape(QFrame::StyledPanel);
    label.setFrameShadow(QFrame::Sunken);
    label.setTextFormat(Qt::PlainText);
    label.setIndent(4);
    label.setEnabled(enabled);
    holder.show();
    return onScreen(holder);
}

TEST(StatusPane, WhatIsOnScreenIsWhatAPlainFramedLabelDraws) {
    BarWindow shown;
    shown.window.show();
    QCoreApplication::processEvents();
    // clang-format off
    const struct {
        QString text;
        bool enabled;
    } steps[] = {
        {QStringLiteral("当前字数：0"), true},
        {QStringLiteral("当前字数：1"), true},
        {QStringLiteral("当前字数：12345"), true},    // longer
        {QStringLiteral("当前字数：9"), true},        // shorter: the old figures must go
        {QStringLiteral("计算结果：6220.8"), true},
        {QString(), true},
        {QStringLiteral("当前字数：1000000"), true},
        {QStringLiteral("当前字数：999999"), true},   // the figure alone, shorter
        {QStringLiteral("当前字数：1000000"), true},  // the figure alone, longer
        {QStringLiteral("当前字数：1000001"), false}, // greyed
        {QStringLiteral("当前字数：1000002"), true},
        {QStringLiteral("当前字数：1000003"), true},
        {QStringLiteral("当前字数：19999"), true},
        {QStringLiteral("当前字数：20000"), true},     // every digit anew
        {QStringLiteral("当前字数：200000"), true},
        {QStringLiteral("当前字数：") + QString(60, u'9'), true},  // cut off at the frame
        {QStringLiteral("日记模式"), true},
        {QStringLiteral("a\tb 12"), true},  // a tab, which the painter expands
    };
    // clang-format on
    for (const auto& step : steps) {
        shown.bar.setEnabled(step.enabled);
        shown.bar.setPaneText(0, step.text);
        EXPECT_TRUE(samePixels(onScreen(shown.window), plainDrawing(step.text, step.enabled)))
            << step.text.toStdString();
    }
}

TEST(StatusPane, ANewTextRepaintsInsideTheFrameOnly) {
    BarWindow shown;
    shown.showWith(QStringLiteral("当前字数：6"));
    StatusPane* pane = shown.pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->drawsTextAlone());

    const QRegion painted = paintedAfter(pane, [&] { shown.bar.setPaneText(0, QStringLiteral("日记模式")); });

    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(pane->contentsRect().contains(painted.boundingRect()));
    EXPECT_TRUE(samePixels(onScreen(shown.window), plainDrawing(QStringLiteral("日记模式"), true)));
}

TEST(StatusPane, ANewFigureRepaintsTheFigureAlone) {
    BarWindow shown;
    shown.showWith(QStringLiteral("当前字数：6"));
    StatusPane* pane = shown.pane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->drawsFigureAlone());
    EXPECT_TRUE(pane->drawsFigureFromDigits());
    const QRect contents = pane->contentsRect();
    const int wordsWidth =
        static_cast<int>(std::floor(QFontMetricsF(pane->font()).horizontalAdvance(QStringLiteral("当前字数："))));
    // (the figure's place may begin up to two pixels early, for smoothing)
    const QRect words(contents.left(), contents.top(), pane->indent() + wordsWidth - 2, contents.height());

    for (const QString& figure : {QStringLiteral("7"), QStringLiteral("1234567"), QStringLiteral("89")}) {
        const QString text = QStringLiteral("当前字数：") + figure;
        const QRegion painted = paintedAfter(pane, [&] { shown.bar.setPaneText(0, text); });

        EXPECT_FALSE(painted.isEmpty()) << figure.toStdString();
        EXPECT_TRUE(contents.contains(painted.boundingRect())) << figure.toStdString();
        EXPECT_FALSE(painted.intersects(words)) << figure.toStdString();
        EXPECT_TRUE(samePixels(onScreen(shown.window), plainDrawing(text, true))) << figure.toStdString();
    }

    // Other words before the figure: the whole text is drawn again.
    const QRegion painted = paintedAfter(pane, [&] { shown.bar.setPaneText(0, QStringLiteral("计算结果：89")); });
    EXPECT_TRUE(painted.intersects(words));
    EXPECT_TRUE(samePixels(onScreen(shown.window), plainDrawing(QStringLiteral("计算结果：89"), true)));
}

TEST(StatusPane, ACountIsShownAsItsWordsAndDigitsAndRedrawnAsItsFigureAlone) {
    BarWindow shown;
    shown.window.show();
    QCoreApplication::processEvents();
    StatusPane* pane = shown.pane();
    ASSERT_NE(pane, nullptr);
    const QString words = QStringLiteral("当前字数：  ");
    // clang-format off
    const struct {
        QString words;
        long long count;
        bool figureAlone;  // redrawn without the words before it
    } steps[] = {
        {words, 0, false},
        {words, 7, true},
        {words, 1234567, true},
        {words, 89, true},
        {words, 89, true},                   // nothing changes
        {QStringLiteral("第2"), 12, false},  // words that end in a digit
        {QStringLiteral("第2"), 345, true},
        {words, -5, false},                  // a sign is shown, though no digit
        {words, 6, false},
        {words, 9223372036854775807LL, true},
    };
    // clang-format on
    for (const auto& step : steps) {
        const QString text = step.words + QString::number(step.count);
        const QRect contents = pane->contentsRect();
        const int wordsWidth = static_cast<int>(std::floor(QFontMetricsF(pane->font()).horizontalAdvance(step.words)));
        const QRect wordsPlace(contents.left(), contents.top(), pane->indent() + wordsWidth - 2, contents.height());
        const QRegion painted = paintedAfter(pane, [&] { shown.bar.setPaneCount(0, step.words, step.count); });
        EXPECT_EQ(shown.bar.paneText(0), text);
        if (step.figureAlone) {
            EXPECT_FALSE(painted.intersects(wordsPlace)) << text.toStdString();
        }
        EXPECT_TRUE(samePixels(onScreen(shown.window), plainDrawing(text, true))) << text.toStdString();
    }
}

}  // namespace
}  // namespace penvox::testing
