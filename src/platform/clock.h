#pragma once
// Time and chance: the local time, random numbers, a counter that moves on
// with every call, and waiting.
#include "platform/platform_types.h"

#include <cstdint>

namespace penvox {

class Clock {
public:
    virtual ~Clock() = default;

    virtual LocalDateTime now() = 0;
    virtual int randomInt(int low, int high) = 0;  // inclusive bounds
    virtual std::uint64_t cycleCounter() = 0;
    // Waits while still handling events (the fake only advances its clock).
    virtual void waitMs(int ms) = 0;
};

}  // namespace penvox
