#include "app/editor/stats_window.h"

#include "app/forms/pictures.h"
#include "app/forms/texts.h"

#include <algorithm>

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

QPoint StatsWindow::dockedPlace(const QRect& mainFrame, const QSize& own, const QRect& screen) {
    QPoint place(mainFrame.x() + mainFrame.width(), mainFrame.y() + mainFrame.height() - own.height());
    // Where the screen cannot hold both windows side by side, the window
    // would sit off the screen where nobody sees it.
    const bool tooNarrow = screen.isValid() && screen.width() < mainFrame.width() + own.width();
    if (tooNarrow && place.x() + own.width() > screen.x() + screen.width())
        place.setX(std::max(screen.x(), screen.x() + screen.width() - own.width()));
    return place;
}

void StatsWindow::dockTo(const QRect& mainFrame, const QRect& screen) {
    move(dockedPlace(mainFrame, frameGeometry().size(), screen));
}

}  // namespace penvox
