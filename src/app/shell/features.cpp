#include "app/shell/features.h"

#include "app/base/panel_view.h"

namespace penvox {

Features::Features(FeatureContext context)
    : points(context, context.form.panel->pointsPageView(), context.clock()),
      background(context, context.dialogs()),
      layout(context, background, points),
      frame(context),
      tray(context),
      themes(context, context.dialogs()),
      player(context, context.dialogs(), context.sound()),
      tips(context, context.dialogs(), context.desktop(), context.clock()),
      largeFont(context, points),
      pageLook(context),
      typesetter(context),
      panel(context, context.dialogs(), layout, themes, tips, largeFont, points, background),
      wizard(context, context.dialogs(), context.desktop(), context.clock()),
      updates(context, context.network()),
      help(context, context.dialogs(), context.desktop()),
      backup(context, context.dialogs(), context.desktop()),
      writing(context, context.dialogs(), backup, points),
      saving(context, context.dialogs(), context.clock(), writing, backup),
      opening(context, context.dialogs(), context.desktop(), writing, points),
      recent(context, context.dialogs(), opening),
      recorder(context, context.dialogs(), context.clock(), context.sound(), backup, points),
      names(context, context.dialogs(), context.desktop(), context.clock()),
      conversion(context, context.dialogs()),
      printing(context, context.printer()),
      counts(context),
      milestones(context, points),
      insertions(context, context.dialogs(), context.desktop(), points),
      search(context, context.dialogs(), insertions),
      entries(context, insertions),
      keys(context, context.sound(), insertions, search, largeFont),
      hotKeys(context, context.dialogs(), context.globalKeys(), writing, entries, layout),
      relay(context, context.dialogs(), insertions),
      mainTick(context, relay, points),
      calendar(context, context.sound()),
      translation(context, context.network(), insertions) {
    writing.setSaving(saving);
    // The look follows the writing; the connections are direct, so each
    // change happens at the moment the writing asks for it.
    // A diary has its own colours: the background colour and the header
    // picture cannot be chosen while it lasts.
    PanelView* settingsPanel = context.form.panel;
    QObject::connect(&writing, &WritingSession::diaryBegins, &themes, [this, settingsPanel] {
        themes.applyDiaryLook();
        settingsPanel->setLookChoicesEnabled(false);
    });
    QObject::connect(&writing, &WritingSession::diaryEnds, &themes, [this, settingsPanel] {
        settingsPanel->setLookChoicesEnabled(true);
        themes.applyBackgroundColour();
    });
    // What a click on a switch says or does at once, beyond the setting.
    QObject::connect(settingsPanel, &PanelView::autoSaveClicked, &backup, &Backup::autoSaveClicked);
    QObject::connect(settingsPanel, &PanelView::transparencyClicked, &layout, &Layout::transparencySwitch);
    QObject::connect(&writing, &WritingSession::backgroundToRepaint, &background, [this] { background.repaint(); });
    // The calendar counts what the count display has just counted.
    QObject::connect(&counts, &CountsDisplay::currentCountChanged, &calendar, &WritingCalendar::countChanged);
    QObject::connect(&writing, &WritingSession::shoppingListBegins, &hotKeys, &HotKeys::claimShoppingKey);
    QObject::connect(&writing, &WritingSession::settingsToApply, &panel, [this] { panel.okAction(); });
    QObject::connect(&opening, &DocumentOpening::soundFileChosen, &player,
                     [this](const QString& path) { player.open(path); });
}

}  // namespace penvox
