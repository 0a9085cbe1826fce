#pragma once
// How the program ends: by its own decision, or from outside (a signal, the
// desktop session ending).
#include "platform/platform_types.h"

#include <functional>

namespace penvox {

class Ending {
public:
    virtual ~Ending() = default;

    // Ends the program once the event that asked for it returns.
    virtual void endProgram() = 0;
    // What runs when the program is ended from outside; on the window
    // thread, after the signal handler has returned.
    virtual void setOutsideEndingHandler(std::function<void(OutsideEnding how)> handler) = 0;
};

}  // namespace penvox
