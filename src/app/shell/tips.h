#pragma once
// Status-bar tips: every tick of the tip timer `时钟1` (and once at each OK
// action) pane 2 shows the credit line naming the user, or a random line of
// the tips file 自定义.txt in the run directory.
#include "app/base/form_context.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>
#include <QStringList>

namespace penvox {

class Tips : public QObject {
    Q_OBJECT
public:
    Tips(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock);

    void showTip();
    QString tipsFile() const;

    // The tips of a file's text, one a line: split at each line break (CR LF,
    // LF or a lone CR, as any editor writes them); an empty line between two
    // breaks is a tip, a final break starts none, an empty text has none.
    static QStringList tipsOf(const QString& text);

private:
    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
};

}  // namespace penvox
