#include "app/companions/entry_windows.h"

#include "app/companions/schedule_window.h"
#include "app/companions/shopping_window.h"
#include "app/editor/caret_insertions.h"

#include <QAction>

namespace penvox {

EntryWindows::EntryWindows(FormContext context, CaretInsertions& insertions)
    : context_(context), insertions_(insertions) {
    connect(context_.form.menu(MenuItem::InsertSchedule), &QAction::triggered, this, &EntryWindows::openSchedule);
}

void EntryWindows::openSchedule() { ScheduleWindow::open(insertions_.tools(), context_.form.window); }

void EntryWindows::openShopping() { ShoppingWindow::open(insertions_.tools(), context_.form.window); }

}  // namespace penvox
