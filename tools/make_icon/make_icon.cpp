// Writes the application icon, an alt-azimuth telescope under a night sky, as a PNG file:
//   zeb_make_icon <output.png>
// Painted in code so that the build needs no image editor and the picture stays crisp.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdio>

namespace {

const int side = 128;

void paint_sky(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0, QColor(0x0a, 0x16, 0x38));
    sky.setColorAt(1, QColor(0x23, 0x45, 0x7d));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, side - 4, side - 4), 22, 22);

    const QPointF stars[] = { { 22, 24 }, { 40, 14 }, { 60, 30 }, { 98, 16 }, { 110, 40 },
        { 18, 56 }, { 30, 40 }, { 84, 34 }, { 104, 62 }, { 12, 80 } };
    const qreal radii[] = { 1.6, 1.1, 1.0, 1.8, 1.2, 1.0, 0.9, 1.3, 1.0, 0.9 };
    p.setBrush(QColor(0xf4, 0xf1, 0xd8));
    for (int i = 0; i < 10; ++i)
        p.drawEllipse(stars[i], radii[i], radii[i]);
}

void paint_mount(QPainter &p)
{
    const QColor metal(0xc3, 0xcb, 0xd8);
    const QColor dark(0x55, 0x60, 0x74);

    // Pier and the azimuth turntable.
    p.setPen(QPen(dark, 1.5));
    p.setBrush(QColor(0x8d, 0x97, 0xa9));
    QPainterPath pier;
    pier.moveTo(50, 100);
    pier.lineTo(78, 100);
    pier.lineTo(86, 116);
    pier.lineTo(42, 116);
    pier.closeSubpath();
    p.drawPath(pier);
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(34, 92, 60, 9), 3, 3);

    // The fork that carries the altitude axis.
    QPainterPath fork;
    fork.moveTo(38, 92);
    fork.lineTo(38, 64);
    fork.quadTo(38, 56, 46, 56);
    fork.lineTo(48, 56);
    fork.lineTo(48, 82);
    fork.lineTo(80, 82);
    fork.lineTo(80, 56);
    fork.lineTo(82, 56);
    fork.quadTo(90, 56, 90, 64);
    fork.lineTo(90, 92);
    fork.closeSubpath();
    p.drawPath(fork);
}

void paint_tube(QPainter &p)
{
    const QColor dark(0x55, 0x60, 0x74);

    p.save();
    p.translate(64, 62);
    p.rotate(-38); // raised some forty degrees above the horizon
    QLinearGradient shade(0, -12, 0, 12);
    shade.setColorAt(0, QColor(0xff, 0xff, 0xff));
    shade.setColorAt(1, QColor(0xb4, 0xbd, 0xcc));
    p.setPen(QPen(dark, 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(-34, -11, 76, 22), 4, 4);
    // Dew cap at the open end and the mirror cell at the back.
    p.setBrush(QColor(0x3a, 0x45, 0x5a));
    p.drawRoundedRect(QRectF(40, -13, 8, 26), 2, 2);
    p.drawRoundedRect(QRectF(-40, -9, 7, 18), 2, 2);
    p.restore();

    // The altitude axis.
    p.setPen(QPen(dark, 1.5));
    p.setBrush(QColor(0x79, 0x85, 0x9b));
    p.drawEllipse(QPointF(64, 62), 6.5, 6.5);
    p.setBrush(QColor(0xe9, 0xed, 0xf3));
    p.drawEllipse(QPointF(64, 62), 2.2, 2.2);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeb_make_icon <output.png>\n");
        return 2;
    }

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint_sky(p);
    paint_mount(p);
    paint_tube(p);
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "zeb_make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
