#include "app/forms/wrapping_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace penvox {

namespace {
constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
QString shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
}  // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect WrappingCheckBox::textRect(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const QRect bounds(indicator, 0, std::max(1, width - indicator), 10000);
    return fontMetrics().boundingRect(bounds, kFlags, shown(text()));
}

int WrappingCheckBox::heightForWidth(int width) const { return std::max(textRect(width).height(), 20); }

QSize WrappingCheckBox::sizeHint() const { return {width(), heightForWidth(width())}; }

bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void WrappingCheckBox::fitToWidth(int width) { resize(width, heightForWidth(width)); }

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box alone, at the height of the first line.
    QStyleOptionButton box = option;
    box.text.clear();
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    box.rect = QRect(0, std::max(0, (fontMetrics().height() - indicatorHeight) / 2), width(), indicatorHeight);
    painter.drawControl(QStyle::CE_CheckBox, box);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect text = textRect(width());
    painter.drawText(QRect(text.left(), 0, width() - text.left(), height()), kFlags, shown(this->text()));
}

}  // namespace penvox
