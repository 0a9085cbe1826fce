#pragma once
// 最近打开: a submenu of the start menu (which is also the tray's menu) beside
// 打开文件, listing the ten documents last opened or saved, newest first.
// Choosing one opens it as 打开文件 does; one that is gone is dropped from
// the list and the writer told so. A document is remembered when it is
// opened or saved (DocumentOpening, DocumentSaving).
#include "app/base/form_context.h"

#include <QObject>

class QMenu;

namespace penvox {

class Dialogs;
class DocumentOpening;

class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(FormContext context, Dialogs& dialogs, DocumentOpening& opening);

    // Opens the document at `path`, or drops it from the list when it is gone.
    void choose(const QString& path);

private:
    void fill();

    FormContext context_;
    Dialogs& dialogs_;
    DocumentOpening& opening_;
    QMenu* menu_ = nullptr;
};

}  // namespace penvox
