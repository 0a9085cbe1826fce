/*
 * Paints the header picture either scaled to cover the strip or repeated in columns. One routine
 * serves both the widget's own painting and rendered, so an image taken from rendered matches what
 * is on screen.
 */
#include "app/forms/header_picture.h"

#include <QPainter>

namespace penvox {

HeaderPicture::HeaderPicture(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    // Clicks pass through to the widgets beneath the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HeaderPicture::setPicture(const QImage& picture, Fit fit) {
    picture_ = picture;
    fit_ = fit;
    update();
}

QImage HeaderPicture::rendered() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintOn(painter);
    return image;
}

void HeaderPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOn(painter);
}

void HeaderPicture::paintOn(QPainter& painter) const {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fit_ == Fit::Tile) {
        const QImage column = picture_.scaledToHeight(height(), Qt::SmoothTransformation);
        // The step is at least 1, so a column scaled to zero width cannot stall the loop.
        for (int x = 0; x < width(); x += std::max(1, column.width())) painter.drawImage(x, 0, column);
        return;
    }
    // The larger ratio makes the picture cover both sides of the strip. For example, a 200×50
    // picture in a 400×60 strip scales by max(2, 1.2) = 2 to 400×100 and is placed at y = -20, so
    // 20 rows are cut off above and below.
    const double scale = std::max(double(width()) / picture_.width(), double(height()) / picture_.height());
    const QSizeF drawn(picture_.width() * scale, picture_.height() * scale);
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter.drawImage(target, picture_);
}

}  // namespace penvox
