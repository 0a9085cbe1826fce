#include "core/writing/writing_clock.h"

namespace penvox {

namespace {
std::string lastTwo(long long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text.substr(text.size() - 2);
}
}  // namespace

void WritingClock::tick() {
    if (++seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    }
}

std::string WritingClock::text() const {
    return "你已经连续书写：" + lastTwo(hours) + ":" + lastTwo(minutes) + ":" + lastTwo(seconds);
}

}  // namespace penvox
