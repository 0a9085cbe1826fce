#include "app/companions/printing.h"

#include <QAction>
#include <QRegularExpression>

namespace penvox {

Printing::Printing(FormContext context, Printer& printer) : context_(context), printer_(printer) {
    connect(context_.form.menu(MenuItem::Print), &QAction::triggered, this, &Printing::print);
}

void Printing::print() {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // A cancelled print dialog prints nothing and says nothing.
    printer_.printLines(context_.form.window, context_.editor.unicodeText().split(lineBreak));
}

}  // namespace penvox
