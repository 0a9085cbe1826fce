#pragma once
// "打印文本": the editor's whole text on a printer the user chooses, laid
// out at its line breaks.
#include "app/base/form_context.h"
#include "platform/printer.h"

#include <QObject>

namespace penvox {

class Printing : public QObject {
    Q_OBJECT
public:
    Printing(FormContext context, Printer& printer);
    void print();

private:
    FormContext context_;
    Printer& printer_;
};

}  // namespace penvox
