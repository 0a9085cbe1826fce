#pragma once
// Everything the program needs of the outside world or of the user, as small
// facets: a feature takes only the facets it uses, and the whole platform is
// one object that is all of them. The running program uses QtPlatform; the
// tests a fake assembled from one scripted fake per facet.
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/ending.h"
#include "platform/global_keys.h"
#include "platform/network.h"
#include "platform/platform_types.h"
#include "platform/printer.h"
#include "platform/sound.h"

namespace penvox {

class Platform : public virtual Dialogs,
                 public virtual Desktop,
                 public virtual Clock,
                 public virtual Network,
                 public virtual GlobalKeys,
                 public virtual Sound,
                 public virtual Printer,
                 public virtual Ending {
public:
    ~Platform() override = default;
};

}  // namespace penvox
