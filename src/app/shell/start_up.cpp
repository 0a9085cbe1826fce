#include "app/shell/start_up.h"

#include "app/base/settings_panel.h"
#include "app/forms/caption_label.h"
#include "app/forms/colour_picker.h"
#include "app/forms/colours.h"
#include "app/forms/frame_label.h"
#include "app/forms/on_screen.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/pictures.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/forms/window_flags.h"
#include "app/shell/features.h"
#include "core/settings/run_paths.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace penvox {

bool StartUp::run() {
    AppState& s = context_.state;
    MainForm& f = context_.form;
    SettingsPanel* panel = f.panel;
    const SettingsFile& settings = s.settings;
    // The settings file stays read-only while no copy of the program runs; it
    // is made writable before anything else so that nothing written during
    // start-up (the first-use wizard's choices) is lost. Every running copy
    // holds the run lock, so the last one to end can tell.
    s.runLock = std::make_unique<RunLock>(localPath(s.places.runDir + QStringLiteral("/.penvox.lock")));
    settings.makeWritable();

    // 1. The statistics window, modeless and without owner: it comes up
    // once the main window is up (the OK action below says whether it does).
    // 2.
    f.window->setWindowTitle(f.captionLabel->text());
    f.tipTimer->start(7500);
    features_.mainTick.start();
    // 3.
    s.fixedKeyText = texts::kFixedKeyText;
    s.writingKind = WritingKind::Temporary;
    s.document.opened = false;
    f.menu(MenuItem::Edit)->setEnabled(false);
    f.menu(MenuItem::Print)->setEnabled(false);
    f.menu(MenuItem::New)->setEnabled(true);
    // 4. Files and text can be dropped on the window.
    f.window->setAcceptDrops(true);
    f.menu(MenuItem::LargeFont)->setChecked(false);

    // 5. First use.
    if (settings.text(keys::kFirstUseDone) != texts::kTrue && !firstUse()) return leave();
    // 6. An installation moved from another folder runs the first-use path
    // again. An empty registry value means no installation was recorded.
    const QString recordedDir = context_.platform.registryValue();
    if (!recordedDir.isEmpty() && recordedDir != s.places.runDir &&
        QFileInfo::exists(QString::fromStdString(paths::settingsFile(recordedDir.toStdString()))) && !firstUse())
        return leave();

    // 7. The saved size, as far as the screen holds it; the window stays on the screen.
    f.window->resize(f.window->width(), static_cast<int>(settings.integer(keys::kHeight)));
    f.window->resize(static_cast<int>(settings.integer(keys::kWidth)), f.window->height());
    keepOnScreen(f.window);
    // 8.
    settings.makeWritable();
    // 9. The points total, kept encrypted in the working directory's file.
    features_.points.load();
    // 10.
    panel->colourPicker->setColour(settings.integer(keys::kBackgroundColour));
    // 11.
    const bool statusHidden = settings.text(keys::kStatusBar) == texts::kHidden;
    f.statusBar->setVisible(!statusHidden);
    panel->hideStatusBar->setChecked(statusHidden);
    // 12.
    const bool transparent = settings.isTrue(keys::kTransparent);
    setWindowAlpha(f.window, transparent ? 220 : 255);
    panel->transparency->setChecked(transparent);
    // 13.
    panel->autoSave->setChecked(settings.isTrue(keys::kAutoSave));
    panel->pointsSystem->setChecked(settings.isNotFalse(keys::kPointsSystem));
    panel->relayDisabled->setChecked(settings.isTrue(keys::kRelayDisabled));
    panel->checkUpdates->setChecked(settings.isNotFalse(keys::kCheckUpdates));
    panel->showStatistics->setChecked(settings.isTrue(keys::kShowStatistics));
    f.menu(MenuItem::Statistics)->setChecked(panel->showStatistics->isChecked());
    // 14.
    features_.themes.applyBackgroundColour();
    // 15.
    f.writingButton->setPixmap(pictures::pixmap(QStringLiteral("pen"), QSize(32, 32)));
    panel->versionLabel->setText(f.captionLabel->text());
    panel->versionLabel->adjustSize();
    // 16.
    // An index that names no item (a hand-edited file) gives the designed first item.
    const auto loadIndex = [&settings](QComboBox* combo, const SettingKey& key) {
        setStoredIndex(combo, settings.integer(key));
    };
    loadIndex(panel->tipKindCombo, keys::kTipKind);
    loadIndex(panel->themeCombo, keys::kTheme);
    loadIndex(panel->headerImageCombo, keys::kHeaderImage);
    loadIndex(panel->textColourCombo, keys::kTextColour);
    loadIndex(panel->keySoundCombo, keys::kKeySound);
    // 17.
    features_.points.record(points::Activity::Started);
    // 18.
    features_.tray.putUp();
    // 19. The monthly software day; the window caption keeps its text.
    if (context_.platform.now().day == 28) f.captionLabel->setText(texts::kSoftwareDayCaption);
    // 20.
    if (panel->checkUpdates->isChecked()) features_.updates.run();
    // 21.
    paintBackground(f.window, colourFromValue(panel->colourPicker->colour()));
    // 22.
    if (features_.background.apply()) context_.editor.setUnicodeText(texts::kPictureWelcome);
    // 23.
    features_.panel.okAction();
    // 24.
    features_.layout.run();
    features_.layout.dockStatsWindow();
    // 25. The global hot keys, in their order.
    features_.hotKeys.registerAll();
    // Once the window is up: where the text the program was last ended with,
    // unsaved, was kept.
    QTimer::singleShot(0, f.window, [context = context_] { tellAboutKeptText(context); });
    return true;
}

void StartUp::tellAboutKeptText(FeatureContext context) {
    const SettingsFile& settings = context.state.settings;
    const QString kept = settings.text(keys::kUnsavedTextKept);
    if (kept.isEmpty()) return;
    settings.write(keys::kUnsavedTextKept, QString());
    context.platform.messageBox(context.form.window, texts::kProgramTitle,
                                QStringLiteral("上次未保存的文字已保存在：\r\n%1\r\n用 Penvox 打开这个文件就能找回。")
                                    .arg(QDir::toNativeSeparators(kept)),
                                Buttons::Ok, BoxIcon::Information);
}

// The writer left the first-use wizard: the program ends without showing
// its window, and the settings file is left as no copy runs.
bool StartUp::leave() {
    AppState& s = context_.state;
    if (!s.runLock || s.runLock->releaseAndCheckLast()) s.settings.makeReadOnly();
    features_.tray.remove();
    context_.platform.endProgram();
    return false;
}

bool StartUp::firstUse() {
    const SettingsFile& settings = context_.state.settings;
    SettingsPanel* panel = context_.form.panel;
    context_.form.window->hide();
    if (!features_.wizard.run()) return false;
    centreOnScreen();
    panel->colourPicker->setColour(settings.integer(keys::kBackgroundColour));
    setStoredIndex(panel->textColourCombo, settings.integer(keys::kTextColour));
    features_.panel.okAction();
    context_.form.window->show();
    return true;
}

void StartUp::centreOnScreen() {
    keepOnScreen(context_.form.window);
    penvox::centreOnScreen(context_.form.window);
}

}  // namespace penvox
