#include "look/night_image.h"

#include "look/night_palette.h"

#include <QColor>

QColor night_brightest()
{
    return QColor(night_palette().window_text);
}

QImage night_image(const QImage &day)
{
    const QColor top = night_brightest();
    QImage image = day.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int light = qGray(p);
            line[x] = qRgba(top.red() * light / 255, top.green() * light / 255,
                top.blue() * light / 255, qAlpha(p));
        }
    }
    return image;
}

QImage night_line_image(const QImage &day)
{
    const QColor top = night_brightest();
    QImage image = day.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The drawing's greys are light (0xa6 at the darkest); they are stretched so that
            // its darkest line shows in the full night text colour, the white ground not at all.
            const int dark = std::min(255, (255 - qGray(line[x])) * 255 / (255 - 0xa6));
            line[x] = qRgba(top.red(), top.green(), top.blue(), dark * qAlpha(line[x]) / 255);
        }
    }
    return image;
}
