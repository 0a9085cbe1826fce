#pragma once
// Find and replace: opens the find window (kept for the whole run once made)
// and the replace window, and keeps what both remember.
#include "app/base/form_context.h"
#include "app/editor/search_memory.h"
#include "platform/dialogs.h"

#include <QObject>

namespace penvox {

class CaretInsertions;

class FindReplace : public QObject {
    Q_OBJECT
public:
    FindReplace(FormContext context, Dialogs& dialogs, CaretInsertions& insertions);

    void openFind();
    void openReplace();
    SearchMemory& memory() { return memory_; }

private:
    FormContext context_;
    Dialogs& dialogs_;
    CaretInsertions& insertions_;
    SearchMemory memory_;
};

}  // namespace penvox
