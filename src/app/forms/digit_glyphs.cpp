/*
 * Builds figures from the glyphs of single digits, taken once from a laid-out "0123456789". from
 * reads each digit's glyph index and advance off that run; run and advance then place any figure
 * by adding up those advances, with no new text layout.
 */
#include "app/forms/digit_glyphs.h"

#include <QList>
#include <QPointF>

#include <algorithm>

namespace penvox {

namespace {
// Expects a character from '0' to '9'; it maps that character to an index from 0 to 9.
std::size_t digitOf(QChar c) { return static_cast<std::size_t>(c.unicode() - u'0'); }
}  // namespace

QStringView decimalFigure(long long count, FigureBuffer& buffer) {
    // Digits are written backward from the buffer's end, least significant first: 305 writes 5, 0,
    // 3 and returns "305" from the last three cells. The do-while writes "0" for zero, and 20
    // cells hold the 19 digits of the largest long long.
    char16_t* first = buffer.data() + buffer.size();
    do *--first = static_cast<char16_t>(u'0' + count % 10);
    while ((count /= 10) != 0);
    return QStringView(first, buffer.data() + buffer.size());
}

std::optional<DigitGlyphs> DigitGlyphs::from(const QGlyphRun& run, qreal width) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> places = run.positions();
    if (glyphs.size() != 10 || places.size() != 10) return std::nullopt;
    DigitGlyphs digits;
    digits.font = run.rawFont();
    for (std::size_t d = 0; d < 10; ++d) {
        const qsizetype i = static_cast<qsizetype>(d);
        digits.glyphs[d] = glyphs[i];
        // A digit's advance is the gap to the next digit's place. The last digit has no next one,
        // so it takes the rest of the run's width.
        digits.advances[d] = (d + 1 < 10 ? places[i + 1].x() : width) - places[i].x();
        // inkLeft starts at 0 and only goes down, so it is never positive.
        digits.inkLeft = std::min(digits.inkLeft, digits.font.boundingRect(glyphs[i]).left());
    }
    return digits;
}

QGlyphRun DigitGlyphs::run(QStringView figure) const {
    QGlyphRun result;
    if (figure.isEmpty()) return result;
    QList<quint32> indexes;
    QList<QPointF> places;
    indexes.reserve(figure.size());
    places.reserve(figure.size());
    qreal x = 0;
    for (const QChar c : figure) {
        indexes.push_back(glyphs[digitOf(c)]);
        places.push_back(QPointF(x, 0));
        x += advances[digitOf(c)];
    }
    result.setRawFont(font);
    result.setGlyphIndexes(indexes);
    result.setPositions(places);
    return result;
}

qreal DigitGlyphs::advance(QStringView figure, qsizetype count) const {
    qreal x = 0;
    for (qsizetype i = 0; i < count; ++i) x += advances[digitOf(figure[i])];
    return x;
}

}  // namespace penvox
