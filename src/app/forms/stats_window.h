#pragma once
// The statistics window "字数统计": a small window of its own beside the main
// window, showing the detailed counts. It never takes the keyboard focus away
// from the editor.
#include "app/forms/breakdown_view.h"
#include "core/text/text_stats.h"

#include <QWidget>

namespace penvox {

class StatsWindow : public QWidget {
    Q_OBJECT
public:
    StatsWindow();

    BreakdownView* breakdown;  // 高级字数统计

    // Shows `text` in the breakdown, as setPlainText would; a keystroke
    // redraws only the figures it changed.
    void showText(const QString& text);
    // Shows the counts, a line for each: "字数统计", "汉字数量：…" and the
    // others. A keystroke redraws only the figures it changed.
    void showCounts(const stats::Counts& counts);

    // Sits against the main window's right edge, bottom-aligned, frame
    // included; where that would leave the screen, just inside its edge.
    void dockTo(const QRect& mainFrame, const QRect& screen);
    static QPoint dockedPlace(const QRect& mainFrame, const QSize& own, const QRect& screen);
};

}  // namespace penvox
