#include "support/fake_global_keys.h"

namespace penvox {

int FakeGlobalKeys::registerHotKey(int virtualKey) {
    int id;
    auto scripted = hotKeyResults_.find(virtualKey);
    if (scripted != hotKeyResults_.end() && !scripted->empty()) {
        id = scripted->front();
        scripted->pop_front();
    } else {
        id = heldKeys_.contains(virtualKey) ? 0 : nextHotKeyId_++;
    }
    if (id != 0) heldKeys_[virtualKey] = id;
    hotKeyRegistrations.push_back({virtualKey, id});
    return id;
}

void FakeGlobalKeys::pressHotKey(int id) {
    if (hotKeyHandler_) hotKeyHandler_(id);
}

void FakeGlobalKeys::pressRegisteredKey(int virtualKey) {
    if (heldKeys_.contains(virtualKey)) pressHotKey(heldKeys_.value(virtualKey));
}

}  // namespace penvox
