#pragma once
// The editor `编辑框1`: a plain-text editor whose page can have room between
// its lines and after its paragraphs, and a text column of a set width kept
// in the middle when the editor is wider.
#include <QPlainTextEdit>

namespace penvox {

class SpacedTextLayout;

class WritingEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WritingEditor(QWidget* parent = nullptr);

    // The families the text is read in when the writer chose none: long
    // Chinese prose reads best in a Song-style face, Noto Serif CJK (about
    // 1.45 em from line to line), its sans sibling or WenQuanYi where it is missing.
    static QStringList defaultFamilies();

    // Line height in tenths of the font size, the space after a paragraph in
    // tenths of a line, the column's width in characters (0: the whole editor).
    void setPage(int lineHeightTenths, int paragraphTenths, int columnChars);
    int columnWidth() const { return columnChars_; }
    // The margin on each side of the text column, in pixels.
    int columnMargin() const { return viewportMargins().left(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeColumn();

    SpacedTextLayout* layout_;
    int columnChars_ = 0;
};

}  // namespace penvox
