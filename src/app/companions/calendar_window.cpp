#include "app/companions/calendar_window.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace penvox {

namespace {

constexpr int kWidth = 760, kHeight = 470;
constexpr int kDays = 30;
const QRect kBarsArea(56, 74, 680, 192);
const QRect kYearArea(56, 318, 690, 110);

QString dateText(const record::Date& d) { return QStringLiteral("%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day); }

long long charactersOn(const record::Record& record, const record::Date& day) {
    const auto it = record.find(day);
    return it == record.end() ? 0 : it->second.characters;
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

CalendarWindow::CalendarWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kTitle);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("写作日历数字"));
    figures_->setGeometry(16, 8, kWidth - 32, 24);
}

void CalendarWindow::showRecord(const record::Record& record, const record::Date& today, int goal, const Look& look) {
    record_ = record;
    today_ = today;
    goal_ = goal;
    look_ = look;
    const record::Figures f = record::figuresOf(record, today);
    QString text = QStringLiteral("今日 %1 字　连续写作 %2 天　").arg(f.today).arg(f.streak);
    text += f.best > 0 ? QStringLiteral("最多的一天 %1 字（%2）　").arg(f.best).arg(dateText(f.bestDay))
                       : QStringLiteral("还没有写作记录　");
    text += QStringLiteral("本月 %1 字　今年 %2 字").arg(f.month).arg(f.year);
    figures_->setText(text);
    QPalette palette = figures_->palette();
    palette.setColor(QPalette::WindowText, look.text);
    figures_->setPalette(palette);
    update();
}

QString CalendarWindow::figuresText() const { return figures_->text(); }

void CalendarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), look_.background);
    painter.setPen(look_.text);
    painter.drawText(QRect(16, 36, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("最近 30 天"));
    paintBars(painter, kBarsArea);
    painter.setPen(look_.text);
    painter.drawText(QRect(16, 292, 400, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1年").arg(today_.year));
    paintYear(painter, kYearArea);
}

void CalendarWindow::paintBars(QPainter& painter, const QRect& area) {
    std::vector<record::Date> days(kDays);
    record::Date day = today_;
    for (int i = kDays - 1; i >= 0; --i) {
        days[static_cast<std::size_t>(i)] = day;
        day = record::previousDay(day);
    }
    long long top = std::max<long long>(goal_, 1);
    for (const record::Date& d : days) top = std::max(top, charactersOn(record_, d));
    top = top + top / 10;
    const QColor faint = mixed(look_.background, look_.text, 0.25);
    // The axis and its figures.
    painter.setPen(faint);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.setPen(look_.text);
    painter.drawText(QRect(0, area.top() - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(top));
    painter.drawText(QRect(0, area.bottom() - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    const double slot = area.width() / static_cast<double>(kDays);
    for (int i = 0; i < kDays; ++i) {
        const record::Date& d = days[static_cast<std::size_t>(i)];
        const long long chars = charactersOn(record_, d);
        const double height = area.height() * static_cast<double>(chars) / static_cast<double>(top);
        const QRectF bar(area.left() + i * slot + slot * 0.15, area.bottom() - height, slot * 0.7, height);
        painter.fillRect(bar, chars >= goal_ ? look_.bars : mixed(look_.background, look_.bars, 0.6));
        if (i % 5 == 4 || i == kDays - 1) {
            painter.setPen(look_.text);
            painter.drawText(QRectF(area.left() + i * slot - 10, area.bottom() + 4, slot + 20, 16), Qt::AlignCenter,
                             QStringLiteral("%1/%2").arg(d.month).arg(d.day));
        }
    }
    // The goal as a dashed line.
    const double y = area.bottom() - area.height() * static_cast<double>(goal_) / static_cast<double>(top);
    QPen dashed(look_.text, 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.drawText(QRectF(area.right() - 120, y - 18, 120, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("目标 %1").arg(goal_));
}

void CalendarWindow::paintYear(QPainter& painter, const QRect& area) {
    constexpr int kCell = 11, kGap = 2;
    const record::Date first{today_.year, 1, 1};
    const int firstWeekday = record::weekdayOf(first);
    // The weekday names beside the rows.
    painter.setPen(look_.text);
    const QString names[] = {QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五")};
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRect(area.left() - 30, area.top() + (1 + 2 * i) * (kCell + kGap) - 2, 24, kCell + 4),
                         Qt::AlignRight | Qt::AlignVCenter, names[i]);
    const QColor none = mixed(look_.background, look_.text, 0.12);
    int index = firstWeekday;
    for (record::Date d = first; d.year == today_.year; d = record::nextDay(d), ++index) {
        const int week = index / 7, weekday = index % 7;
        const QRect cell(area.left() + week * (kCell + kGap), area.top() + weekday * (kCell + kGap), kCell, kCell);
        const long long chars = charactersOn(record_, d);
        QColor colour = none;
        if (chars > 0) {
            const double share = std::min(1.0, static_cast<double>(chars) / std::max(goal_, 1));
            colour = mixed(none, look_.bars, share < 0.25 ? 0.35 : share < 0.5 ? 0.55 : share < 1.0 ? 0.75 : 1.0);
        }
        painter.fillRect(cell, colour);
        if (d == today_) {
            painter.setPen(look_.text);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

}  // namespace penvox
