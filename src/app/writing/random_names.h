#pragma once
// "随机取名": opens the names window, which makes a person name and a place
// name as it opens.
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>

namespace penvox {

class NamesWindow;

class RandomNames : public QObject {
    Q_OBJECT
public:
    RandomNames(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock);
    NamesWindow* open();

private:
    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
};

}  // namespace penvox
