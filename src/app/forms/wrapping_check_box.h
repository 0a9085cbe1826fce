#pragma once
// A check box whose text wraps at its width, as a multi-line check box of the
// design does: its height follows the text.
#include <QCheckBox>

namespace penvox {

class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    WrappingCheckBox(const QString& text, QWidget* parent);

    // Takes this width and the height its wrapped text needs.
    void fitToWidth(int width);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box, every line of its text included, takes the click.
    bool hitButton(const QPoint& pos) const override;

private:
    QRect textRect(int width) const;
};

}  // namespace penvox
