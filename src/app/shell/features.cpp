#include "app/shell/features.h"

#include "app/base/settings_panel.h"
#include "app/forms/colour_picker.h"

#include <QCheckBox>
#include <QComboBox>

namespace penvox {

Features::Features(FeatureContext context)
    : points(context),
      background(context),
      layout(context, background, points),
      frame(context),
      tray(context),
      themes(context),
      player(context),
      tips(context),
      largeFont(context, points),
      panel(context, layout, themes, tips, largeFont, points, background),
      wizard(context),
      updates(context),
      help(context),
      backup(context),
      writing(context, backup, points),
      saving(context, writing, backup),
      opening(context, writing, points),
      recorder(context, backup, points),
      names(context),
      conversion(context),
      printing(context),
      counts(context),
      milestones(context, points),
      insertions(context, points),
      search(context, insertions),
      entries(context, insertions),
      keys(context, insertions, search, largeFont),
      hotKeys(context, writing, entries, layout),
      relay(context, insertions),
      mainTick(context, relay, points),
      translation(context, insertions) {
    writing.setSaving(saving);
    // The look follows the writing; the connections are direct, so each
    // change happens at the moment the writing asks for it.
    // A diary has its own colours: the background colour and the header
    // picture cannot be chosen while it lasts.
    SettingsPanel* settingsPanel = context.form.panel;
    QObject::connect(&writing, &WritingSession::diaryBegins, &themes, [this, settingsPanel] {
        themes.applyDiaryLook();
        settingsPanel->colourPicker->setEnabled(false);
        settingsPanel->headerImageCombo->setEnabled(false);
    });
    QObject::connect(&writing, &WritingSession::diaryEnds, &themes, [this, settingsPanel] {
        settingsPanel->colourPicker->setEnabled(true);
        settingsPanel->headerImageCombo->setEnabled(true);
        themes.applyBackgroundColour();
    });
    // What a click on a switch says or does at once, beyond the setting.
    QObject::connect(settingsPanel->autoSave, &QCheckBox::clicked, &backup, &Backup::autoSaveClicked);
    QObject::connect(settingsPanel->transparency, &QCheckBox::clicked, &layout, &Layout::transparencySwitch);
    QObject::connect(&writing, &WritingSession::backgroundToRepaint, &background, [this] { background.repaint(); });
    QObject::connect(&writing, &WritingSession::settingsToApply, &panel, [this] { panel.okAction(); });
    QObject::connect(&opening, &DocumentOpening::soundFileChosen, &player,
                     [this](const QString& path) { player.open(path); });
}

}  // namespace penvox
