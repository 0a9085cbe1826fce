#pragma once
// The window "写作日历": the last 30 days as bars with the daily goal as a
// line, this year's days as a grid coloured by what each day brought, and
// the figures: today, the streak, the best day, the month and the year. It
// takes the window's colours: its background, its text colour and the
// theme's colour for the bars.
#include "core/writing/writing_record.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace penvox {

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(QWidget* parent);

    static inline const QString kTitle = QStringLiteral("写作日历");

    struct Look {
        QColor background = Qt::white, text = Qt::black, bars = QColor(87, 171, 255);
    };
    void showRecord(const record::Record& record, const record::Date& today, int goal, const Look& look);

    // The figures line, as shown.
    QString figuresText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBars(QPainter& painter, const QRect& area);
    void paintYear(QPainter& painter, const QRect& area);

    record::Record record_;
    record::Date today_;
    int goal_ = 3000;
    Look look_;
    QLabel* figures_;
};

}  // namespace penvox
