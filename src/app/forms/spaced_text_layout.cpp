#include "app/forms/spaced_text_layout.h"

#include "core/writing/page_layout.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace penvox {

void SpacedTextLayout::setSpacing(int lineHeightTenths, int paragraphTenths) {
    if (lineHeightTenths == lineHeight_ && paragraphTenths == paragraph_) return;
    lineHeight_ = lineHeightTenths;
    paragraph_ = paragraphTenths;
    // The lines find their new places as their blocks are next measured.
    emit update();
}

QRectF SpacedTextLayout::blockBoundingRect(const QTextBlock& block) const {
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout* layout = block.layout();
    if (!block.isVisible() || !layout || layout->lineCount() == 0) return rect;
    // The editor's font is set in pixels; any other is asked once of the font system.
    const QFont font = document()->defaultFont();
    const double fontSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    double y = 0;
    double step = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        step = page::lineStep(line.height(), fontSize, lineHeight_);
        // The line in the middle of its step, as a larger line height puts it.
        line.setPosition(QPointF(line.x(), y + (step - line.height()) / 2));
        y += step;
    }
    y += step * paragraph_ / 10.0;
    if (!block.next().isValid()) y += document()->documentMargin();
    rect.setHeight(y);
    return rect;
}

}  // namespace penvox
