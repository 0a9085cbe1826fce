#include "app/points/writing_milestones.h"

#include <QPlainTextEdit>
#include <iterator>

namespace penvox {

namespace {
struct Milestone {
    points::Activity activity;
    long long threshold;
};
// The key named for twenty thousand is set past twenty thousand.
const Milestone kMilestones[] = {{points::Activity::Wrote1000, 1000},
                                 {points::Activity::Wrote8000, 8000},
                                 {points::Activity::Wrote20000, 20000},
                                 {points::Activity::Wrote100000, 100000}};

const SettingKey* keyOf(const Milestone& milestone) { return &points::taskOf(milestone.activity).activity; }
}  // namespace

WritingMilestones::WritingMilestones(FormContext context, ActivityLog& activities)
    : context_(context),
      activities_(activities),
      days_({keyOf(kMilestones[0]), keyOf(kMilestones[1]), keyOf(kMilestones[2]), keyOf(kMilestones[3])}) {
    static_assert(std::size(kMilestones) == 4);
    connect(context_.form.editorBox, &QPlainTextEdit::textChanged, this, &WritingMilestones::textChanged);
}

void WritingMilestones::textChanged() {
    AppState& s = context_.state;
    if (s.document.opened) return;  // opened documents earn no milestones
    const QString today = s.todayStamp();
    // The four days are read at one look at the settings file.
    const QStringList written = s.settings.texts(days_);
    long long count = -1;
    for (std::size_t i = 0; i < std::size(kMilestones); ++i) {
        const Milestone& milestone = kMilestones[i];
        if (written[static_cast<qsizetype>(i)] == today) continue;
        if (count < 0) count = context_.editor.milestoneCount();
        if (count > milestone.threshold) activities_.record(milestone.activity);
    }
}

}  // namespace penvox
