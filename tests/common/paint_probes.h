#pragma once

// What the tests of the sky view's pictures share: counting its pixels of one colour and its
// paintings.

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>

// The pixels of colour within reach of centre (a square), where the image has them.
inline int pixels_near(const QImage &image, const QPoint &centre, int reach, const QColor &colour)
{
    int n = 0;
    for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
        for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
            n += image.valid(x, y) && image.pixelColor(x, y) == colour;
    return n;
}

// Counts the paintings of the widget it filters.
class Paint_counter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
