#pragma once

#include <QImage>
#include <QPen>

class QPainter;

// The object dots are all the same ring, and drawing ten thousand ellipses one by one takes the
// raster engine several times the frame time. So one ring is drawn once, with the same
// rasteriser and pen, into a transparent image, and that image is copied to every place: the
// pixels are those of drawing each ring, because whole-pixel moves do not change rasterising.
class Sky_stamp
{
public:
    // A ring in the rectangle of left and top -d, width and height 2d around the centre, drawn
    // at the device pixel ratio of the surface it goes to: on a scaled display a ring drawn at
    // 1x and scaled up would look blocky beside the sharp grid.
    Sky_stamp(int d, const QPen &pen, qreal pixel_ratio = 1);

    void draw(QPainter &painter, int x, int y) const;

private:
    QImage image;
    int offset; // from the ring's centre to the image's top left
};
