#pragma once
// One pane of the status bar: a framed label whose text changes with every
// keystroke (the character count, "当前字数：1234"). A change of text redraws
// the text inside the frame only; the frame is drawn when it is itself in
// the part to draw. When only the figure at the end changed, only the figure
// is drawn again: the words before it stay as they are on screen.
#include "app/forms/digit_glyphs.h"

#include <QLabel>
#include <QPalette>

#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>

namespace penvox {

class StatusPane : public QLabel {
    Q_OBJECT
public:
    explicit StatusPane(QWidget* parent);

    // Shows `text` as setText does; when only the figure at its end changed
    // and the figure can be drawn alone, only the figure's place is redrawn.
    void showText(const QString& text);
    // Shows `words` followed by `count` in decimal, the same way; the figure
    // is the count's digits.
    void showCount(const QString& words, long long count);

    // Whether a change of text is drawn here, inside the frame alone; else
    // the label draws itself whole.
    bool drawsTextAlone() const { return plainTextLabel(); }
    // Whether a change of the figure at the end of the text now shown is
    // drawn by drawing the figure alone.
    bool drawsFigureAlone();
    // Whether that figure is put together from the digits' glyphs, not laid
    // out as text at every paint.
    bool drawsFigureFromDigits();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the figure after some words is drawn, found by drawing it alone
    // beside the words and comparing with the whole text drawn at once; kept
    // for as long as what the drawing depends on stays.
    struct FigurePlace {
        QString words;
        QFont font;
        QRect textRect;
        qint64 paletteKey = 0;
        bool active = false;
        bool enabled = true;
        const QStyle* style = nullptr;
        qreal pixelRatio = 1;
        bool drawable = false;  // false: the figure is only drawn with its words
        QPointF baseline;       // where the figure's first glyph stands
        QRect area;             // what a change of the figure redraws
        // The figure put together from the ten digits' glyphs as the painter
        // lays them out side by side, instead of laid out anew at every
        // paint (where that lands on the same pixels).
        std::optional<DigitGlyphs> digits;
    };

    // Shows `text`, whose figure begins at `figureStart`.
    void show(const QString& text, qsizetype figureStart);
    // Where the figure at the end of `text` (the text shown) begins.
    qsizetype figureStartOf(const QString& text) const;

    // Whether the text is drawn here as the label would draw it: plain,
    // single-line, left to right, left-aligned, no picture, no style sheet.
    bool plainTextLabel() const;
    // Where the label lays its text out: inside the frame, past the indent.
    QRect textRect() const;
    // The place of the figure after `words`, when it may be drawn alone.
    const FigurePlace* figurePlace(QStringView words);
    FigurePlace placeFigure(const QString& words) const;
    // The ten digits' glyphs as the painter lays them out in the pane's font.
    std::optional<DigitGlyphs> digitsOfFont() const;
    // The text drawn as the label draws it, into `painter`.
    void drawWhole(QPainter& painter, const QString& text) const;
    void drawFigure(QPainter& painter, const FigurePlace& place, QStringView figure) const;

    std::optional<FigurePlace> place_;
    // The text last shown here and where its figure begins.
    QString shown_;
    qsizetype shownFigureStart_ = 0;
};

}  // namespace penvox
