#pragma once
// The schedule entry and shopping item windows, opened by F4 and F6 and by
// the menu item "日程（F4）".
#include "app/base/form_context.h"

#include <QObject>

namespace penvox {

class CaretInsertions;

class EntryWindows : public QObject {
    Q_OBJECT
public:
    EntryWindows(FormContext context, CaretInsertions& insertions);

    void openSchedule();
    void openShopping();

private:
    FormContext context_;
    CaretInsertions& insertions_;
};

}  // namespace penvox
