#include "platform/outside_ending.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>

namespace penvox {

namespace {

// The pipe the signal handler writes into; one for the process.
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a signal waiting to be read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool openSignalPipe() {
    if (signalPipe[0] >= 0) return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return false;
    }
    return true;
}

}  // namespace

OutsideEndingWatch::OutsideEndingWatch() = default;

OutsideEndingWatch::~OutsideEndingWatch() {
    if (!watching_) return;
    // The signals' defaults come back: nobody reads the pipe any more.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(number, &standard, nullptr);
}

void OutsideEndingWatch::setHandler(std::function<void(OutsideEnding)> handler) {
    handler_ = std::move(handler);
    if (watching_) return;
    watching_ = true;
    if (openSignalPipe()) {
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { signalArrived(); });
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(number, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (handler_) handler_(OutsideEnding::SessionEnd);
        });
}

void OutsideEndingWatch::signalArrived() {
    char bytes[16];
    bool any = false;
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) any = true;
    if (any && handler_) handler_(OutsideEnding::Signal);
}

}  // namespace penvox
