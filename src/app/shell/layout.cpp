#include "app/shell/layout.h"

#include "app/base/panel_view.h"
#include "app/companions/custom_background.h"
#include "app/forms/caption_label.h"
#include "app/forms/frame_label.h"
#include "app/forms/header_picture.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace penvox {

namespace {
// The status bar docks along the bottom edge at this height; the editor ends
// just above it (its height is the window's less 85 with the bar, 65 without).
constexpr int kStatusBarHeight = 20;
// The room left between the caption's text and the button "开始书写".
constexpr int kCaptionGap = 8;
}  // namespace

Layout::Layout(FormContext context, CustomBackground& background, ActivityLog& activities)
    : context_(context), background_(background), activities_(activities) {
    context_.form.window->installEventFilter(this);
    context_.form.stats->installEventFilter(this);
}

void Layout::showStatsWindow(bool shown) {
    statsWanted_ = shown;
    StatsWindow* stats = context_.form.stats.get();
    if (!shown) {
        stats->hide();
        return;
    }
    if (!context_.form.window->isVisible() || stats->isVisible()) return;
    dockStatsWindow();
    stats->show();
}

bool Layout::eventFilter(QObject* watched, QEvent* event) {
    StatsWindow* stats = context_.form.stats.get();
    if (watched == context_.form.window && event->type() == QEvent::Show && statsWanted_ && !stats->isVisible()) {
        dockStatsWindow();
        stats->show();
    } else if (watched == stats && event->type() == QEvent::Show) {
        statsFraming_ = true;
    } else if (watched == stats && statsFraming_ && event->type() == QEvent::Move &&
               stats->frameGeometry() != stats->geometry()) {
        statsFraming_ = false;
        dockStatsWindow();
    }
    return QObject::eventFilter(watched, event);
}

void Layout::run() {
    MainForm& f = context_.form;
    QWidget* window = f.window;
    // The window is never smaller than 400 x 400. Setting the size raises a
    // further size change, which lays out again; the figures below use the
    // size the window ends at, so the recorded size is never the rejected one.
    if (window->width() <= 400 || window->height() <= 400)
        window->resize(std::max(window->width(), 400), std::max(window->height(), 400));
    const double w = std::max(window->width(), 400);
    const double h = std::max(window->height(), 400);
    const auto cut = [](double value) { return static_cast<int>(value); };
    const SettingsFile& settings = context_.state.settings;

    f.captionLabel->resize(cut(w - 88), f.captionLabel->height());
    // Today's writing takes its pane at the right where the window has room for it.
    const int today = w >= 760 ? 150 : 0;
    f.statusBar->setPaneWidth(3, today);
    f.statusBar->setPaneWidth(2, cut(w - 360 - today));
    // The recorded size is the window's normal size, restored at the next start.
    if (!window->isMaximized() && !window->isFullScreen() && !window->isMinimized()) {
        settings.writeInteger(keys::kHeight, cut(h));
        settings.writeInteger(keys::kWidth, cut(w));
    }
    f.panel->move(cut(w / 2 - f.panel->width() / 2.0), cut(h / 2 - f.panel->height() / 2.0));
    f.headerPicture->resize(cut(w), f.headerPicture->height());
    f.closeLabel->move(cut(w - 25), f.closeLabel->y());
    f.minimiseLabel->move(cut(w - 49), f.minimiseLabel->y());
    f.startWritingButton->move(cut(w - 126), f.startWritingButton->y());
    // The button stands over the caption's right end: the caption's text
    // keeps clear of it, cut with an ellipsis in a narrow window.
    f.captionLabel->setTextRoom(f.startWritingButton->x() - kCaptionGap - f.captionLabel->x());

    const bool statusHidden = settings.text(keys::kStatusBar) == texts::kHidden;
    f.editorBox->setGeometry(2, f.editorBox->y(), cut(w - 4), cut(statusHidden ? h - 65 : h - 85));
    f.statusBar->setGeometry(0, cut(h) - kStatusBarHeight, cut(w), kStatusBarHeight);

    f.gripTop->resize(cut(w), f.gripTop->height());
    f.gripLeft->resize(f.gripLeft->width(), cut(h));
    f.gripBottomLeft->move(f.gripBottomLeft->x(), cut(h - 8));
    f.gripBottom->setGeometry(f.gripBottom->x(), cut(h - 5), cut(w), f.gripBottom->height());
    f.gripBottomRight->move(cut(w - 8), cut(h - 8));
    f.gripRight->setGeometry(cut(w - 5), f.gripRight->y(), f.gripRight->width(), cut(h));

    f.titleBox->resize(cut(w - 175), f.titleBox->height());
    f.writingButton->move(f.titleBox->x() + f.titleBox->width() + 5, f.writingButton->y());
    f.recordButton->move(f.writingButton->x() + f.writingButton->width() + 5, f.recordButton->y());
    // The grips lie above the working area so their edges stay reachable.
    for (QWidget* grip : f.grips()) grip->raise();
    // 11. The editor may have moved or changed its size under the picture.
    if (background_.active()) background_.repaint();
}

void Layout::dockStatsWindow() {
    const QWidget* window = context_.form.window;
    const QScreen* screen = window->screen();
    context_.form.stats->dockTo(window->frameGeometry(), screen ? screen->availableGeometry() : QRect());
}

void Layout::setBothOnTop(bool onTop) {
    setAlwaysOnTop(context_.form.window, onTop);
    setAlwaysOnTop(context_.form.stats.get(), onTop);
}

void Layout::transparencySwitch() {
    const SettingsFile& settings = context_.state.settings;
    if (context_.state.preferences.transparent()) {
        setWindowAlpha(context_.form.window, 220);
        activities_.record(points::Activity::TextRelayed);  // the relay's beginner task is also met here
        settings.write(keys::kTransparent, texts::kTrue);
    } else {
        setWindowAlpha(context_.form.window, 255);
        settings.write(keys::kTransparent, texts::kFalse);
    }
    run();
}

}  // namespace penvox
