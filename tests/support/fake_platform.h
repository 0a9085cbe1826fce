#pragma once
// The whole platform for tests, assembled from one scripted fake per facet:
// dialogs answered from a script, a clock the test sets, a scripted network,
// global keys, sound, a printer and the program's ending, each recording
// every call. A test that builds a single feature may hand it only the fake
// facet it needs.
#include "platform/platform.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"
#include "support/fake_dialogs.h"
#include "support/fake_ending.h"
#include "support/fake_global_keys.h"
#include "support/fake_network.h"
#include "support/fake_printer.h"
#include "support/fake_sound.h"

namespace penvox {

class FakePlatform : public Platform,
                     public FakeDialogs,
                     public FakeDesktop,
                     public FakeClock,
                     public FakeNetwork,
                     public FakeGlobalKeys,
                     public FakeSound,
                     public FakePrinter,
                     public FakeEnding {};

}  // namespace penvox
