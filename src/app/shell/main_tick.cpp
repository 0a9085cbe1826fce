#include "app/shell/main_tick.h"

#include "app/companions/relay.h"
#include "app/forms/pane_status_bar.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace penvox {

MainTick::MainTick(FormContext context, Relay& relay, ActivityLog& activities)
    : context_(context), relay_(relay), activities_(activities) {
    timer_ = new QTimer(context_.form.window);
    timer_->setObjectName(QStringLiteral("时钟2"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainTick::tick);
}

void MainTick::start() { timer_->start(); }

void MainTick::tick() {
    AppState& s = context_.state;
    MainForm& f = context_.form;
    // While writing, the writing clock runs in the status bar.
    if (context_.state.isWriting()) {
        s.writingClock.tick();
        f.statusBar->setPaneText(1, fromUtf8(s.writingClock.text()));
    }
    // An hour of writing is today's task done.
    if (s.writingClock.hours >= 1) activities_.record(points::Activity::WroteAnHour);
    // A relay text waiting is brought up while writing; not while the service is switched off: opening would refuse
    // with a message, once a second; nor for what the relay could not take away.
    if (context_.state.isWriting() && !context_.state.preferences.relayDisabled() && relay_.relayFileWaiting())
        relay_.open();
}

}  // namespace penvox
