#pragma once
// The program ended from outside: SIGTERM, SIGHUP and SIGINT, and the
// desktop session's end (Qt's session manager asking the program to commit
// its data). A signal handler may only do async-signal-safe work: it writes
// the signal's number into a pipe, and a socket notifier on the window
// thread reads it and runs the handler there.
#include "platform/platform.h"

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace penvox {

class OutsideEndingWatch : public QObject {
public:
    OutsideEndingWatch();
    ~OutsideEndingWatch() override;

    void setHandler(std::function<void(OutsideEnding)> handler);

private:
    void signalArrived();

    std::function<void(OutsideEnding)> handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool watching_ = false;
};

}  // namespace penvox
