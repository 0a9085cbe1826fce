#pragma once
// The text relay "P穿越": its window opened from the menu, refused while the
// service is switched off (`P服务`), and brought up by the main tick when a
// relay file turns up during writing. What stands at the relay file's name
// and cannot be taken away (a folder there) is reported once, and the window
// is not brought up for it again until something else stands there.
#include "app/base/form_context.h"
#include "core/writing/relay_place.h"
#include "platform/dialogs.h"

#include <QObject>
#include <optional>

namespace penvox {

class CaretInsertions;
class RelayWindow;

class Relay : public QObject {
    Q_OBJECT
public:
    Relay(FormContext context, Dialogs& dialogs, CaretInsertions& insertions);

    // The open command: the open window is restored and activated instead of a second.
    RelayWindow* open();
    // Whether a relay file waits that this program has not given up on.
    bool relayFileWaiting();

private:
    void couldNotTakeAway(const QString& reason);

    FormContext context_;
    Dialogs& dialogs_;
    CaretInsertions& insertions_;
    std::optional<relay::Identity> givenUp_;  // reported once, not brought up again
};

}  // namespace penvox
