#include "app/writing/recent_menu.h"

#include "app/base/recent_list.h"
#include "app/forms/texts.h"
#include "app/writing/document_opening.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace penvox {

RecentMenu::RecentMenu(FormContext context, Dialogs& dialogs, DocumentOpening& opening)
    : context_(context), dialogs_(dialogs), opening_(opening) {
    QMenu* start = context_.form.menus.start;
    menu_ = new QMenu(QStringLiteral("最近打开"), start);
    menu_->setObjectName(QStringLiteral("最近打开"));
    menu_->menuAction()->setObjectName(QStringLiteral("最近打开"));
    // Right after 打开文件.
    QAction* openFile = context_.form.menu(MenuItem::OpenFile);
    const QList<QAction*> actions = start->actions();
    const qsizetype at = actions.indexOf(openFile);
    start->insertMenu(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, menu_);
    connect(menu_, &QMenu::aboutToShow, this, &RecentMenu::fill);
    fill();
}

void RecentMenu::fill() {
    menu_->clear();
    const QStringList list = recentDocuments(context_.state.settings);
    if (list.isEmpty()) {
        menu_->addAction(QStringLiteral("（没有）"))->setEnabled(false);
        return;
    }
    for (const QString& path : list) {
        QAction* action = menu_->addAction(QDir::toNativeSeparators(path));
        action->setObjectName(path);
        connect(action, &QAction::triggered, this, [this, path] { choose(path); });
    }
}

void RecentMenu::choose(const QString& path) {
    if (!QFileInfo::exists(path)) {
        forgetDocument(context_.state.settings, path);
        dialogs_.messageBox(
            context_.form.window, texts::kProgramTitle,
            QStringLiteral("文件已经不在了：%1\r\n已从“最近打开”中去掉。").arg(QDir::toNativeSeparators(path)));
        return;
    }
    opening_.openRoutine(path);
}

}  // namespace penvox
