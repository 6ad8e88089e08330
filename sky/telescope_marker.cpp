#include "sky/telescope_marker.h"

#include "sky/sky_geometry.h"

QVector<QPoint> stale_marker_outline(int x, int y, const Sky_size_class &size)
{
    // Half the arms' thickness: at least two pixels of background between the outlines, so the
    // cross reads as empty even on the smallest map.
    const int h = size.line_width + 1;
    const int g = size.g2;
    QVector<QPoint> outline;
    outline << QPoint(x - h, y - g) << QPoint(x + h, y - g) << QPoint(x + h, y - h)
            << QPoint(x + g, y - h) << QPoint(x + g, y + h) << QPoint(x + h, y + h)
            << QPoint(x + h, y + g) << QPoint(x - h, y + g) << QPoint(x - h, y + h)
            << QPoint(x - g, y + h) << QPoint(x - g, y - h) << QPoint(x - h, y - h);
    return outline;
}
