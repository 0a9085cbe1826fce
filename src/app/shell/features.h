#pragma once
// Every feature of the main window, each an object of its own built from the
// form context, the facets of the platform it uses and the features it calls.
// Declared in the order they are built: a feature only takes references to
// features declared before it.
#include "app/base/feature_context.h"
#include "app/companions/custom_background.h"
#include "app/companions/entry_windows.h"
#include "app/companions/printing.h"
#include "app/companions/recorder.h"
#include "app/companions/relay.h"
#include "app/companions/themes.h"
#include "app/companions/translation.h"
#include "app/companions/wav_player.h"
#include "app/companions/writing_calendar.h"
#include "app/editor/caret_insertions.h"
#include "app/editor/counts_display.h"
#include "app/editor/find_replace.h"
#include "app/editor/key_commands.h"
#include "app/editor/large_font.h"
#include "app/editor/page_look.h"
#include "app/editor/typesetter.h"
#include "app/points/points_ledger.h"
#include "app/points/writing_milestones.h"
#include "app/shell/first_use_wizard.h"
#include "app/shell/frame.h"
#include "app/shell/help_links.h"
#include "app/shell/hot_keys.h"
#include "app/shell/layout.h"
#include "app/shell/main_tick.h"
#include "app/shell/settings_panel_controller.h"
#include "app/shell/tips.h"
#include "app/shell/tray.h"
#include "app/shell/update_check.h"
#include "app/writing/backup.h"
#include "app/writing/conversion.h"
#include "app/writing/document_opening.h"
#include "app/writing/document_saving.h"
#include "app/writing/random_names.h"
#include "app/writing/recent_menu.h"
#include "app/writing/writing_session.h"

namespace penvox {

struct Features {
    explicit Features(FeatureContext context);

    // The points, where the features record what the writer did, and the
    // background picture the layout repaints.
    PointsLedger points;
    CustomBackground background;
    // The shell around the editor.
    Layout layout;
    Frame frame;
    Tray tray;
    // Companions the writing calls.
    Themes themes;
    WavPlayer player;
    // The settings panel and the programs of start-up.
    Tips tips;
    LargeFont largeFont;
    PageLook pageLook;
    Typesetter typesetter;
    SettingsPanelController panel;
    FirstUseWizard wizard;
    UpdateCheck updates;
    HelpLinks help;
    // Writing and documents.
    Backup backup;
    WritingSession writing;
    DocumentSaving saving;
    DocumentOpening opening;
    RecentMenu recent;
    Recorder recorder;
    RandomNames names;
    Conversion conversion;
    Printing printing;
    // The editor's tools.
    CountsDisplay counts;
    WritingMilestones milestones;
    CaretInsertions insertions;
    FindReplace search;
    EntryWindows entries;
    KeyCommands keys;
    HotKeys hotKeys;
    // Companions of the editor.
    Relay relay;
    MainTick mainTick;
    WritingCalendar calendar;
    Translation translation;
};

}  // namespace penvox
