#pragma once
// Ending counted, not done; the test ends the program from outside as a
// signal or the session's end would.
#include "platform/ending.h"

#include <utility>

namespace penvox {

class FakeEnding : public virtual Ending {
public:
    int programEnds = 0;
    std::function<void(OutsideEnding)> outsideEnding;

    // The program ended from outside, as a signal or the session's end does it.
    void endFromOutside(OutsideEnding how) {
        if (outsideEnding) outsideEnding(how);
    }

    void endProgram() override { ++programEnds; }
    void setOutsideEndingHandler(std::function<void(OutsideEnding)> handler) override {
        outsideEnding = std::move(handler);
    }
};

}  // namespace penvox
