#pragma once
// The text relay "P穿越": its window opened from the menu, refused while the
// service is switched off (`P服务`), and brought up by the main tick when a
// relay file turns up during writing.
#include "app/shell/feature_context.h"

#include <QObject>

namespace penvox {

class CaretInsertions;
class RelayWindow;

class Relay : public QObject {
    Q_OBJECT
public:
    Relay(FeatureContext context, CaretInsertions& insertions);

    // The open command: the open window is restored and activated instead of a second.
    RelayWindow* open();
    bool relayFilePresent() const;

private:
    FeatureContext context_;
    CaretInsertions& insertions_;
};

}  // namespace penvox
