#include "app/forms/breakdown_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>

namespace penvox {

namespace {

// The lines as the plain box takes them: CR LF, CR and LF each end one.
std::vector<QStringView> linesOf(QStringView text) {
    std::vector<QStringView> lines;
    lines.reserve(8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.mid(start));
    return lines;
}

// Where a line's figure begins: the digits at its end.
qsizetype figureStart(QStringView line) {
    qsizetype start = line.size();
    while (start > 0 && line[start - 1] >= u'0' && line[start - 1] <= u'9') --start;
    return start;
}

// Whether `a` followed by `b` is `c` followed by `d`.
bool sameJoined(QStringView a, QStringView b, QStringView c, QStringView d) {
    if (a.size() + b.size() != c.size() + d.size()) return false;
    if (a.size() > c.size()) return sameJoined(c, d, a, b);
    const qsizetype over = c.size() - a.size();  // how much of c stands over b
    return c.startsWith(a) && c.mid(a.size()) == b.left(over) && b.mid(over) == d;
}

// Glyph places are in 64ths of a pixel; anything closer is the same place.
constexpr qreal kSamePlace = 1.0 / 128;

// How far right of its start a laid-out line's glyphs put ink.
qreal inkRight(const QTextLayout& layout) {
    qreal right = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i)
            right = std::max(right, places[i].x() + font.boundingRect(glyphs[i]).right());
    }
    return right;
}

bool samePlaces(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x() - b[i].x()) > kSamePlace || std::abs(a[i].y() - b[i].y()) > kSamePlace) return false;
    return true;
}

}  // namespace

BreakdownView::BreakdownView(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!editing_) stale_ = true;
    });
}

BreakdownView::~BreakdownView() = default;

qreal BreakdownView::Line::figureLeft() const { return left + labelLayout->lineAt(0).horizontalAdvance(); }

QRect BreakdownView::Line::figureArea(qreal offset, qreal inkLeft) const {
    // A glyph's ink may reach a little past its advance on either side.
    const int from = static_cast<int>(std::floor(figureLeft() + offset + inkLeft)) - 2;
    const int top = static_cast<int>(std::floor(rect.top()));
    const int bottom = static_cast<int>(std::ceil(rect.bottom())) - 1;
    const int right = static_cast<int>(std::ceil(rect.right()));
    return QRect(QPoint(from, top), QPoint(right, bottom));
}

std::unique_ptr<QTextLayout> BreakdownView::laidOut(const QString& text) const {
    auto layout = std::make_unique<QTextLayout>(text, document()->defaultFont());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);  // drawn again at every repaint of its line
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

std::optional<BreakdownView::Figure> BreakdownView::shaped(const QString& figure) const {
    const std::unique_ptr<QTextLayout> layout = laidOut(figure);
    const QTextLine line = layout->lineAt(0);
    Figure result;
    result.width = line.horizontalAdvance();
    if (figure.isEmpty()) return result;
    const QList<QGlyphRun> runs = layout->glyphRuns();
    if (runs.size() != 1) return std::nullopt;
    result.glyphs = runs.front();
    QList<QPointF> places = result.glyphs.positions();
    for (QPointF& place : places) place.ry() -= line.y() + line.ascent();  // from the baseline
    result.glyphs.setPositions(places);
    return result;
}

BreakdownView::Figure BreakdownView::composed(const DigitGlyphs& digits, QStringView figure) {
    return Figure{digits.run(figure), digits.advance(figure)};
}

std::optional<DigitGlyphs> BreakdownView::digitsMatching(const std::vector<QString>& figures) const {
    const std::optional<Figure> all = shaped(QStringLiteral("0123456789"));
    if (!all) return std::nullopt;
    const std::optional<DigitGlyphs> digits = DigitGlyphs::from(all->glyphs, all->width);
    if (!digits) return std::nullopt;
    // Digits side by side must keep their own glyphs and advances (no
    // kerning or ligature between them), or figures are laid out whole.
    std::vector<QString> samples = figures;
    for (const char* sample : {"1111", "7007", "9876543210", "2024"}) samples.push_back(QString::fromLatin1(sample));
    for (const QString& sample : samples) {
        const std::optional<Figure> whole = shaped(sample);
        const Figure put = composed(*digits, sample);
        if (!whole || std::abs(whole->width - put.width) > kSamePlace ||
            whole->glyphs.glyphIndexes() != put.glyphs.glyphIndexes() ||
            !samePlaces(whole->glyphs.positions(), put.glyphs.positions()) ||
            (!sample.isEmpty() && whole->glyphs.rawFont() != digits->font))
            return std::nullopt;
    }
    return digits;
}

qreal BreakdownView::availableWidth() const {
    // The plain box wraps its lines at the width of its view.
    return viewport()->width() - 2 * document()->documentMargin();
}

bool BreakdownView::plainDrawingNeeded() const {
    const QTextOption option = document()->defaultTextOption();
    return !isReadOnly() || lineWrapMode() != QPlainTextEdit::WidgetWidth ||
           (textInteractionFlags() & Qt::TextSelectableByKeyboard) || textCursor().hasSelection() ||
           !extraSelections().isEmpty() || verticalScrollBar()->value() != 0 || horizontalScrollBar()->value() != 0 ||
           layoutDirection() != Qt::LeftToRight || option.textDirection() == Qt::RightToLeft ||
           (option.alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || backgroundVisible() ||
           document()->rootFrame()->frameFormat().background().style() != Qt::NoBrush ||
           (!placeholderText().isEmpty() && document()->isEmpty());
}

void BreakdownView::prepare() {
    stale_ = false;
    drawable_ = false;
    lines_.clear();
    digits_.reset();
    if (!qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()) || plainDrawingNeeded()) return;
    const qreal available = availableWidth();
    figureAscent_ = laidOut(QStringLiteral("0"))->lineAt(0).ascent();
    // The places the plain box gives its lines, found the way it finds them
    // when it draws.
    QPointF offset = contentOffset();
    std::vector<Line> lines;
    std::vector<QString> figures;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible() || block.textDirection() != Qt::LeftToRight ||
            block.blockFormat().background().style() != Qt::NoBrush)
            return;
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        const QTextLayout* whole = block.layout();
        if (whole->lineCount() != 1) return;
        const QTextLine line = whole->lineAt(0);
        Line kept;
        const QString text = block.text();
        const qsizetype cut = figureStart(text);
        kept.label = text.left(cut);
        kept.figure = text.mid(cut);
        kept.labelLayout = laidOut(kept.label);
        kept.labelInk = inkRight(*kept.labelLayout);
        const std::optional<Figure> figure = shaped(kept.figure);
        if (!figure) return;
        kept.figureGlyphs = *figure;
        kept.rect = QRectF(bounds.left(), bounds.top(), viewport()->width() - bounds.left(), bounds.height());
        kept.left = offset.x() + whole->position().x() + line.x();
        kept.baseline = offset.y() + whole->position().y() + line.y() + line.ascent();
        // Label and figure laid out apart must sit where the whole line has them.
        const QTextLine label = kept.labelLayout->lineAt(0);
        const qreal width = label.horizontalAdvance() + figure->width;
        if (std::abs(width - line.horizontalAdvance()) > kSamePlace || width >= available ||
            label.ascent() > line.ascent() + kSamePlace ||
            (!kept.figure.isEmpty() && figureAscent_ > line.ascent() + kSamePlace))
            return;
        figures.push_back(kept.figure);
        lines.push_back(std::move(kept));
        offset.ry() += bounds.height();
    }
    if (offset.y() > viewport()->height()) return;  // not all of it is in view
    lines_ = std::move(lines);
    digits_ = digitsMatching(figures);
    drawable_ = true;
}

bool BreakdownView::drawsKeptLines() {
    if (stale_) prepare();
    return drawable_ && !plainDrawingNeeded();
}

void BreakdownView::showText(const QString& text) {
    std::vector<Parts> lines;
    for (const QStringView line : linesOf(text)) {
        const qsizetype cut = figureStart(line);
        lines.push_back({line.left(cut), line.mid(cut)});
    }
    show(lines, &text);
}

void BreakdownView::showLines(std::span<const FigureLine> lines) {
    // A sign is no digit: a line with a negative figure is shown as text.
    for (const FigureLine& line : lines) {
        if (line.figure && *line.figure < 0) {
            QStringList text;
            for (const FigureLine& each : lines)
                text.push_back(each.label.toString() + (each.figure ? QString::number(*each.figure) : QString()));
            showText(text.join(u'\n'));
            return;
        }
    }
    std::vector<FigureBuffer> digits(lines.size());
    std::vector<Parts> parts;
    parts.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        parts.push_back({lines[i].label, lines[i].figure ? decimalFigure(*lines[i].figure, digits[i]) : QStringView()});
    show(parts, nullptr);
}

void BreakdownView::show(std::span<const Parts> lines, const QString* whole) {
    QTextDocument* document = this->document();
    if (static_cast<qsizetype>(lines.size()) != document->blockCount()) {
        if (whole) {
            setPlainText(*whole);
            return;
        }
        QString text;
        for (const Parts& line : lines) {
            if (&line != lines.data()) text += u'\n';
            text += line.label;
            text += line.figure;
        }
        setPlainText(text);
        return;
    }
    // The kept lines are the document's own while they are not stale: they
    // are compared without a copy of every line taken out of the document.
    const bool keptAreShown = !stale_ && drawable_ && lines_.size() == lines.size();
    std::vector<int> changed;
    int number = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++number) {
        const Parts& line = lines[static_cast<std::size_t>(number)];
        bool same = false;
        if (keptAreShown) {
            const Line& kept = lines_[static_cast<std::size_t>(number)];
            same = sameJoined(kept.label, kept.figure, line.label, line.figure);
        } else {
            same = sameJoined(block.text(), {}, line.label, line.figure);
        }
        if (!same) changed.push_back(number);
    }
    if (changed.empty()) return;

    // Where only figures change and the lines still fit, the new figures are
    // put together from the digits and only their places are redrawn.
    bool quiet = keptAreShown && digits_ && !plainDrawingNeeded();
    struct Change {
        Figure glyphs;
        qsizetype same = 0;  // how many digits the old and the new figure begin with
    };
    std::vector<Change> changes;
    const qreal available = availableWidth();
    for (const int i : changed) {
        if (!quiet) break;
        const Line& line = lines_[static_cast<std::size_t>(i)];
        const Parts& next = lines[static_cast<std::size_t>(i)];
        const QStringView figure = next.figure;
        Change change{composed(*digits_, figure), 0};
        quiet = next.label == line.label && figure.isEmpty() == line.figure.isEmpty() &&
                line.labelLayout->lineAt(0).horizontalAdvance() + change.glyphs.width < available;
        while (change.same < figure.size() && change.same < line.figure.size() &&
               figure[change.same] == line.figure[change.same])
            ++change.same;
        changes.push_back(std::move(change));
    }

    {
        // The plain box would lay out and redraw all of itself for this edit.
        std::optional<QSignalBlocker> silence;
        if (quiet) silence.emplace(document->documentLayout());
        editing_ = true;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        std::size_t next = 0;
        number = 0;
        for (QTextBlock block = document->begin(); block.isValid() && next < changed.size();
             block = block.next(), ++number) {
            if (number != changed[next]) continue;
            // A new figure replaces the old from its first changed digit on.
            const qsizetype from =
                quiet ? lines_[static_cast<std::size_t>(number)].label.size() + changes[next].same : 0;
            cursor.setPosition(block.position() + static_cast<int>(from));
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            const Parts& line = lines[static_cast<std::size_t>(number)];
            QString rest;
            if (from < line.label.size()) rest = line.label.mid(from).toString();
            rest += line.figure.mid(std::max<qsizetype>(0, from - line.label.size()));
            if (rest.isEmpty())
                cursor.removeSelectedText();
            else
                cursor.insertText(rest);
            ++next;
        }
        cursor.endEditBlock();
        editing_ = false;
    }
    if (!quiet) {
        stale_ = true;
        return;
    }
    for (std::size_t c = 0; c < changed.size(); ++c) {
        Line& line = lines_[static_cast<std::size_t>(changed[c])];
        line.figure = lines[static_cast<std::size_t>(changed[c])].figure.toString();
        // The digits the old and the new figure begin with stand where they
        // stood ("1234" to "1235": only the last is drawn again).
        const qreal kept = digits_->advance(line.figure, changes[c].same);
        line.figureGlyphs = std::move(changes[c].glyphs);
        viewport()->update(line.figureArea(kept, digits_->inkLeft));
    }
}

void BreakdownView::paintEvent(QPaintEvent* event) {
    if (stale_) prepare();
    if (!drawable_ || plainDrawingNeeded()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // The same painter, clip and places as the plain box's own drawing.
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    painter.setBrushOrigin(offset);
    QRect clip = event->rect();
    const qreal widest =
        std::max(static_cast<qreal>(viewport()->width()), document()->documentLayout()->documentSize().width());
    clip.setRight(std::min(clip.right(), static_cast<int>(offset.x() + widest - document()->documentMargin())));
    painter.setClipRect(clip);
    const QRegion& region = event->region();
    for (const Line& line : lines_) {
        const QRect area = line.rect.toAlignedRect();
        if (!region.intersects(area)) continue;
        // A figure's place is redrawn without its label where the label's
        // ink does not reach it.
        QRect labelArea = area;
        labelArea.setRight(static_cast<int>(std::ceil(line.left + line.labelInk)));
        if (region.intersects(labelArea)) {
            const QTextLine first = line.labelLayout->lineAt(0);
            line.labelLayout->draw(&painter, QPointF(line.left - first.x(), line.baseline - first.y() - first.ascent()),
                                   {}, clip);
        }
        if (!line.figureGlyphs.glyphs.glyphIndexes().isEmpty())
            painter.drawGlyphRun(QPointF(line.figureLeft(), line.baseline), line.figureGlyphs.glyphs);
    }
}

void BreakdownView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    stale_ = true;
}

void BreakdownView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange: stale_ = true; break;
    default: break;
    }
}

}  // namespace penvox
