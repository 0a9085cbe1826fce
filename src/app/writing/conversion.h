#pragma once
// "简体繁体转换" (in the edit menu, so only while writing): opens the
// conversion window.
#include "app/base/form_context.h"
#include "platform/dialogs.h"

#include <QObject>

namespace penvox {

class ConversionWindow;

class Conversion : public QObject {
    Q_OBJECT
public:
    Conversion(FormContext context, Dialogs& dialogs);
    ConversionWindow* open();

private:
    FormContext context_;
    Dialogs& dialogs_;
};

}  // namespace penvox
