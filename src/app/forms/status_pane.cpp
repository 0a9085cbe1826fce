#include "app/forms/status_pane.h"

#include <QEvent>
#include <QGlyphRun>
#include <QImage>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <memory>
#include <utility>

namespace penvox {

namespace {

// A label whose text can be selected lays it out in a text box of its own.
constexpr auto kSelectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
// How the label asks the style to draw its text.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;

// Where the digits at the end of a text begin (its length when it ends in none).
qsizetype trailingFigureStart(QStringView text) {
    qsizetype start = text.size();
    while (start > 0 && text[start - 1] >= u'0' && text[start - 1] <= u'9') --start;
    return start;
}

// Figures drawn over one another when the place of a figure is checked: every
// digit in every place and first in the old figure and in the new, longer
// over shorter and shorter over longer.
constexpr std::pair<const char16_t*, const char16_t*> kFigureChanges[] = {
    {u"0123456789", u"9876543210"},
    {u"1", u"8888888888"},
    {u"8888888888", u"1"},
    {u"4711", u"4712"},
    {u"2", u"3"},
    {u"3", u"5"},
    {u"5", u"6"},
    {u"6", u"7"},
    {u"7", u"2"},
    {u"9", u"0"},
};

}  // namespace

StatusPane::StatusPane(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(4);
}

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

void StatusPane::showText(const QString& text) { show(text, trailingFigureStart(text)); }

void StatusPane::showCount(const QString& words, long long count) {
    if (count < 0) {  // a sign is no digit: the figure is what follows it
        showText(words + QString::number(count));
        return;
    }
    FigureBuffer digits;
    const QStringView figure = decimalFigure(count, digits);
    const QString old = text();
    if (figureStartOf(old) == words.size() && old.size() == words.size() + figure.size() &&
        QStringView(old).mid(words.size()) == figure && QStringView(old).left(words.size()) == words)
        return;
    QString text = words;
    text += figure;
    show(text, words.size());
}

qsizetype StatusPane::figureStartOf(const QString& text) const {
    return text == shown_ ? shownFigureStart_ : trailingFigureStart(text);
}

void StatusPane::show(const QString& text, qsizetype cut) {
    const QString old = this->text();
    if (text == old) return;
    const FigurePlace* place = nullptr;
    if (cut < text.size() && isVisible() && updatesEnabled() && plainTextLabel() && figureStartOf(old) == cut &&
        QStringView(old).left(cut) == QStringView(text).left(cut))
        place = figurePlace(QStringView(text).left(cut));
    shown_ = text;
    shownFigureStart_ = cut;
    if (!place) {
        setText(text);
        return;
    }
    // The label would have the whole of itself drawn again; the words before
    // the figure are on screen as they were.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(place->area);
}

bool StatusPane::drawsFigureAlone() {
    const QString shown = text();
    const qsizetype cut = figureStartOf(shown);
    return cut < shown.size() && plainTextLabel() && figurePlace(QStringView(shown).left(cut));
}

const StatusPane::FigurePlace* StatusPane::figurePlace(QStringView words) {
    if (!place_ || place_->words != words || place_->font != font() || place_->textRect != textRect() ||
        place_->paletteKey != palette().cacheKey() || place_->active != isActiveWindow() ||
        place_->enabled != isEnabled() || place_->style != style() || place_->pixelRatio != devicePixelRatioF())
        place_ = placeFigure(words.toString());
    return place_->drawable ? &*place_ : nullptr;
}

StatusPane::FigurePlace StatusPane::placeFigure(const QString& words) const {
    FigurePlace place;
    place.words = words;
    place.font = font();
    place.textRect = textRect();
    place.paletteKey = palette().cacheKey();
    place.active = isActiveWindow();
    place.enabled = isEnabled();
    place.style = style();
    place.pixelRatio = devicePixelRatioF();
    // At a fractional scale the pane's pixels do not line up with the
    // check's; there the whole text is drawn.
    if (place.pixelRatio != std::floor(place.pixelRatio)) return place;
    // Tabs and line breaks the painter places by what comes before them.
    for (const QChar c : words)
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator) return place;

    // Where the painter puts the first digit after the words: the line
    // centred in the text's place, as one line laid out from the left.
    QTextLayout layout(words + u'0', font(), this);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QRect& rect = place.textRect;
    place.baseline = QPointF(rect.x() + line.cursorToX(static_cast<int>(words.size())),
                             rect.y() + (rect.height() - (line.ascent() + line.descent())) / 2 + line.ascent());
    const QRect contents = contentsRect();

    // The figure is drawn alone only where that lands on the very pixels the
    // whole text drawn at once does, whatever figure was there before. The
    // check is drawn as the window is: on an opaque window text may be
    // smoothed with coloured fringes a pixel wide, so the figure's place may
    // begin a pixel or two before its first glyph.
    const qreal ratio = place.pixelRatio;
    const QColor background = palette().color(QPalette::Window);
    const QImage::Format format = window()->testAttribute(Qt::WA_TranslucentBackground)
                                      ? QImage::Format_ARGB32_Premultiplied
                                      : QImage::Format_RGB32;
    auto canvas = [&] {
        QImage image((QSizeF(size()) * ratio).toSize(), format);
        image.setDevicePixelRatio(ratio);
        // The painter sizes the font by the canvas's resolution: the pane's.
        image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        image.fill(background);
        return image;
    };
    auto painterOn = [&](QImage& image) {
        auto painter = std::make_unique<QPainter>(&image);
        painter->setFont(font());
        painter->setPen(palette().color(foregroundRole()));
        return painter;
    };
    auto landsOnTheSamePixels = [&] {
        for (const auto& [from, to] : kFigureChanges) {
            QImage whole = canvas();
            drawWhole(*painterOn(whole), words + QString::fromUtf16(to));
            QImage alone = canvas();
            {
                const auto painter = painterOn(alone);
                drawWhole(*painter, words + QString::fromUtf16(from));
                painter->fillRect(place.area, background);
                drawFigure(*painter, place, QString::fromUtf16(to));
            }
            if (whole != alone) return false;
        }
        return true;
    };
    const int first = static_cast<int>(std::floor(place.baseline.x()));
    // Put together from the digits' glyphs where that lands on the same
    // pixels, else laid out as text.
    for (const bool fromDigits : {true, false}) {
        place.digits = fromDigits ? digitsOfFont() : std::nullopt;
        if (fromDigits && !place.digits) continue;
        for (const int left : {first, first - 1, first - 2}) {
            place.area = QRect(QPoint(left, contents.top()), contents.bottomRight());
            if (place.area.isEmpty() || !contents.contains(place.area)) break;
            if (landsOnTheSamePixels()) {
                place.drawable = true;
                return place;
            }
        }
    }
    return place;
}

void StatusPane::drawWhole(QPainter& painter, const QString& text) const {
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, textRect(), kTextFlags, option.palette, isEnabled(), text, foregroundRole());
}

void StatusPane::drawFigure(QPainter& painter, const FigurePlace& place, QStringView figure) const {
    QStyleOption option;
    option.initFrom(this);
    painter.save();
    painter.setClipRect(place.area, Qt::IntersectClip);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    if (place.digits) {
        painter.drawGlyphRun(place.baseline, place.digits->run(figure));
    } else {
        painter.drawText(place.baseline, figure.toString());
    }
    painter.restore();
}

std::optional<DigitGlyphs> StatusPane::digitsOfFont() const {
    QTextLayout layout(QStringLiteral("0123456789"), font(), this);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return std::nullopt;
    return DigitGlyphs::from(runs.front(), line.horizontalAdvance());
}

bool StatusPane::drawsFigureFromDigits() {
    const QString shown = text();
    const qsizetype cut = figureStartOf(shown);
    const FigurePlace* place =
        cut < shown.size() && plainTextLabel() ? figurePlace(QStringView(shown).left(cut)) : nullptr;
    return place && place->digits;
}

void StatusPane::paintEvent(QPaintEvent* event) {
    // The label draws its frame on every paint, even when only the text
    // changed (a few hundred times a minute while writing); inside the frame
    // the text alone is drawn, in the label's own way, and in the figure's
    // place the figure alone.
    if (!plainTextLabel() || !contentsRect().contains(event->rect())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QString shown = text();
    const qsizetype cut = figureStartOf(shown);
    if (cut < shown.size()) {
        const FigurePlace* place = figurePlace(QStringView(shown).left(cut));
        if (place && place->area.contains(event->rect())) {
            drawFigure(painter, *place, QStringView(shown).mid(cut));
            return;
        }
    }
    drawWhole(painter, shown);
}

void StatusPane::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A style put in the place of another may take its address.
    if (event->type() == QEvent::StyleChange) place_.reset();
}

}  // namespace penvox
