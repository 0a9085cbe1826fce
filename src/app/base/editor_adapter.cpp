#include "app/base/editor_adapter.h"

#include "core/text/line_breaks.h"
#include "platform/qt_text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>

namespace penvox {

QString EditorAdapter::toProgramBreaks(const QString& editorText) {
    return QString::fromStdU16String(breaks::programForm(utf16Of(editorText)));
}

QString EditorAdapter::toEditorBreaks(const QString& programText) {
    return QString::fromStdU16String(breaks::editorForm(utf16Of(programText)));
}

EditorAdapter::EditorAdapter(QPlainTextEdit* editor) : editor_(editor), blocks_(new TextBlocks(editor->document())) {}

std::size_t EditorAdapter::byteOffsetOf(int position) const {
    const QTextBlock block = editor_->document()->findBlock(position);
    if (!block.isValid()) return blocks_->bytes();
    const QString text = TextBlocks::plainText(block);
    return blocks_->bytesBefore(block.blockNumber()) +
           gbk::editorByteOffset(utf16Of(text), static_cast<std::size_t>(std::max(0, position - block.position())));
}

std::string EditorAdapter::text() const { return toGbk(unicodeText()); }

void EditorAdapter::setText(std::string_view gbkText) { setUnicodeText(fromGbk(gbkText)); }

QString EditorAdapter::unicodeText() const { return toProgramBreaks(editor_->toPlainText()); }

void EditorAdapter::setUnicodeText(const QString& text) { editor_->setPlainText(toEditorBreaks(text)); }

std::size_t EditorAdapter::selectionStart() const { return byteOffsetOf(editor_->textCursor().selectionStart()); }

std::size_t EditorAdapter::selectionLength() const {
    const QTextCursor cursor = editor_->textCursor();
    return byteOffsetOf(cursor.selectionEnd()) - byteOffsetOf(cursor.selectionStart());
}

void EditorAdapter::setSelection(std::size_t start, std::size_t length) {
    const QString plain = editor_->toPlainText();
    const auto view = utf16Of(plain);
    const std::size_t from = gbk::editorIndexOfByte(view, start);
    const std::size_t end = length > SIZE_MAX - start ? SIZE_MAX : start + length;
    const std::size_t to = gbk::editorIndexOfByte(view, end);
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(static_cast<int>(from));
    cursor.setPosition(static_cast<int>(std::max(from, to)), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
}

std::size_t EditorAdapter::insertAt(std::size_t offset, std::string_view gbkText) {
    const QString plain = editor_->toPlainText();
    const std::size_t index = gbk::editorIndexOfByte(utf16Of(plain), offset);
    const std::size_t start = gbk::editorByteOffset(utf16Of(plain), index);
    QTextCursor cursor(editor_->document());
    cursor.setPosition(static_cast<int>(index));
    cursor.insertText(toEditorBreaks(fromGbk(gbkText)));
    return start + gbkText.size();
}

void EditorAdapter::replaceAllKeepingPlace(std::string_view gbkText) {
    const std::size_t start = selectionStart(), length = selectionLength();
    QScrollBar* bar = editor_->verticalScrollBar();
    const int scrolled = bar->value();
    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(toEditorBreaks(fromGbk(gbkText)));
    cursor.endEditBlock();
    setSelection(start, length);
    bar->setValue(scrolled);
}

void EditorAdapter::replaceRuns(const std::vector<std::size_t>& offsets, std::size_t length, std::string_view gbkText) {
    if (offsets.empty()) return;
    const QString plain = editor_->toPlainText();
    const std::u16string_view view = utf16Of(plain);
    // Editor positions of every run's start and end, in one walk over the text.
    std::vector<std::pair<int, int>> runs;
    runs.reserve(offsets.size());
    std::size_t index = 0, byte = 0;
    const auto indexOf = [&](std::size_t offset) {
        index += gbk::editorIndexOfByte(view.substr(index), offset - byte);
        byte = offset;
        return static_cast<int>(index);
    };
    for (const std::size_t offset : offsets) {
        const int from = indexOf(offset);
        const int to = indexOf(offset + length);
        runs.emplace_back(from, to);
    }
    const QString replacement = toEditorBreaks(fromGbk(gbkText));
    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        cursor.setPosition(run->first);
        cursor.setPosition(run->second, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
}

}  // namespace penvox
