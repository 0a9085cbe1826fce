#pragma once
// One pane of the status bar: a framed label whose text changes with every
// keystroke (the character count). A change of text redraws the text inside
// the frame only; the frame is drawn when it is itself in the part to draw.
#include <QLabel>

namespace penvox {

class StatusPane : public QLabel {
    Q_OBJECT
public:
    explicit StatusPane(QWidget* parent);
    // Whether a change of text is drawn here, inside the frame alone; else
    // the label draws itself whole.
    bool drawsTextAlone() const { return plainTextLabel(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the text is drawn here as the label would draw it: plain,
    // single-line, left to right, left-aligned, no picture, no style sheet.
    bool plainTextLabel() const;
    // Where the label lays its text out: inside the frame, past the indent.
    QRect textRect() const;
};

}  // namespace penvox
