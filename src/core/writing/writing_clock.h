#pragma once
// The writing clock: hours, minutes and seconds spent in the writing state
// since the program started, counted by the main tick.
#include <string>

namespace penvox {

struct WritingClock {
    long long hours = 0;
    int minutes = 0;
    int seconds = 0;

    void tick();  // one second more
    // "你已经连续书写：01:01:01" (UTF-8): each field the last two characters of
    // "0" and its number, so 105 hours show "05".
    std::string text() const;
};

}  // namespace penvox
