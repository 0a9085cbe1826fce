#include "app/shell/start_up.h"

#include "app/base/panel_view.h"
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
#include "core/writing/page_layout.h"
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
    PanelView* panel = f.panel;
    const SettingsFile& settings = s.settings;
    // The settings file stays read-only while no copy of the program runs; it
    // is made writable before anything else so that nothing written during
    // start-up (the first-use wizard's choices) is lost. Every running copy
    // holds the run lock, so the last one to end can tell.
    s.runLock = std::make_unique<RunLock>(localPath(s.places.runDir + QStringLiteral("/.penvox.lock")));
    settings.makeWritable();

    // The statistics window, modeless and without owner: it comes up
    // once the main window is up (the OK action below says whether it does).
    // The window's title, the tips' timer and the main tick.
    f.window->setWindowTitle(f.captionLabel->text());
    f.tipTimer->start(7500);
    features_.mainTick.start();
    // Nothing is being written yet: the key text, the kind, the menus.
    s.fixedKeyText = texts::kFixedKeyText;
    s.writingKind = WritingKind::Temporary;
    s.document.opened = false;
    f.menu(MenuItem::Edit)->setEnabled(false);
    f.menu(MenuItem::Print)->setEnabled(false);
    f.menu(MenuItem::New)->setEnabled(true);
    // Files and text can be dropped on the window.
    f.window->setAcceptDrops(true);
    f.menu(MenuItem::LargeFont)->setChecked(false);

    // First use.
    if (settings.text(keys::kFirstUseDone) != texts::kTrue && !firstUse()) return leave();
    // An installation moved from another folder runs the first-use path
    // again. An empty registry value means no installation was recorded.
    const QString recordedDir = desktop_.registryValue();
    if (!recordedDir.isEmpty() && recordedDir != s.places.runDir &&
        QFileInfo::exists(QString::fromStdString(paths::settingsFile(recordedDir.toStdString()))) && !firstUse())
        return leave();

    // The saved size, as far as the screen holds it; the window stays on the screen.
    f.window->resize(f.window->width(), static_cast<int>(settings.integer(keys::kHeight)));
    f.window->resize(static_cast<int>(settings.integer(keys::kWidth)), f.window->height());
    keepOnScreen(f.window);
    // The settings file writable again (the wizard may have ended a copy).
    settings.makeWritable();
    // The points total, kept encrypted in the working directory's file.
    features_.points.load();
    // The settings the panel edits, from the settings file: the background
    // colour, the status bar, see-through, the switches.
    Preferences& preferences = context_.state.preferences;
    preferences.setBackgroundColour(settings.integer(keys::kBackgroundColour));
    const bool statusHidden = settings.text(keys::kStatusBar) == texts::kHidden;
    f.statusBar->setVisible(!statusHidden);
    preferences.setStatusBarHidden(statusHidden);
    const bool transparent = settings.isTrue(keys::kTransparent);
    setWindowAlpha(f.window, transparent ? 220 : 255);
    preferences.setTransparent(transparent);
    preferences.setAutoSave(settings.isTrue(keys::kAutoSave));
    preferences.setPointsSystem(settings.isNotFalse(keys::kPointsSystem));
    preferences.setRelayDisabled(settings.isTrue(keys::kRelayDisabled));
    preferences.setCheckUpdates(settings.isNotFalse(keys::kCheckUpdates));
    preferences.setShowStatistics(settings.isTrue(keys::kShowStatistics));
    f.menu(MenuItem::Statistics)->setChecked(preferences.showStatistics());
    // The background in the chosen colour.
    features_.themes.applyBackgroundColour();
    // The writing picture; the version on the support page.
    f.writingButton->setPixmap(pictures::pixmap(QStringLiteral("pen"), QSize(32, 32)));
    panel->showVersion(f.captionLabel->text());
    // An index that names no item (a hand-edited file) gives the designed
    // first item: the panel's lists say which indexes there are.
    const auto index = [&settings](const SettingKey& key) { return storedIndex(settings.integer(key)); };
    preferences.setTipKind(index(keys::kTipKind));
    preferences.setTheme(index(keys::kTheme));
    preferences.setHeaderImage(index(keys::kHeaderImage));
    preferences.setTextColour(index(keys::kTextColour));
    preferences.setKeySound(index(keys::kKeySound));
    preferences.setNewTextEncoding(index(keys::kNewTextEncoding));
    // The page: a value that is none of the choices gives the usual page.
    preferences.setPageFont(settings.text(keys::kPageFont));
    preferences.setLineHeight(
        page::storedChoice(settings.integer(keys::kLineHeight), page::kLineHeights, page::kDefaultLineHeight));
    preferences.setParagraphSpacing(page::storedChoice(settings.integer(keys::kParagraphSpacing),
                                                       page::kParagraphSpacings, page::kDefaultParagraphSpacing));
    const long long goal = settings.integer(keys::kDailyGoal);
    preferences.setDailyGoal(goal >= Preferences::kLeastDailyGoal && goal <= Preferences::kMostDailyGoal
                                 ? static_cast<int>(goal)
                                 : Preferences::kDefaultDailyGoal);
    preferences.setTypesetBlankLines(
        settings.integer(keys::kTypesetBlankLines) == 0 && !settings.text(keys::kTypesetBlankLines).isEmpty() ? 0 : 1);
    preferences.setColumnWidth(
        page::storedChoice(settings.integer(keys::kColumnWidth), page::kColumnWidths, page::kDefaultColumnWidth));
    // Where 划词翻译 sends a selection.
    preferences.setTranslationService(index(keys::kTranslationService));
    preferences.setTranslationServer(settings.text(keys::kTranslationServer));
    preferences.setTranslationApiKey(settings.text(keys::kTranslationApiKey));
    // Today's start.
    features_.points.record(points::Activity::Started);
    // The tray icon.
    features_.tray.putUp();
    // The monthly software day; the window caption keeps its text.
    if (clock_.now().day == 28) f.captionLabel->setText(texts::kSoftwareDayCaption);
    // The update check, in the background, when the writer wants it.
    if (context_.state.preferences.checkUpdates()) features_.updates.run();
    // The window painted in the background colour; the custom background.
    paintBackground(f.window, colourFromValue(context_.state.preferences.backgroundColour()));
    if (features_.background.apply()) context_.editor.setUnicodeText(texts::kPictureWelcome);
    // The OK action puts every setting into effect.
    features_.panel.okAction();
    // The layout, and the statistics window docked beside the window.
    features_.layout.run();
    features_.layout.dockStatsWindow();
    // The global hot keys, in their order.
    features_.hotKeys.registerAll();
    // Once the window is up: where the text the program was last ended with,
    // unsaved, was kept.
    QTimer::singleShot(0, f.window, [context = context_, &dialogs = dialogs_] { tellAboutKeptText(context, dialogs); });
    return true;
}

void StartUp::tellAboutKeptText(FormContext context, Dialogs& dialogs) {
    const SettingsFile& settings = context.state.settings;
    const QString kept = settings.text(keys::kUnsavedTextKept);
    if (kept.isEmpty()) return;
    settings.write(keys::kUnsavedTextKept, QString());
    dialogs.messageBox(context.form.window, texts::kProgramTitle,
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
    ending_.endProgram();
    return false;
}

bool StartUp::firstUse() {
    const SettingsFile& settings = context_.state.settings;
    context_.form.window->hide();
    if (!features_.wizard.run()) return false;
    centreOnScreen();
    Preferences& preferences = context_.state.preferences;
    preferences.setBackgroundColour(settings.integer(keys::kBackgroundColour));
    preferences.setTextColour(storedIndex(settings.integer(keys::kTextColour)));
    features_.panel.okAction();
    context_.form.window->show();
    return true;
}

void StartUp::centreOnScreen() {
    keepOnScreen(context_.form.window);
    penvox::centreOnScreen(context_.form.window);
}

}  // namespace penvox
