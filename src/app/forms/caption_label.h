#pragma once
// The window's caption: a label of the frame whose text keeps clear of what
// stands over its right end (the button "开始书写" in a narrow window). What
// does not fit the room left to it ends in an ellipsis.
#include "app/forms/frame_label.h"

namespace penvox {

class CaptionLabel : public FrameLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString& objectName, const QString& text, QWidget* parent);

    // The width the text may take from the label's left edge; the label's
    // own width when there is no other limit.
    void setTextRoom(int width);
    // The caption as it is drawn: whole when it fits its room, cut with an
    // ellipsis otherwise.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int room() const;
    int textRoom_ = -1;
};

}  // namespace penvox
