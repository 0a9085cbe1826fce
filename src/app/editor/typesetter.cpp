#include "app/editor/typesetter.h"

#include "core/text/typesetting.h"

#include <QAction>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>

namespace penvox {

Typesetter::Typesetter(FormContext context) : context_(context) {
    connect(context_.form.menu(MenuItem::Typeset), &QAction::triggered, this, &Typesetter::typesetCommand);
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), context_.form.window);
    key->setObjectName(QStringLiteral("一键排版"));
    connect(key, &QShortcut::activated, this, &Typesetter::typesetCommand);
}

void Typesetter::typesetCommand() {
    if (!context_.state.isWriting()) return;
    QPlainTextEdit* editor = context_.form.editorBox;
    const QString text = editor->toPlainText();
    const std::u16string_view original(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size()));
    const int blankLines = context_.state.preferences.typesetBlankLines();
    const std::u16string typeset = typesetting::typeset(original, typesetting::Options{blankLines});
    const QString result = QString::fromUtf16(typeset.data(), static_cast<qsizetype>(typeset.size()));
    if (result == text) return;

    // Where the caret stands: its paragraph, and how far before that paragraph's end.
    const QTextCursor caret = editor->textCursor();
    const QTextBlock block = caret.block();
    const int fromEnd = block.length() - 1 - caret.positionInBlock();
    const int paragraph = typesetting::paragraphOfLine(original, block.blockNumber());

    // One edit: Ctrl+Z gives the text back as it was.
    QTextCursor all(editor->document());
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(result);
    all.endEditBlock();

    const QTextBlock target = editor->document()->findBlockByNumber(paragraph * (1 + blankLines));
    if (target.isValid()) {
        QTextCursor placed(target);
        const int length = target.length() - 1;
        // Not inside the indent.
        placed.setPosition(target.position() + std::max(std::min(2, length), length - fromEnd));
        editor->setTextCursor(placed);
    }
    editor->ensureCursorVisible();
}

}  // namespace penvox
