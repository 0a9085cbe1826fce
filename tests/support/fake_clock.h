#pragma once
// A clock the test sets: the time stands still until the test sets it or the
// program waits (a wait only moves the clock on), random numbers come from a
// queue (the lowest allowed when it is empty), the counter counts calls.
#include "platform/clock.h"

#include <deque>
#include <functional>

namespace penvox {

class FakeClock : public virtual Clock {
public:
    void setNow(const LocalDateTime& now) { now_ = now; }
    void setNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    void queueRandom(int value) { randoms_.push_back(value); }
    // Runs at every wait, before the clock moves on: what a test looks at
    // while the program waits.
    std::function<void(int ms)> whileWaiting;
    int waitedMs = 0;

    LocalDateTime now() override { return now_; }
    int randomInt(int low, int high) override;
    std::uint64_t cycleCounter() override { return ++cycles_; }
    void waitMs(int ms) override;

private:
    LocalDateTime now_{2026, 12, 11, 10, 30, 0, 6};
    std::deque<int> randoms_;
    std::uint64_t cycles_ = 0;
};

}  // namespace penvox
