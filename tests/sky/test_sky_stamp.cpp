#include "sky/core/sky_stamp.h"

#include <QPainter>
#include <QtTest>

class TestSkyStamp : public QObject
{
    Q_OBJECT

private slots:
    void same_pixels_as_drawing_each_ring_data();
    void same_pixels_as_drawing_each_ring();
};

void TestSkyStamp::same_pixels_as_drawing_each_ring_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ratio");
    for (const int ratio : { 1, 2, 3 }) {
        for (const int d : { 2, 3, 4, 5 }) {
            for (const int width : { 1, 2 })
                QTest::addRow("d %d, pen %d, %dx", d, width, ratio) << d << width << ratio;
        }
    }
}

void TestSkyStamp::same_pixels_as_drawing_each_ring()
{
    QFETCH(int, d);
    QFETCH(int, width);
    QFETCH(int, ratio);
    const QPen pen(QBrush(QColor(0, 0, 0)), width, Qt::SolidLine);
    // Even and odd places, and rings cut by every edge of the image.
    const QPoint places[]
        = { { 20, 20 }, { 33, 21 }, { 1, 40 }, { 50, 0 }, { 79, 61 }, { 40, 79 } };
    // On a scaled display the surface has more pixels than the map has places; the rings must
    // be as sharp there as rings drawn one by one.
    QImage drawn(80 * ratio, 80 * ratio, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::white);
    const QImage blank = drawn;
    QImage stamped = drawn;
    {
        QPainter painter(&drawn);
        painter.setPen(pen);
        for (const QPoint &p : places)
            painter.drawEllipse(QRect(p.x() - d, p.y() - d, 2 * d, 2 * d));
    }
    {
        QPainter painter(&stamped);
        const Sky_stamp stamp(d, pen, ratio);
        for (const QPoint &p : places)
            stamp.draw(painter, p.x(), p.y());
    }
    QVERIFY(drawn != blank);
    QCOMPARE(stamped, drawn);
}

QTEST_MAIN(TestSkyStamp)
#include "test_sky_stamp.moc"
