#include "app/editor/find_replace.h"

#include "app/editor/caret_insertions.h"
#include "app/editor/find_window.h"
#include "app/editor/replace_window.h"
#include "app/forms/texts.h"

#include <QAction>
#include <QPlainTextEdit>

namespace penvox {

FindReplace::FindReplace(FormContext context, Dialogs& dialogs, CaretInsertions& insertions)
    : context_(context), dialogs_(dialogs), insertions_(insertions) {
    // The menu entries refuse outside the writing state.
    const auto afterStart = [this](void (FindReplace::*open)()) {
        return [this, open] {
            if (!context_.state.isWriting()) {
                dialogs_.messageBox(context_.form.window, texts::kProgramTitle, QStringLiteral("开始书写后再使用吧。"));
                return;
            }
            (this->*open)();
        };
    };
    connect(context_.form.menu(MenuItem::Find), &QAction::triggered, this, afterStart(&FindReplace::openFind));
    connect(context_.form.menu(MenuItem::Replace), &QAction::triggered, this, afterStart(&FindReplace::openReplace));
}

void FindReplace::openFind() { FindWindow::open(insertions_.tools(), memory_); }

void FindReplace::openReplace() { ReplaceWindow::open(insertions_.tools(), memory_); }

}  // namespace penvox
