#pragma once
// The ten digits' glyphs in one font, as a text layout places them side by
// side. A figure that changes at every keystroke (a character count) is put
// together from them instead of being laid out anew each time; whoever draws
// it so checks first that this lands where the laid-out figure would.
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <optional>

namespace penvox {

// The digits of a count that is not negative, in decimal, written into the
// end of `buffer` (no allocation: a figure shown at every keystroke).
using FigureBuffer = std::array<char16_t, 20>;
QStringView decimalFigure(long long count, FigureBuffer& buffer);

struct DigitGlyphs {
    QRawFont font;
    std::array<quint32, 10> glyphs{};
    std::array<qreal, 10> advances{};
    qreal inkLeft = 0;  // how far left of its place a digit's ink reaches (never right)

    // From "0123456789" laid out as the one glyph run `run`, `width` wide
    // (none when the run does not hold the ten digits).
    static std::optional<DigitGlyphs> from(const QGlyphRun& run, qreal width);
    // The digits of `figure` side by side, from 0 on the baseline (an empty
    // run for an empty figure).
    QGlyphRun run(QStringView figure) const;
    // How far the first `count` digits of `figure` reach.
    qreal advance(QStringView figure, qsizetype count) const;
    qreal advance(QStringView figure) const { return advance(figure, figure.size()); }
};

}  // namespace penvox
