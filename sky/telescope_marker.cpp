#include "sky/telescope_marker.h"

#include "sky/sky_geometry.h"

QVector<QRect> stale_marker_bars(int x, int y, const Sky_size_class &size)
{
    // Half the bar's thickness: two pixels of outline around at least one of background, so the
    // bar reads as empty even on the smallest map.
    const int h = size.line_width + 1;
    const int g1 = size.g1;
    const int g2 = size.g2;
    return { QRect(QPoint(x - g2, y - h), QPoint(x - g1, y + h)),
        QRect(QPoint(x + g1, y - h), QPoint(x + g2, y + h)),
        QRect(QPoint(x - h, y - g2), QPoint(x + h, y - g1)),
        QRect(QPoint(x - h, y + g1), QPoint(x + h, y + g2)) };
}
