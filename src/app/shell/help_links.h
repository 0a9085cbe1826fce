#pragma once
// The page "技术支持": every button opens its page with the system's handler
// (the manual from its local copy), the licence window, and uninstall.
#include "app/base/form_context.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QObject>

namespace penvox {

class HelpLinks : public QObject {
    Q_OBJECT
public:
    HelpLinks(FormContext context, Dialogs& dialogs, Desktop& desktop);

    // Opens the manual that ships with the program, at `section` when given.
    // It is written out to the user's cache folder and opened from there.
    static void openManual(Desktop& desktop, const QString& section);
    static QString manualFile();
    // "移动安装目录/卸载 Penvox".
    void uninstall();

private:
    FormContext context_;
    Dialogs& dialogs_;
    Desktop& desktop_;
};

}  // namespace penvox
