#include "app/shell/hot_keys.h"

#include "app/base/panel_view.h"
#include "app/companions/entry_windows.h"
#include "app/forms/keyboard_focus.h"
#include "app/shell/layout.h"
#include "app/writing/writing_session.h"

#include <QCheckBox>

namespace penvox {

HotKeys::HotKeys(FormContext context, Dialogs& dialogs, GlobalKeys& globalKeys, WritingSession& writing,
                 EntryWindows& entries, Layout& layout)
    : context_(context),
      dialogs_(dialogs),
      globalKeys_(globalKeys),
      writing_(writing),
      entries_(entries),
      layout_(layout) {}

void HotKeys::registerAll() {
    Ids& keys = ids_;
    globalKeys_.setHotKeyHandler([this](int id) { dispatch(id); });
    keys.f8 = globalKeys_.registerHotKey(vk::F8);
    keys.f9 = globalKeys_.registerHotKey(vk::F9);
    keys.f1 = globalKeys_.registerHotKey(vk::F1);
    keys.f4 = globalKeys_.registerHotKey(vk::F4);
    keys.f6 = globalKeys_.registerHotKey(vk::F6);
    keys.f10 = globalKeys_.registerHotKey(vk::F10);
}

void HotKeys::claimShoppingKey() {
    if (const int id = globalKeys_.registerHotKey(vk::F6)) ids_.f6 = id;
}

void HotKeys::dispatch(int id) {
    // While a question or a dialog of the program is open the keys wait: F9
    // inside a save would clear the very text being saved.
    if (dialogs_.modalOpen()) return;
    // A key whose registration failed holds id 0 and never matches.
    const auto is = [id](int stored) { return stored != 0 && stored == id; };
    const Ids& keys = ids_;
    PanelView* panel = context_.form.panel;
    if (is(keys.f8)) panel->show();
    if (is(keys.f9)) {
        // The key may come from another program: the question stands over
        // the text it would clear, not over whatever window is in front.
        bringToFront(context_.form.window);
        writing_.clearCommand();
    }
    if (is(keys.f1)) {
        panel->show();
        panel->showPage(PanelView::SupportPage);
    }
    if (is(keys.f4)) entries_.openSchedule();
    if (is(keys.f6)) entries_.openShopping();
    if (is(keys.f10)) {
        context_.state.preferences.setAlwaysOnTop(!context_.state.preferences.alwaysOnTop());
        layout_.setBothOnTop(context_.state.preferences.alwaysOnTop());
    }
}

}  // namespace penvox
