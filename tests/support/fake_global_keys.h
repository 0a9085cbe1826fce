#pragma once
// Global keys registered as the test scripts it; presses are delivered by the
// test as the desktop would.
#include "platform/global_keys.h"

#include <QList>
#include <QMap>
#include <deque>
#include <utility>

namespace penvox {

class FakeGlobalKeys : public virtual GlobalKeys {
public:
    // The id the next registration of `virtualKey` returns (0: taken). Without a
    // scripted result, registrations return 1, 2, 3 ... in order.
    void setHotKeyResult(int virtualKey, int id) { hotKeyResults_[virtualKey].push_back(id); }
    // Delivers a hot-key press with the given id, as the desktop would.
    void pressHotKey(int id);
    // Delivers the press of a registered key (the id of its latest successful registration).
    void pressRegisteredKey(int virtualKey);

    QList<std::pair<int, int>> hotKeyRegistrations;  // (virtual key, id returned)

    int registerHotKey(int virtualKey) override;
    void setHotKeyHandler(std::function<void(int id)> handler) override { hotKeyHandler_ = std::move(handler); }

private:
    QMap<int, std::deque<int>> hotKeyResults_;
    QMap<int, int> heldKeys_;  // virtual key -> id
    int nextHotKeyId_ = 1;
    std::function<void(int)> hotKeyHandler_;
};

}  // namespace penvox
