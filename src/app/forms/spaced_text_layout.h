#pragma once
// The editor's text layout with room between lines and after paragraphs.
// The plain-text layout sets each line right under the one before; this one
// keeps its line breaking and its line-by-line scrolling and only moves each
// line of a block down to its place on the page when the block's size is
// asked for, so its cost stays with the blocks on the screen.
#include <QPlainTextDocumentLayout>

namespace penvox {

class SpacedTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // Line height in tenths of the font size; the space after a paragraph in tenths of a line.
    void setSpacing(int lineHeightTenths, int paragraphTenths);
    int lineHeight() const { return lineHeight_; }
    int paragraphSpacing() const { return paragraph_; }

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    int lineHeight_ = 10;
    int paragraph_ = 0;
};

}  // namespace penvox
