#include "app/forms/writing_editor.h"

#include "app/forms/spaced_text_layout.h"
#include "core/writing/page_layout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>

namespace penvox {

WritingEditor::WritingEditor(QWidget* parent) : QPlainTextEdit(parent) {
    // The document and its layout are the editor's from the start, before
    // anything connects to them.
    auto* document = new QTextDocument(this);
    layout_ = new SpacedTextLayout(document);
    document->setDocumentLayout(layout_);
    setDocument(document);
    // The margins beside a narrow column are the page too: they take the
    // editor's background, whatever it is.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QStringList WritingEditor::defaultFamilies() {
    return {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Micro Hei")};
}

void WritingEditor::setPage(int lineHeightTenths, int paragraphTenths, int columnChars) {
    layout_->setSpacing(lineHeightTenths, paragraphTenths);
    columnChars_ = columnChars;
    placeColumn();
    viewport()->update();
}

void WritingEditor::placeColumn() {
    // A Chinese character is as wide as the font is large.
    const double charWidth = QFontMetricsF(font()).horizontalAdvance(QChar(0x4E2D));
    // The margins are taken from the editor's whole width: the column stays
    // in the middle whatever the margins were before.
    const int margin = page::columnMargin(width() - verticalScrollBar()->sizeHint().width(), columnChars_, charWidth,
                                          static_cast<int>(document()->documentMargin()));
    if (margin != viewportMargins().left()) setViewportMargins(margin, 0, margin, 0);
}

void WritingEditor::resizeEvent(QResizeEvent* event) {
    placeColumn();
    QPlainTextEdit::resizeEvent(event);
}

void WritingEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) placeColumn();
}

}  // namespace penvox
