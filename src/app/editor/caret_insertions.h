#pragma once
// Insertions at the caret: the shared insert-at-caret, the time stamp, the
// divider, the expression calculation and the common phrases.
#include "app/base/editor_tools.h"
#include "app/base/form_context.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>
#include <cstddef>
#include <string>

namespace penvox {

class CaretInsertions : public QObject {
    Q_OBJECT
public:
    CaretInsertions(FormContext context, Dialogs& dialogs, Desktop& desktop, ActivityLog& activities);

    // What the companion windows need of the editor.
    EditorTools tools();

    // Splices GBK text in at the selection start (a selection stays behind it)
    // and returns the byte offset behind it.
    std::size_t spliceAtSelectionStart(const std::string& gbkText);
    // Gives the editor the focus and puts the caret at a byte offset.
    void placeCaret(std::size_t offset);
    void insertAtCaret(const std::string& gbkText);

    void timeStampCommand(bool withSpaces);
    void dividerCommand();
    void calculationCommand();
    void phraseCommand(int slot);

private:
    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    ActivityLog& activities_;
};

}  // namespace penvox
