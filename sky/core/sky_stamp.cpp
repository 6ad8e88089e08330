#include "sky/core/sky_stamp.h"

#include <QPainter>

#include <cmath>

Sky_stamp::Sky_stamp(int d, const QPen &pen, qreal pixel_ratio)
{
    // Room for half the pen's width beyond the ring on every side, and a pixel more.
    const int pad = static_cast<int>(std::ceil(pen.widthF() / 2)) + 1;
    offset = d + pad;
    const qreal ratio = pixel_ratio > 0 ? pixel_ratio : 1;
    const int side = static_cast<int>(std::ceil((2 * offset + 1) * ratio));
    image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(pad, pad, 2 * d, 2 * d));
}

void Sky_stamp::draw(QPainter &painter, int x, int y) const
{
    painter.drawImage(QPoint(x - offset, y - offset), image);
}
