#include "support/fake_clock.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace penvox {

void FakeClock::setNow(int year, int month, int day, int hour, int minute, int second) {
    const QDate date(year, month, day);
    now_ = {year, month, day, hour, minute, second, date.dayOfWeek() % 7 + 1};
}

int FakeClock::randomInt(int low, int high) {
    if (randoms_.empty()) return low;
    const int value = randoms_.front();
    randoms_.pop_front();
    return std::clamp(value, low, high);
}

void FakeClock::waitMs(int ms) {
    if (whileWaiting) whileWaiting(ms);
    waitedMs += ms;
    QDateTime time(QDate(now_.year, now_.month, now_.day), QTime(now_.hour, now_.minute, now_.second));
    time = time.addMSecs(ms);
    setNow(time.date().year(), time.date().month(), time.date().day(), time.time().hour(), time.time().minute(),
           time.time().second());
}

}  // namespace penvox
