#include "app/shell/settings_panel_controller.h"

#include "app/base/panel_view.h"
#include "app/companions/custom_background.h"
#include "app/companions/themes.h"
#include "app/editor/large_font.h"
#include "app/forms/caption_label.h"
#include "app/forms/frame_label.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/points/points_ledger.h"
#include "app/shell/layout.h"
#include "app/shell/tips.h"

#include <QAction>
#include <QPlainTextEdit>

namespace penvox {

SettingsPanelController::SettingsPanelController(FormContext context, Dialogs& dialogs, Layout& layout, Themes& themes,
                                                 Tips& tips, LargeFont& largeFont, PointsLedger& points,
                                                 CustomBackground& background)
    : context_(context),
      dialogs_(dialogs),
      layout_(layout),
      themes_(themes),
      tips_(tips),
      largeFont_(largeFont),
      points_(points),
      background_(background) {
    PanelView* panel = context_.form.panel;
    connect(panel, &PanelView::okClicked, this, [this] { okAction(); });
    connect(context_.form.menu(MenuItem::Settings), &QAction::triggered, this, &SettingsPanelController::openCommand);
    connect(context_.form.menu(MenuItem::Statistics), &QAction::triggered, this,
            &SettingsPanelController::statisticsMenu);
    connect(panel, &PanelView::alwaysOnTopClicked, this, [this](bool checked) {
        if (checked)
            dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                                QStringLiteral("使用总在最前之后进入设置界面自动取消总在最前"));
    });
}

void SettingsPanelController::openCommand() {
    MainForm& f = context_.form;
    PanelView* panel = f.panel;
    // The settings panel is not opened over a window kept above the others.
    if (context_.state.preferences.alwaysOnTop()) {
        context_.state.preferences.setAlwaysOnTop(false);
        setAlwaysOnTop(f.window, false);
    }
    // With a custom background the panel opens only while writing.
    if (background_.active() && !context_.state.isWriting()) {
        dialogs_.messageBox(
            f.window, texts::kProgramTitle,
            QStringLiteral(
                "在有自定义背景的情况下不能在没有开始书写的情况下打开设置界面，请您点击开始书写之后进入设置"));
        return;
    }
    // The feature page first; the command opens a closed panel and closes an open one.
    panel->showPage(PanelView::FeaturePage);
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    panel->show();
    points_.refreshTasks();
}

void SettingsPanelController::okAction() {
    MainForm& f = context_.form;
    PanelView* panel = f.panel;
    const SettingsFile& settings = context_.state.settings;
    const Preferences& preferences = context_.state.preferences;
    // A new tip; the header picture and the text colour as chosen.
    tips_.showTip();
    themes_.applyHeaderImage(preferences.headerImage());
    themes_.applyTextColour(preferences.textColour());
    panel->hide();
    // Every setting into the settings file; the status bar shown or hidden.
    preferences.save(settings);
    f.statusBar->setVisible(!preferences.statusBarHidden());
    layout_.run();
    // The title box in the theme's colours, the caption and prompt back, the
    // editor's font size.
    themes_.applyTitleBoxColours(preferences.theme());
    f.captionLabel->show();
    f.titlePrompt->show();
    largeFont_.applyFromPanel();
    // The window (and the statistics window) above the others or not; the
    // statistics window shown or not; the points page shown with the points.
    layout_.setBothOnTop(preferences.alwaysOnTop());
    layout_.showStatsWindow(preferences.showStatistics());
    panel->setPageVisible(PanelView::PointsPage, preferences.pointsSystem());
    // The custom background painted again, and the layout run once more for
    // the window's new state.
    if (background_.active()) background_.repaint();
    layout_.run();
    emit okActionDone();
}

void SettingsPanelController::statisticsMenu() {
    QAction* item = context_.form.menu(MenuItem::Statistics);
    // The menu item has toggled its own check mark already.
    context_.state.preferences.setShowStatistics(item->isChecked());
    okAction();
}

}  // namespace penvox
