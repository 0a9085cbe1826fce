#pragma once
// What the companion windows (find, replace, schedule entry, shopping item)
// need of the main window: the program-wide state, the editor seen as GBK
// bytes, the dialogs, the shared insert-at-caret in its two halves, and where
// what the writer did is recorded for the points tasks.
#include "app/base/activity_log.h"
#include "app/base/app_state.h"
#include "app/base/editor_adapter.h"
#include "platform/dialogs.h"

#include <cstddef>
#include <functional>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace penvox {

struct EditorTools {
    AppState& state;
    EditorAdapter& editor;
    QPlainTextEdit* editorBox;
    QWidget* mainWindow;
    ActivityLog& activities;
    // The questions the windows ask and the messages they give.
    Dialogs& dialogs;
    // Splices GBK text in at the selection start (a selection stays behind it)
    // and returns the byte offset behind the inserted text.
    std::function<std::size_t(const std::string& gbkText)> splice;
    // Gives the editor the focus and puts the caret at a byte offset.
    std::function<void(std::size_t offset)> placeCaret;
};

}  // namespace penvox
