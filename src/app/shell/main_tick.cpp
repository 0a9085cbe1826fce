#include "app/shell/main_tick.h"

#include "app/base/settings_panel.h"
#include "app/companions/relay.h"
#include "app/forms/pane_status_bar.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace penvox {

MainTick::MainTick(FeatureContext context, Relay& relay, ActivityLog& activities)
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
    // 1. The writing state keeps "打开文件" disabled.
    if (context_.state.isWriting()) {
        s.writingClock.tick();
        f.statusBar->setPaneText(1, fromUtf8(s.writingClock.text()));
    }
    // 2.
    if (s.writingClock.hours >= 1) activities_.record(points::Activity::WroteAnHour);
    // 3. Not while the service is switched off: opening would refuse with a
    // message, once a second; nor for what the relay could not take away.
    if (context_.state.isWriting() && !f.panel->relayDisabled->isChecked() && relay_.relayFileWaiting()) relay_.open();
}

}  // namespace penvox
