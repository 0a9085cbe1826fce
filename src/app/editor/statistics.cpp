#include "app/editor/statistics.h"

#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/writing/backup.h"
#include "core/points/points_rules.h"
#include "core/text/text_stats.h"
#include "platform/qt_text.h"

#include <QPlainTextEdit>
#include <iterator>

namespace penvox {

namespace {
struct Milestone {
    const keys::SettingKey& key;
    long long threshold;
};
// The key named for twenty thousand is set past twenty thousand.
const Milestone kMilestones[] = {
    {keys::kWrote1000, 1000}, {keys::kWrote8000, 8000}, {keys::kWrote20000, 20000}, {keys::kWrote100000, 100000}};
}  // namespace

Statistics::Statistics(FormContext context, Backup& backup)
    : context_(context),
      backup_(backup),
      milestoneDays_({&kMilestones[0].key, &kMilestones[1].key, &kMilestones[2].key, &kMilestones[3].key}) {
    static_assert(std::size(kMilestones) == 4);
    connect(context_.form.editorBox, &QPlainTextEdit::textChanged, this, &Statistics::textChanged);
    connect(context_.form.statusBar, &PaneStatusBar::clicked, this, &Statistics::openWindow);
}

void Statistics::textChanged() {
    MainForm& f = context_.form;
    AppState& s = context_.state;
    // The sums kept block by block: nothing here grows with the text.
    const stats::Counts counts = context_.editor.counts();

    f.statusBar->setPaneText(0, QString::fromUtf8(stats::kStatusPrefix) + QString::number(counts.current));
    f.stats->showText(points::detailedStatisticsAllowed(s.pointsTotal)
                          ? QString::fromStdString(stats::breakdown(counts))
                          : QString::fromUtf8(points::kDetailedStatisticsRefusal));
    backup_.textChanged();

    if (s.document.opened) return;  // opened documents earn no milestones
    const QString today = s.todayStamp();
    // The four days are read at one look at the settings file.
    const QStringList written = s.settings.texts(milestoneDays_);
    long long milestoneCount = -1;
    for (std::size_t i = 0; i < std::size(kMilestones); ++i) {
        const Milestone& milestone = kMilestones[i];
        if (written[static_cast<qsizetype>(i)] == today) continue;
        if (milestoneCount < 0) milestoneCount = context_.editor.milestoneCount();
        if (milestoneCount > milestone.threshold) s.settings.write(milestone.key, today);
    }
}

void Statistics::openWindow() {
    context_.form.stats->show();
    context_.form.stats->raise();
}

}  // namespace penvox
