#include "app/forms/stats_window.h"

#include "app/forms/on_screen.h"
#include "app/forms/pictures.h"
#include "app/forms/texts.h"

#include <array>
#include <iterator>
#include <optional>

namespace penvox {

StatsWindow::StatsWindow() : QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("字数统计"));
    setWindowTitle(QStringLiteral("字数统计"));
    setWindowIcon(pictures::programIcon());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(276, 217);
    breakdown = new BreakdownView(this);
    breakdown->setObjectName(QStringLiteral("高级字数统计"));
    breakdown->setGeometry(0, 1, 280, 216);
    breakdown->setReadOnly(true);
    breakdown->setUndoRedoEnabled(false);  // its lines are replaced at every keystroke
    breakdown->setFocusPolicy(Qt::NoFocus);
    breakdown->setPlainText(texts::kStatsInitial);
}

void StatsWindow::showText(const QString& text) { breakdown->showText(text); }

void StatsWindow::showCounts(const stats::Counts& counts) {
    constexpr std::size_t kLines = std::size(stats::kBreakdownLines);
    static const std::array<QString, kLines> kLabels = [] {
        std::array<QString, kLines> labels;
        for (std::size_t i = 0; i < kLines; ++i) labels[i] = QString::fromUtf8(stats::kBreakdownLines[i].label);
        return labels;
    }();
    std::array<BreakdownView::FigureLine, kLines> lines;
    for (std::size_t i = 0; i < kLines; ++i) {
        const stats::BreakdownLine& line = stats::kBreakdownLines[i];
        lines[i] = {kLabels[i], line.figure ? std::optional<long long>(counts.*line.figure) : std::nullopt};
    }
    breakdown->showLines(lines);
}

QPoint StatsWindow::dockedPlace(const QRect& mainFrame, const QSize& own, const QRect& screen) {
    // Where the screen cannot hold it there, it stays just inside the
    // screen's edge: a window off the screen is a window nobody sees.
    return keptInside(QPoint(mainFrame.x() + mainFrame.width(), mainFrame.y() + mainFrame.height() - own.height()), own,
                      screen);
}

void StatsWindow::dockTo(const QRect& mainFrame, const QRect& screen) {
    // Before the window system has framed it, its frame is taken to be the
    // one other windows have, so that it does not land a title bar too low.
    move(dockedPlace(mainFrame, size().grownBy(frameMarginsOf(this)), screen));
}

}  // namespace penvox
