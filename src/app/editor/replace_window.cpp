#include "app/editor/replace_window.h"

#include "app/editor/find_window.h"
#include "app/forms/open_windows.h"
#include "app/forms/outer_size.h"
#include "app/forms/placed.h"
#include "app/forms/texts.h"
#include "core/text/text_search.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace penvox {

ReplaceWindow::ReplaceWindow(EditorTools tools, SearchMemory& memory)
    : QWidget(tools.mainWindow, Qt::Window), tools_(std::move(tools)), memory_(memory) {
    setUpCompanionWindow(this, QStringLiteral("替换"), QSize(387, 176));
    keepOuterSize(this, QSize(387, 176));  // the designed size includes the title bar

    const auto label = [this](const QString& name, const QString& text, QRect place, QWidget* buddy) {
        auto* result = placed<QLabel>(this, name, place, text);
        result->setBuddy(buddy);
    };
    const auto button = [this](const QString& name, const QString& text, QRect place) {
        auto* result = placed<QPushButton>(this, name, place, text);
        return result;
    };

    findBox_ = placed<QLineEdit>(this, QStringLiteral("编辑框1"), QRect(95, 8, 169, 20));
    replacementBox_ = placed<QLineEdit>(this, QStringLiteral("编辑框2"), QRect(95, 35, 169, 20));
    label(QStringLiteral("标签1"), QStringLiteral("查找内容(&N):"), {12, 7, 79, 24}, findBox_);
    label(QStringLiteral("标签2"), QStringLiteral("替换为(&P):"), {12, 32, 80, 24}, replacementBox_);

    matchCase_ =
        placed<QCheckBox>(this, QStringLiteral("选择框1"), QRect(12, 90, 112, 24), QStringLiteral("区分大小写(&C)"));

    findButton_ = button(QStringLiteral("按钮1"), QStringLiteral("查找下一个(&F)"), {281, 10, 87, 22});
    replaceButton_ = button(QStringLiteral("按钮2"), QStringLiteral("替换(&R)"), {281, 40, 87, 22});
    replaceAllButton_ = button(QStringLiteral("按钮3"), QStringLiteral("全部替换(&A)"), {281, 70, 87, 22});
    QPushButton* cancelButton = button(QStringLiteral("按钮4"), QStringLiteral("取消"), {281, 100, 87, 22});

    connect(findBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        findButton_->setEnabled(!text.isEmpty());
        replaceButton_->setEnabled(!text.isEmpty());
        replaceAllButton_->setEnabled(!text.isEmpty());
    });
    connect(findButton_, &QPushButton::clicked, this, &ReplaceWindow::findNext);
    connect(replaceButton_, &QPushButton::clicked, this, &ReplaceWindow::replace);
    connect(replaceAllButton_, &QPushButton::clicked, this, &ReplaceWindow::replaceAll);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

    findBox_->setText(memory_.lastSearch);
    findBox_->selectAll();
    const bool searchable = !findBox_->text().isEmpty();
    findButton_->setEnabled(searchable);
    replaceButton_->setEnabled(searchable);
    replaceAllButton_->setEnabled(searchable);
    findBox_->setFocus();
}

ReplaceWindow* ReplaceWindow::open(EditorTools tools, SearchMemory& memory) {
    ReplaceWindow* window = nullptr;
    // A window that was closed is hidden until its deletion comes round: only
    // a visible one is still open.
    for (ReplaceWindow* child : tools.mainWindow->findChildren<ReplaceWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible()) window = child;
    if (!window) window = new ReplaceWindow(std::move(tools), memory);
    if (window->isMinimized()) window->showNormal();
    present(window);
    return window;
}

void ReplaceWindow::findNext() {
    const QString text = findBox_->text();
    if (text.isEmpty()) return;
    memory_.replaceCaseFlag = matchCase_->isChecked();
    memory_.lastSearch = text;
    findNextInEditor(tools_, this, text, true, matchCase_->isChecked(), texts::kProgramTitle);
}

void ReplaceWindow::replace() {
    if (tools_.editor.selectionLength() == 0) {
        findNext();
        return;
    }
    // The selection is replaced in the editor itself, so the clipboard is
    // never touched and the change is one step of the editor's undo.
    QTextCursor cursor = tools_.editorBox->textCursor();
    cursor.insertText(replacementBox_->text());
    tools_.editorBox->setTextCursor(cursor);
}

void ReplaceWindow::replaceAll() {
    const std::string needle = toGbk(findBox_->text());
    if (needle.empty()) return;
    // Replaced in the editor itself, match by match from the end, as one step
    // of the editor's undo; nothing to replace leaves the editor alone.
    const std::vector<std::size_t> matches = search::matchesOf(tools_.editor.text(), needle, memory_.replaceCaseFlag);
    tools_.editor.replaceRuns(matches, needle.size(), toGbk(replacementBox_->text()));
}

}  // namespace penvox
