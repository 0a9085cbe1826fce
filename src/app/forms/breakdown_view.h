#pragma once
// The statistics window's text box "高级字数统计": a read-only plain text box
// whose lines are a label and a figure ("汉字数量：" and "1234"). A keystroke
// changes a figure or two, and the plain box would lay out its changed lines
// again and redraw all of them at every key. Here each line keeps its label
// laid out once, a changed figure is put together from the glyphs of the ten
// digits, and only the places of the changed figures are redrawn, with the
// same glyphs in the same places as the plain box draws them. Whatever the
// plain box would show differently (a selection, a line that wraps, a
// scrolled view) it draws itself.
#include "app/forms/digit_glyphs.h"

#include <QGlyphRun>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace penvox {

class BreakdownView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BreakdownView(QWidget* parent = nullptr);
    ~BreakdownView() override;

    // One line to show: a label and the figure after it, a count shown in
    // decimal (none: the label alone).
    struct FigureLine {
        QStringView label;
        std::optional<long long> figure;
    };

    // Shows `text`, as setPlainText would; only the lines that changed are
    // replaced, so there is no undo step and no new layout of the rest.
    void showText(const QString& text);
    // Shows the lines, one below the other, the same way.
    void showLines(std::span<const FigureLine> lines);

    // Whether the box currently draws its lines from the kept labels and
    // figures (false: it draws as a plain text box).
    bool drawsKeptLines();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A figure's glyphs, placed from the start of its baseline.
    struct Figure {
        QGlyphRun glyphs;
        qreal width = 0;
    };
    struct Line {
        QString label, figure;
        std::unique_ptr<QTextLayout> labelLayout;
        Figure figureGlyphs;
        QRectF rect;         // the whole line, in the viewport
        qreal left = 0;      // where the label begins
        qreal baseline = 0;  // of the whole line
        qreal labelInk = 0;  // how far right of `left` the label's glyphs reach
        qreal figureLeft() const;
        // What a change of the figure repaints: from `offset` past the
        // figure's start (the digits before it stay), its glyphs' ink
        // reaching `inkLeft` left of their place.
        QRect figureArea(qreal offset = 0, qreal inkLeft = 0) const;
    };
    // A line to show, cut into its label and its figure (digits only).
    struct Parts {
        QStringView label, figure;
    };
    // Shows the lines; `whole` is their text, when the caller has it.
    void show(std::span<const Parts> lines, const QString* whole);
    void prepare();
    bool plainDrawingNeeded() const;
    qreal availableWidth() const;
    std::unique_ptr<QTextLayout> laidOut(const QString& text) const;
    // A figure laid out whole, as the plain box lays it out (none when its
    // glyphs come from more than one font).
    std::optional<Figure> shaped(const QString& figure) const;
    static Figure composed(const DigitGlyphs& digits, QStringView figure);
    // The ten digits' glyphs in the box's font, when figures put together
    // from them match figures laid out whole.
    std::optional<DigitGlyphs> digitsMatching(const std::vector<QString>& figures) const;

    std::vector<Line> lines_;
    std::optional<DigitGlyphs> digits_;
    qreal figureAscent_ = 0;
    bool stale_ = true;      // the kept lines are to be made anew before the next drawing
    bool drawable_ = false;  // the kept lines draw what the plain box would
    bool editing_ = false;   // our own edit of the document is under way
};

}  // namespace penvox
