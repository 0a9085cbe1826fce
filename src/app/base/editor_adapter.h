#pragma once
// The editor as the program sees it: GBK text with CR LF breaks, and the
// selection as byte offsets. The QPlainTextEdit underneath holds Unicode with
// one "\n" per paragraph break; this is the only place that translates.
#include "app/base/text_blocks.h"

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace penvox {

class EditorAdapter {
public:
    explicit EditorAdapter(QPlainTextEdit* editor);

    // The program's view of the text: GBK bytes, each break CR LF.
    std::string text() const;
    void setText(std::string_view gbkText);
    // The same in Unicode, breaks as CR LF.
    QString unicodeText() const;
    void setUnicodeText(const QString& text);

    std::size_t selectionStart() const;   // bytes from the start
    std::size_t selectionLength() const;  // bytes
    // Selects `length` bytes from `start`; offsets inside a character or a
    // break move back to its start, offsets past the end stop at the end.
    void setSelection(std::size_t start, std::size_t length);
    // Inserts GBK text at a byte offset through a cursor of its own, so the
    // writer's undo history and scroll position survive (one undoable step);
    // returns the byte offset behind the inserted text.
    std::size_t insertAt(std::size_t offset, std::string_view gbkText);
    // Replaces each `length`-byte run at the given byte offsets (ascending,
    // not overlapping) with `gbkText`, all as one undoable step. The caret
    // keeps its place in the text around it.
    void replaceRuns(const std::vector<std::size_t>& offsets, std::size_t length, std::string_view gbkText);

    // Replaces the whole text with one of the same length in bytes (a
    // conversion), as one undoable step; the selection and the scroll
    // position stay at the same byte offsets.
    void replaceAllKeepingPlace(std::string_view gbkText);

    // The statistics of the whole text and a snapshot of it, kept block by
    // block: neither copies the text.
    stats::Counts counts() const { return blocks_->counts(); }
    long long milestoneCount() const { return blocks_->milestoneCount(); }
    TextBlocks::Snapshot snapshot() const { return blocks_->snapshot(); }
    const TextBlocks& blocks() const { return *blocks_; }

    // Editor text ("\n" breaks) <-> program text (CR LF breaks; a lone CR or
    // LF is also a break).
    static QString toProgramBreaks(const QString& editorText);
    static QString toEditorBreaks(const QString& programText);

private:
    // The byte offset of an editor position, from the blocks before it.
    std::size_t byteOffsetOf(int position) const;

    QPlainTextEdit* editor_;
    TextBlocks* blocks_;  // owned by the editor's document
};

}  // namespace penvox
