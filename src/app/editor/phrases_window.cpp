#include "app/editor/phrases_window.h"

#include "app/forms/open_windows.h"
#include "app/forms/outer_size.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace penvox {

PhrasesWindow::PhrasesWindow(AppState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs) {
    setUpCompanionWindow(this, QStringLiteral("设置常用语 一键输入，如此轻松"), QSize(480, 65));
    keepOuterSize(this, QSize(480, 65));  // the designed size includes the title bar

    slots_ = new QComboBox(this);
    slots_->setObjectName(QStringLiteral("快捷键"));
    for (const char* entry :
         {"ctrl+1", "ctrl+2", "ctrl+3", "ctrl+4", "ctrl+5", "ctrl+6", "ctrl+7", "ctrl+8", "ctrl+9", "ctrl+0"})
        slots_->addItem(QString::fromLatin1(entry));
    slots_->setGeometry(8, 8, 80, 20);
    phraseBox_ = placed<QLineEdit>(this, QStringLiteral("编辑框1"), QRect(88, 6, 312, 24));
    auto* saveButton =
        placed<QPushButton>(this, QStringLiteral("保存设置"), QRect(408, 6, 64, 24), QStringLiteral("保存"));

    connect(slots_, &QComboBox::activated, this, &PhrasesWindow::showSlot);
    connect(saveButton, &QPushButton::clicked, this, &PhrasesWindow::save);
    slots_->setCurrentIndex(0);
    showSlot(0);
}

PhrasesWindow* PhrasesWindow::open(AppState& state, Dialogs& dialogs, QWidget* parent) {
    if (auto* open =
            qobject_cast<PhrasesWindow*>(activateOpenWindow(parent, QStringLiteral("设置常用语 一键输入，如此轻松"))))
        return open;
    auto* window = new PhrasesWindow(state, dialogs, parent);
    present(window);
    return window;
}

void PhrasesWindow::showSlot(int slot) { phraseBox_->setText(state_.settings.text(keys::phraseKey(slot))); }

void PhrasesWindow::save() {
    if (state_.settings.write(keys::phraseKey(slots_->currentIndex()), phraseBox_->text()))
        dialogs_.messageBox(this, texts::kProgramTitle, QStringLiteral("保存成功"));
    else
        dialogs_.messageBox(this, texts::kProgramTitle,
                            QStringLiteral("保存失败：设置文件不能写入（它可能是只读的），常用语没有保存。"));
}

}  // namespace penvox
