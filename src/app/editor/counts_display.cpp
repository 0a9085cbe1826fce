#include "app/editor/counts_display.h"

#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "core/points/points_rules.h"
#include "core/text/text_stats.h"

#include <QPlainTextEdit>

namespace penvox {

CountsDisplay::CountsDisplay(FormContext context) : context_(context) {
    connect(context_.form.editorBox, &QPlainTextEdit::textChanged, this, &CountsDisplay::textChanged);
    // The writing clock's pane and today's pane open the writing calendar instead.
    connect(context_.form.statusBar, &PaneStatusBar::paneClicked, this, [this](int pane) {
        if (pane != 1 && pane != 3) openWindow();
    });
}

void CountsDisplay::textChanged() {
    MainForm& f = context_.form;
    // The sums kept block by block: nothing here grows with the text.
    const stats::Counts counts = context_.editor.counts();
    static const QString kStatusWords = QString::fromUtf8(stats::kStatusPrefix);
    f.statusBar->setPaneCount(0, kStatusWords, counts.current);
    emit currentCountChanged(counts.current);
    if (points::detailedStatisticsAllowed(context_.state.pointsTotal))
        f.stats->showCounts(counts);
    else
        f.stats->showText(QString::fromUtf8(points::kDetailedStatisticsRefusal));
}

void CountsDisplay::openWindow() {
    context_.form.stats->show();
    context_.form.stats->raise();
}

}  // namespace penvox
