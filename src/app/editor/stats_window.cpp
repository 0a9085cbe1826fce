#include "app/editor/stats_window.h"

#include "app/forms/pictures.h"
#include "app/forms/texts.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace penvox {

StatsWindow::StatsWindow() : QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("字数统计"));
    setWindowTitle(QStringLiteral("字数统计"));
    setWindowIcon(pictures::programIcon());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(276, 217);
    breakdown = new QPlainTextEdit(this);
    breakdown->setObjectName(QStringLiteral("高级字数统计"));
    breakdown->setGeometry(0, 1, 280, 216);
    breakdown->setReadOnly(true);
    breakdown->setUndoRedoEnabled(false);  // its lines are replaced at every keystroke
    breakdown->setFocusPolicy(Qt::NoFocus);
    breakdown->setPlainText(texts::kStatsInitial);
    keepShapedLines();
}

void StatsWindow::showText(const QString& text) {
    // The lines as the editor takes them: CR LF, CR and LF each end one.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.mid(start));
    QTextDocument* document = breakdown->document();
    if (lines.size() != document->blockCount()) {
        breakdown->setPlainText(text);
        keepShapedLines();
        return;
    }
    QTextCursor cursor(document);
    bool editing = false;
    qsizetype line = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
        if (block.text() == lines[line]) continue;
        if (!editing) cursor.beginEditBlock();
        editing = true;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[line]);
    }
    if (editing) cursor.endEditBlock();
}

void StatsWindow::keepShapedLines() {
    // Qt throws a line's shaped glyphs away once it is laid out and shapes it
    // again at every paint; the seven short lines keep theirs, so a repaint
    // after a keystroke only draws.
    for (QTextBlock block = breakdown->document()->begin(); block.isValid(); block = block.next())
        if (block.layout() && !block.layout()->cacheEnabled()) block.layout()->setCacheEnabled(true);
}

QPoint StatsWindow::dockedPlace(const QRect& mainFrame, const QSize& own, const QRect& screen) {
    QPoint place(mainFrame.x() + mainFrame.width(), mainFrame.y() + mainFrame.height() - own.height());
    // Where the screen cannot hold both windows side by side, the window
    // would sit off the screen where nobody sees it.
    const bool tooNarrow = screen.isValid() && screen.width() < mainFrame.width() + own.width();
    if (tooNarrow && place.x() + own.width() > screen.x() + screen.width())
        place.setX(std::max(screen.x(), screen.x() + screen.width() - own.width()));
    return place;
}

void StatsWindow::dockTo(const QRect& mainFrame, const QRect& screen) {
    move(dockedPlace(mainFrame, frameGeometry().size(), screen));
}

}  // namespace penvox
