#pragma once
// The header strip `背景` at the top of the main window. A picture fills the
// strip without being distorted: scaled until it covers the strip (keeping
// its proportions) and centred, the overhang cut off; a narrow picture (a
// band of one column) is repeated across the strip instead.
#include <QImage>
#include <QWidget>

namespace penvox {

class HeaderPicture : public QWidget {
    Q_OBJECT
public:
    HeaderPicture(const QString& objectName, QWidget* parent);

    enum class Fit { Cover, Tile };
    // A null picture leaves the strip empty.
    void setPicture(const QImage& picture, Fit fit);
    const QImage& picture() const { return picture_; }
    Fit fit() const { return fit_; }
    // The strip as it is painted at its current size.
    QImage rendered() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintOn(QPainter& painter) const;
    QImage picture_;
    Fit fit_ = Fit::Cover;
};

}  // namespace penvox
