#include "app/editor/caret_insertions.h"

#include "app/editor/phrases_window.h"
#include "app/forms/keyboard_focus.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"
#include "core/text/arithmetic.h"
#include "core/writing/insertions.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace penvox {

CaretInsertions::CaretInsertions(FormContext context, Dialogs& dialogs, Desktop& desktop, ActivityLog& activities)
    : context_(context), dialogs_(dialogs), desktop_(desktop), activities_(activities) {
    MainForm& f = context_.form;
    connect(f.menu(MenuItem::InsertTime), &QAction::triggered, this, [this] { timeStampCommand(true); });
    connect(f.menu(MenuItem::InsertDivider), &QAction::triggered, this, [this] { dividerCommand(); });
    connect(f.menu(MenuItem::Calculate), &QAction::triggered, this, [this] { calculationCommand(); });
    connect(f.menu(MenuItem::Phrases), &QAction::triggered, this,
            [this] { PhrasesWindow::open(context_.state, dialogs_, context_.form.window); });
}

EditorTools CaretInsertions::tools() {
    return EditorTools{context_.state,
                       context_.editor,
                       context_.form.editorBox,
                       context_.form.window,
                       activities_,
                       dialogs_,
                       [this](const std::string& text) { return spliceAtSelectionStart(text); },
                       [this](std::size_t offset) { placeCaret(offset); }};
}

std::size_t CaretInsertions::spliceAtSelectionStart(const std::string& gbkText) {
    return context_.editor.insertAt(context_.editor.selectionStart(), gbkText);
}

void CaretInsertions::placeCaret(std::size_t offset) {
    giveKeyboardTo(context_.form.editorBox);
    context_.editor.setSelection(offset, 0);
}

void CaretInsertions::insertAtCaret(const std::string& gbkText) { placeCaret(spliceAtSelectionStart(gbkText)); }

void CaretInsertions::timeStampCommand(bool withSpaces) {
    if (!context_.state.isWriting()) {
        dialogs_.messageBox(context_.form.window, texts::kProgramTitle,
                            QStringLiteral("这是一键添加当前时间按钮。请开始书写之后使用本按钮"));
        return;
    }
    std::string stamp = insertions::timeStamp(context_.state.now());
    if (withSpaces) stamp = " " + stamp + " ";
    insertAtCaret(toGbk(QString::fromStdString(stamp)));
}

void CaretInsertions::dividerCommand() { insertAtCaret(toGbk(QString::fromStdString(insertions::dividerLine()))); }

void CaretInsertions::calculationCommand() {
    QPlainTextEdit* editor = context_.form.editorBox;
    const bool selection = context_.editor.selectionLength() > 0;
    QTextCursor target = editor->textCursor();
    if (!selection) target.select(QTextCursor::Document);
    std::string expression =
        toGbk(EditorAdapter::toProgramBreaks(target.selectedText().replace(QChar(0x2029), QLatin1Char('\n'))));
    if (!expression.empty() && expression.back() == '=') expression.pop_back();
    const QString value = QString::fromStdString(arithmetic::calculate(expression));
    target.insertText(EditorAdapter::toEditorBreaks(fromGbk(expression)) + QStringLiteral(" = ") + value);
    desktop_.setClipboardText(value);
    context_.form.statusBar->setPaneText(1, QStringLiteral("计算结果：") + value);
    if (!value.isEmpty()) {
        activities_.record(points::Activity::ExpressionCalculated);
        return;
    }
    dialogs_.messageBox(
        context_.form.window, texts::kProgramTitle,
        QStringLiteral("1、请先输入表达式并选中，然后计算。如：\r\n\r\n") + QString(20, QLatin1Char(' ')) +
            QStringLiteral("(1234+5678)*90/100=\r\n\r\n2、如果文档中只有一个表达式，无须选中即可计算。   \r\n"
                           "等号可以省略。计算结果被自动保存在剪贴板上。"),
        Buttons::Ok, BoxIcon::Information);
}

void CaretInsertions::phraseCommand(int slot) {
    insertAtCaret(toGbk(context_.state.settings.text(keys::phraseKey(slot))));
}

}  // namespace penvox
