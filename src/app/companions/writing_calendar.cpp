#include "app/companions/writing_calendar.h"

#include "app/companions/themes.h"
#include "app/forms/colours.h"
#include "app/forms/open_windows.h"
#include "app/forms/pane_status_bar.h"
#include "core/documents/atomic_file.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QFile>
#include <QTimer>

namespace penvox {

WritingCalendar::WritingCalendar(FormContext context, Sound& sound) : context_(context), sound_(sound) {
    connect(context_.form.menu(MenuItem::Calendar), &QAction::triggered, this, [this] { open(); });
    connect(context_.form.statusBar, &PaneStatusBar::paneClicked, this, [this](int pane) {
        if (pane == 1 || pane == 3) open();
    });
    connect(&context_.state.preferences, &Preferences::dailyGoalChanged, this, &WritingCalendar::showToday);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("写作日历时钟"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &WritingCalendar::second);
    timer_->start();
    showToday();
}

WritingCalendar::~WritingCalendar() { flush(); }

QString WritingCalendar::recordFile() const { return context_.state.places.runDir + QStringLiteral("/写作记录.csv"); }

record::Date WritingCalendar::today() const {
    const LocalDateTime now = context_.state.clock.now();
    return {now.year, now.month, now.day};
}

record::Record WritingCalendar::storedRecord() const {
    return record::parse(files::readAll(localPath(recordFile()), nullptr).value_or(std::string()));
}

record::Record WritingCalendar::record() const {
    record::Record stored = storedRecord();
    record::add(stored, pending_);
    return stored;
}

void WritingCalendar::readStoredToday() {
    const record::Record stored = storedRecord();
    storedDay_ = today();
    const auto it = stored.find(storedDay_);
    storedToday_ = it == stored.end() ? 0 : it->second.characters;
}

long long WritingCalendar::todayCharacters() const {
    const record::Date day = today();
    long long stored = storedDay_ == day ? storedToday_ : 0;
    if (const auto it = pending_.find(day); it != pending_.end()) stored += it->second.characters;
    return std::max(0LL, stored);
}

void WritingCalendar::countChanged(long long current) {
    const AppState& s = context_.state;
    const bool writing = s.isWriting() && !s.loading && !s.receiving;
    const long long added = counter_.changed(current, writing);
    if (added == 0) return;
    pending_[today()].characters += added;
    todayChanged_ = true;
    checkGoal();
}

void WritingCalendar::second() {
    if (todayChanged_) showToday();
    if (context_.state.isWriting() && ++writingSeconds_ % 60 == 0) pending_[today()].minutes += 1;
    // What was written reaches the file at most a minute later.
    if (++ticks_ % 60 == 0) flush();
}

void WritingCalendar::flush() {
    if (pending_.empty()) return;
    std::string reason;
    if (!record::addToFile(localPath(recordFile()), pending_, &reason)) return;  // kept for the next time
    pending_.clear();
    readStoredToday();
}

void WritingCalendar::showToday() {
    todayChanged_ = false;
    if (storedDay_ != today()) readStoredToday();
    context_.form.statusBar->setPaneText(
        3, QStringLiteral("今日 %1/%2").arg(todayCharacters()).arg(context_.state.preferences.dailyGoal()));
}

void WritingCalendar::checkGoal() {
    const int goal = context_.state.preferences.dailyGoal();
    if (goal <= 0 || goalToldOn_ == today() || todayCharacters() < goal) return;
    goalToldOn_ = today();
    const SettingsFile& settings = context_.state.settings;
    const QString stamp = context_.state.todayStamp();
    if (settings.text(keys::kGoalReached) == stamp) return;  // once a day, whichever copy got there
    settings.write(keys::kGoalReached, stamp);
    showToday();
    // Told without a question: the writer is typing, and no key is taken away.
    QFile clip(QStringLiteral(":/sounds/drop.wav"));
    if (clip.open(QIODevice::ReadOnly)) sound_.playSound(clip.readAll());
    context_.form.statusBar->setPaneText(2, kGoalReached.arg(goal));
}

CalendarWindow::Look WritingCalendar::look() const {
    const Preferences& p = context_.state.preferences;
    return {colourFromValue(p.backgroundColour()), Themes::textColour(p.textColour()).colour,
            Themes::theme(p.theme()).titleBackground};
}

CalendarWindow* WritingCalendar::open() {
    flush();
    QWidget* parent = context_.form.window;
    if (auto* existing = qobject_cast<CalendarWindow*>(activateOpenWindow(parent, CalendarWindow::kTitle))) {
        existing->showRecord(record(), today(), context_.state.preferences.dailyGoal(), look());
        return existing;
    }
    auto* window = new CalendarWindow(parent);
    window->showRecord(record(), today(), context_.state.preferences.dailyGoal(), look());
    present(window);
    return window;
}

}  // namespace penvox
