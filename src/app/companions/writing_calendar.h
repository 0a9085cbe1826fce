#pragma once
// The writing calendar: every day's writing (characters and minutes) kept in
// 写作记录.csv in the run folder, today's figure against the daily goal in the
// status bar's last pane, the goal's reaching told once a day, and the window
// "写作日历" (扩展工具 menu, or a click on the writing clock's pane or today's).
// What the writer wrote is added to the file at least once a minute and when
// the program ends, so a crash loses at most a minute of it.
#include "app/base/form_context.h"
#include "app/companions/calendar_window.h"
#include "core/writing/writing_record.h"
#include "platform/sound.h"

#include <QObject>

class QTimer;

namespace penvox {

class WritingCalendar : public QObject {
    Q_OBJECT
public:
    WritingCalendar(FormContext context, Sound& sound);
    ~WritingCalendar() override;

    static inline const QString kGoalReached = QStringLiteral("今日目标达成：%1 字");

    // The file, the day as the clock tells it.
    QString recordFile() const;
    record::Date today() const;
    // The file's record with what this copy has not added to it yet.
    record::Record record() const;
    // Today's characters, as the status bar shows them.
    long long todayCharacters() const;

    // The editor's current count after a change of its text.
    void countChanged(long long current);
    // Adds what this copy wrote to the file; kept for the next time when it cannot.
    void flush();
    // One second of the tick: today's pane follows the writing once a second,
    // so a keystroke costs no redrawing of it.
    void second();
    // Today's figure in the status bar now.
    void showToday();
    CalendarWindow* open();

private:
    record::Record storedRecord() const;
    void readStoredToday();
    void checkGoal();
    CalendarWindow::Look look() const;

    FormContext context_;
    Sound& sound_;
    record::DayCounter counter_;
    record::Record pending_;
    long long storedToday_ = 0;  // today's characters in the file when last read
    record::Date storedDay_;
    int writingSeconds_ = 0;
    int ticks_ = 0;
    bool todayChanged_ = false;
    record::Date goalToldOn_;  // the day the goal was last told, as this copy knows
    QTimer* timer_;
};

}  // namespace penvox
