#pragma once
// Keys registered for the whole desktop (the global hot keys).
#include <functional>

namespace penvox {

class GlobalKeys {
public:
    virtual ~GlobalKeys() = default;

    // Registers a key (virtual-key code, modifiers 0) for the whole desktop.
    // Returns a distinct non-zero id, or 0 when the key cannot work here (also
    // when this program already holds it). Presses arrive at the handler with
    // that id, in the copy of the program the writer is in: a key another copy
    // grabbed first still gets its id and acts while the writer is in this one.
    virtual int registerHotKey(int virtualKey) = 0;
    virtual void setHotKeyHandler(std::function<void(int id)> handler) = 0;
};

}  // namespace penvox
