// The statistics window's breakdown redraws only the figures a keystroke
// changed: what lands on screen must still be, pixel for pixel, what a plain
// text box shows for the same text, and a repaint must leave the unchanged
// lines alone.
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "core/text/text_stats.h"
#include "drawing_checks.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace penvox::testing {
namespace {

QString breakdownOf(int chinese, int english, int symbols, int digits, int paragraphs, int current) {
    return QStringLiteral(
               "字数统计\r\n汉字数量：%1\r\n英文数量：%2\r\n符号数量：%3\r\n数字数量：%4\r\n段落数：%5\r\n当前字数：  "
               "%6")
        .arg(chinese)
        .arg(english)
        .arg(symbols)
        .arg(digits)
        .arg(paragraphs)
        .arg(current);
}

class BreakdownViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        QCoreApplication::processEvents();
    }

    // What is on screen in the breakdown's view: the window's pixels as last
    // flushed, cut to the view.
    QImage onScreen() {
        QCoreApplication::processEvents();
        const QImage whole = window.screen()->grabWindow(window.winId()).toImage();
        return whole.copy(visiblePart()).convertToFormat(QImage::Format_RGB32);
    }

    // The part of the breakdown's view inside the window, in the window.
    QRect visiblePart() const {
        QWidget* view = window.breakdown->viewport();
        return QRect(view->mapTo(&window, QPoint(0, 0)), view->size()) & window.rect();
    }

    // What a plain text box of the same shape draws, shown in a window of
    // its own beside ours.
    QImage plainDrawing(const QString& text, const QTextCursor* selection = nullptr) {
        QWidget holder(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus);
        holder.setAttribute(Qt::WA_ShowWithoutActivating);
        holder.setFixedSize(window.size());
        QPlainTextEdit plain(&holder);
        plain.setGeometry(window.breakdown->geometry());
        plain.setReadOnly(true);
        plain.setFocusPolicy(Qt::NoFocus);
        plain.setPlainText(text);
        if (selection) {
            QTextCursor cursor(plain.document());
            cursor.setPosition(selection->anchor());
            cursor.setPosition(selection->position(), QTextCursor::KeepAnchor);
            plain.setTextCursor(cursor);
        }
        holder.show();
        QCoreApplication::processEvents();
        const QRect part = visiblePart().translated(-window.breakdown->viewport()->mapTo(&window, QPoint(0, 0)));
        return plain.viewport()->grab().toImage().copy(part).convertToFormat(QImage::Format_RGB32);
    }

    // Whether the breakdown on screen shows what the plain box draws.
    ::testing::AssertionResult drawnAsPlain(const QTextCursor* selection = nullptr) {
        return samePixels(onScreen(), plainDrawing(window.breakdown->toPlainText(), selection));
    }

    StatsWindow window;
};

TEST_F(BreakdownViewTest, WhatIsOnScreenIsWhatAPlainTextBoxDraws) {
    struct Step {
        QString text;
        bool keptLines;  // drawn from the kept labels and figures
    } steps[] = {
        {texts::kStatsInitial, true},
        {breakdownOf(3, 5, 2, 0, 1, 6), true},
        {breakdownOf(4, 5, 2, 0, 1, 7), true},     // one more Chinese character
        {breakdownOf(9, 5, 2, 0, 1, 99), true},    //
        {breakdownOf(10, 5, 2, 0, 1, 100), true},  // a figure grows by a digit
        {breakdownOf(10, 5, 2, 0, 1, 100), true},  // nothing changes
        {breakdownOf(1, 11, 111, 1111, 7, 1234567), true},
        {breakdownOf(0, 0, 0, 0, 0, 0), true},  // every figure shrinks
        // A long line the box wraps is drawn by the plain box, and so is
        // what follows until the lines are label and figure again.
        {QStringLiteral("您需要积分达到0点才能有资格使用详细的文字统计"), false},
        {breakdownOf(5, 6, 7, 8, 9, 35), true},
        {breakdownOf(5, 6, 7, 8, 9, 36), true},
    };
    for (const Step& step : steps) {
        window.showText(step.text);
        EXPECT_EQ(window.breakdown->drawsKeptLines(), step.keptLines) << step.text.toStdString();
        EXPECT_TRUE(drawnAsPlain()) << step.text.toStdString();
    }
}

TEST_F(BreakdownViewTest, AFigureRedrawnFromItsFirstChangedDigitIsWhatAPlainTextBoxDraws) {
    // Every digit first to change in the old figure and in the new, beside
    // the digit before it, and changes reaching further left.
    for (const int current : {1200, 1209, 1201, 1208, 1202, 1207, 1203, 1206, 1204, 1205, 1250, 1350, 2350, 2351}) {
        const QString text = breakdownOf(current / 10, 5, 2, 0, 1, current);
        window.showText(text);
        ASSERT_TRUE(window.breakdown->drawsKeptLines());
        EXPECT_EQ(window.breakdown->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_TRUE(drawnAsPlain()) << current;
    }
}

TEST_F(BreakdownViewTest, AKeystrokeRedrawsOnlyTheChangedFigures) {
    window.showText(breakdownOf(3, 5, 2, 0, 1, 6));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.breakdown->drawsKeptLines());

    const QRegion painted =
        paintedAfter(window.breakdown->viewport(), [&] { window.showText(breakdownOf(4, 5, 2, 0, 1, 7)); });

    const QTextDocument* document = window.breakdown->document();
    const auto lineStart = [&](int number) {
        return window.breakdown->cursorRect(QTextCursor(document->findBlockByNumber(number)));
    };
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_FALSE(painted.intersects(lineStart(0)));  // the title
    EXPECT_FALSE(painted.intersects(lineStart(1)));  // the label of the changed line
    EXPECT_FALSE(painted.intersects(lineStart(3)));  // a line that did not change
    EXPECT_TRUE(drawnAsPlain());
}

TEST_F(BreakdownViewTest, TheDigitsAFigureKeepsAreNotRedrawn) {
    window.showText(breakdownOf(3, 5, 2, 0, 1, 1234));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.breakdown->drawsKeptLines());

    const QRegion painted =
        paintedAfter(window.breakdown->viewport(), [&] { window.showText(breakdownOf(3, 5, 2, 0, 1, 1235)); });

    // The caret's place before each digit of the figure on the last line.
    const QTextBlock last = window.breakdown->document()->lastBlock();
    const auto before = [&](int digit) {
        QTextCursor at(last);
        at.setPosition(last.position() + last.length() - 1 - 4 + digit);
        return window.breakdown->cursorRect(at);
    };
    EXPECT_FALSE(painted.isEmpty());
    for (int digit = 0; digit < 3; ++digit) EXPECT_FALSE(painted.intersects(before(digit))) << digit;
    EXPECT_TRUE(painted.intersects(before(3)));
    EXPECT_TRUE(drawnAsPlain());
}

TEST_F(BreakdownViewTest, ASelectionIsDrawnByThePlainBoxAndKeptAcrossChanges) {
    window.showText(breakdownOf(3, 5, 2, 0, 1, 6));
    QTextCursor selection(window.breakdown->document());
    selection.setPosition(2);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    window.breakdown->setTextCursor(selection);
    EXPECT_FALSE(window.breakdown->drawsKeptLines());
    EXPECT_TRUE(drawnAsPlain(&selection));

    window.showText(breakdownOf(4, 5, 2, 0, 1, 7));
    const QTextCursor kept = window.breakdown->textCursor();
    EXPECT_TRUE(kept.hasSelection());
    EXPECT_TRUE(drawnAsPlain(&kept));

    // With the selection gone, the kept lines draw again.
    QTextCursor none = window.breakdown->textCursor();
    none.clearSelection();
    window.breakdown->setTextCursor(none);
    window.showText(breakdownOf(5, 5, 2, 0, 1, 8));
    EXPECT_TRUE(window.breakdown->drawsKeptLines());
    EXPECT_TRUE(drawnAsPlain());
}

TEST_F(BreakdownViewTest, CountsAreShownAsTheirBreakdownAndRedrawOnlyTheFiguresTheyChange) {
    const auto countsOf = [](long long chinese, long long english, long long symbols, long long digits,
                             long long paragraphs, long long current) {
        stats::Counts counts;
        counts.chinese = chinese;
        counts.english = english;
        counts.symbols = symbols;
        counts.digits = digits;
        counts.paragraphs = paragraphs;
        counts.current = current;
        return counts;
    };
    const stats::Counts steps[] = {
        countsOf(3, 5, 2, 0, 1, 6),    countsOf(4, 5, 2, 0, 1, 7),
        countsOf(10, 5, 2, 0, 1, 100), countsOf(1, 11, 111, 1111, 7, 1234567),
        countsOf(0, 0, 0, 0, 0, 0),    countsOf(0, 0, -1, 0, 0, 0),  // no count is negative, but one would be shown
        countsOf(5, 6, 7, 8, 9, 35),
    };
    for (const stats::Counts& counts : steps) {
        window.showCounts(counts);
        const QString text = QString::fromStdString(stats::breakdown(counts));
        EXPECT_EQ(window.breakdown->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_TRUE(window.breakdown->drawsKeptLines()) << text.toStdString();
        EXPECT_TRUE(drawnAsPlain()) << text.toStdString();
    }

    // After the text of another kind, counts again.
    window.showText(QStringLiteral("您需要积分达到0点才能有资格使用详细的文字统计"));
    window.showCounts(countsOf(5, 6, 7, 8, 9, 36));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.breakdown->drawsKeptLines());
    EXPECT_TRUE(drawnAsPlain());

    const QRegion painted =
        paintedAfter(window.breakdown->viewport(), [&] { window.showCounts(countsOf(5, 6, 7, 8, 9, 37)); });
    const QTextDocument* document = window.breakdown->document();
    EXPECT_FALSE(painted.isEmpty());
    for (int line = 0; line < 6; ++line)
        EXPECT_FALSE(painted.intersects(window.breakdown->cursorRect(QTextCursor(document->findBlockByNumber(line)))))
            << line;
    EXPECT_TRUE(drawnAsPlain());
}

}  // namespace
}  // namespace penvox::testing
