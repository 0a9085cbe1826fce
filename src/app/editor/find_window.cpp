#include "app/editor/find_window.h"

#include "app/forms/keyboard_focus.h"
#include "app/forms/open_windows.h"
#include "app/forms/outer_size.h"
#include "app/forms/placed.h"
#include "core/text/text_search.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace penvox {

bool findNextInEditor(EditorTools& tools, QWidget* parent, const QString& text, bool down, bool matchCase,
                      const QString& messageTitle) {
    // Nothing to look for: an empty text would "match" everywhere.
    if (text.isEmpty()) return false;
    giveKeyboardTo(tools.editorBox);
    const std::string needle = toGbk(text);
    const std::string haystack = tools.editor.text();
    const std::size_t start = tools.editor.selectionStart();
    const std::optional<std::size_t> found =
        down ? search::findDown(haystack, start + tools.editor.selectionLength(), needle, matchCase)
             : search::findUp(haystack, start, needle, matchCase);
    if (found) {
        tools.editor.setSelection(*found, needle.size());
        return true;
    }
    tools.dialogs.messageBox(parent, messageTitle, QStringLiteral("找不到 “") + text + QStringLiteral("”"), Buttons::Ok,
                             BoxIcon::Information);
    tools.placeCaret(down ? tools.editor.text().size() : 0);
    return false;
}

FindWindow::FindWindow(EditorTools tools, SearchMemory& memory)
    : QWidget(tools.mainWindow, Qt::Window), tools_(std::move(tools)), memory_(memory) {
    setObjectName(QStringLiteral("查找"));
    setWindowTitle(QStringLiteral("查找"));
    // The designed size is the outer one, title bar included.
    keepOuterSize(this, QSize(346, 126));
    keepAboveOwner(this);

    auto* caption =
        placed<QLabel>(this, QStringLiteral("标签1"), QRect(8, 16, 72, 16), QStringLiteral("查找内容(&N):"));
    findBox_ = placed<QLineEdit>(this, QStringLiteral("编辑框1"), QRect(86, 14, 162, 20));
    caption->setBuddy(findBox_);

    matchCase_ =
        placed<QCheckBox>(this, QStringLiteral("选择框1"), QRect(8, 63, 98, 24), QStringLiteral("区分大小写(&C)"));

    auto* direction = new QGroupBox(QStringLiteral("方向"), this);
    direction->setObjectName(QStringLiteral("分组框1"));
    // A little wider than designed, so "向下(&D)" shows whole inside it.
    direction->setGeometry(107, 46, 139, 42);
    upward_ =
        placed<QRadioButton>(direction, QStringLiteral("单选框1"), QRect(4, 18, 64, 20), QStringLiteral("向上(&U)"));
    downward_ =
        placed<QRadioButton>(direction, QStringLiteral("单选框2"), QRect(69, 18, 64, 20), QStringLiteral("向下(&D)"));
    downward_->setChecked(true);

    findButton_ =
        placed<QPushButton>(this, QStringLiteral("按钮1"), QRect(262, 13, 74, 24), QStringLiteral("查找下一个"));
    auto* cancelButton =
        placed<QPushButton>(this, QStringLiteral("按钮2"), QRect(262, 50, 74, 24), QStringLiteral("取消"));

    connect(findBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findButton_->setEnabled(!text.isEmpty()); });
    connect(findBox_, &QLineEdit::returnPressed, this, &FindWindow::findNext);
    connect(findButton_, &QPushButton::clicked, this, &FindWindow::findNext);
    connect(cancelButton, &QPushButton::clicked, this, &FindWindow::cancel);

    fillFindBox();
    findButton_->setEnabled(!findBox_->text().isEmpty());
}

FindWindow* FindWindow::open(EditorTools tools, SearchMemory& memory) {
    FindWindow* window = tools.mainWindow->findChild<FindWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) window = new FindWindow(std::move(tools), memory);
    window->reopen();
    return window;
}

void FindWindow::fillFindBox() {
    findBox_->setText(memory_.lastSearch);
    findBox_->selectAll();
}

void FindWindow::reopen() {
    fillFindBox();
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    findBox_->setFocus();
}

void FindWindow::findNext() {
    const QString text = findBox_->text();
    if (text.isEmpty()) return;
    memory_.lastSearch = text;
    findNextInEditor(tools_, this, text, downward_->isChecked(), matchCase_->isChecked(), QStringLiteral("记事本"));
}

void FindWindow::cancel() {
    fillFindBox();
    hide();
}

void FindWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindWindow::closeEvent(QCloseEvent* event) {
    // The window stays loaded, keeping its direction and match-case boxes.
    event->ignore();
    cancel();
}

}  // namespace penvox
