#include "app/shell/settings_panel_controller.h"

#include "app/base/settings_panel.h"
#include "app/companions/custom_background.h"
#include "app/companions/themes.h"
#include "app/editor/large_font.h"
#include "app/forms/caption_label.h"
#include "app/forms/colour_picker.h"
#include "app/forms/frame_label.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/points/points_ledger.h"
#include "app/shell/layout.h"
#include "app/shell/tips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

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
    SettingsPanel* panel = context_.form.panel;
    connect(panel->okButton, &QPushButton::clicked, this, [this] { okAction(); });
    connect(panel->cancelButton, &QPushButton::clicked, panel, &QWidget::hide);
    connect(context_.form.menu(MenuItem::Settings), &QAction::triggered, this, &SettingsPanelController::openCommand);
    connect(context_.form.menu(MenuItem::Statistics), &QAction::triggered, this,
            &SettingsPanelController::statisticsMenu);
    connect(panel->alwaysOnTop, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                                QStringLiteral("使用总在最前之后进入设置界面自动取消总在最前"));
    });
}

void SettingsPanelController::openCommand() {
    MainForm& f = context_.form;
    SettingsPanel* panel = f.panel;
    // 1.
    if (panel->alwaysOnTop->isChecked()) {
        panel->alwaysOnTop->setChecked(false);
        setAlwaysOnTop(f.window, false);
    }
    // 2.
    if (background_.active() && !context_.state.isWriting()) {
        dialogs_.messageBox(
            f.window, texts::kProgramTitle,
            QStringLiteral(
                "在有自定义背景的情况下不能在没有开始书写的情况下打开设置界面，请您点击开始书写之后进入设置"));
        return;
    }
    // 3.
    panel->showPage(SettingsPanel::FeaturePage);
    // 4.
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    panel->show();
    points_.refreshTasks();
}

void SettingsPanelController::okAction() {
    MainForm& f = context_.form;
    SettingsPanel* panel = f.panel;
    const SettingsFile& settings = context_.state.settings;
    // 1.
    tips_.showTip();
    // 2.
    themes_.applyHeaderImage(panel->headerImageCombo->currentIndex());
    themes_.applyTextColour(panel->textColourCombo->currentIndex());
    // 3.
    panel->hide();
    // 4.
    settings.writeInteger(keys::kBackgroundColour, panel->colourPicker->colour());
    // 5.
    settings.writeFlag(keys::kAutoSave, panel->autoSave->isChecked());
    settings.writeFlag(keys::kShowStatistics, panel->showStatistics->isChecked());
    settings.writeFlag(keys::kLargeFontMode, panel->largeFont->isChecked());
    settings.writeFlag(keys::kPointsSystem, panel->pointsSystem->isChecked());
    settings.writeFlag(keys::kRelayDisabled, panel->relayDisabled->isChecked());
    settings.writeFlag(keys::kCheckUpdates, panel->checkUpdates->isChecked());
    // 6.
    const bool hideStatus = panel->hideStatusBar->isChecked();
    f.statusBar->setVisible(!hideStatus);
    settings.write(keys::kStatusBar, hideStatus ? texts::kHidden : texts::kShown);
    // 7.
    layout_.run();
    // 8.
    settings.writeInteger(keys::kTheme, panel->themeCombo->currentIndex());
    settings.writeInteger(keys::kTipKind, panel->tipKindCombo->currentIndex());
    settings.writeInteger(keys::kHeaderImage, panel->headerImageCombo->currentIndex());
    settings.writeInteger(keys::kTextColour, panel->textColourCombo->currentIndex());
    settings.writeInteger(keys::kKeySound, panel->keySoundCombo->currentIndex());
    // 9.
    themes_.applyTitleBoxColours(panel->themeCombo->currentIndex());
    // 10.
    f.captionLabel->show();
    f.titlePrompt->show();
    // 11.
    largeFont_.applyFromPanel();
    // 12.
    layout_.setBothOnTop(panel->alwaysOnTop->isChecked());
    // 13.
    layout_.showStatsWindow(panel->showStatistics->isChecked());
    // 14.
    panel->tabs->setTabVisible(SettingsPanel::PointsPage, panel->pointsSystem->isChecked());
    // 15.
    if (background_.active()) background_.repaint();
    // 16.
    layout_.run();
    emit okActionDone();
}

void SettingsPanelController::statisticsMenu() {
    QAction* item = context_.form.menu(MenuItem::Statistics);
    // The menu item has toggled its own check mark already.
    context_.form.panel->showStatistics->setChecked(item->isChecked());
    okAction();
}

}  // namespace penvox
