#pragma once
// The main tick `时钟2`, once a second for the whole run: the writing clock
// in status pane 1, the hour of writing (`60min`), and the relay window
// brought up when a relay file turns up during writing.
#include "app/base/activity_log.h"
#include "app/base/form_context.h"

#include <QObject>

class QTimer;

namespace penvox {

class Relay;

class MainTick : public QObject {
    Q_OBJECT
public:
    MainTick(FormContext context, Relay& relay, ActivityLog& activities);

    void start();
    void tick();
    QTimer* timer() const { return timer_; }

private:
    FormContext context_;
    Relay& relay_;
    ActivityLog& activities_;
    QTimer* timer_;
};

}  // namespace penvox
