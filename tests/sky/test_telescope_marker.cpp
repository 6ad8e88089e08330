#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "sky/sky_geometry.h"
#include "sky/telescope_marker.h"
#include "tests/common/paint_probes.h"

#include <QtTest>

Q_DECLARE_METATYPE(Telescope_marker)

namespace {

const QColor red(255, 0, 0);
const QColor dim_gray(105, 105, 105);
const QColor white(255, 255, 255);

int size_reach(int side)
{
    return sky_size_class(side).g2;
}

} // namespace

class TestTelescopeMarker : public QObject
{
    Q_OBJECT

private slots:
    void init() { sidereal_time = 30000; }
    void outline_data();
    void outline();
    void drawing_data();
    void drawing();
    void change_repaints_once();
};

void TestTelescopeMarker::outline_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("half_width"); // of an arm
    QTest::addColumn<int>("reach"); // as far as the live cross
    QTest::newRow("550") << 550 << 3 << 11;
    QTest::newRow("449") << 449 << 2 << 8;
    QTest::newRow("300") << 300 << 2 << 5;
}

void TestTelescopeMarker::outline()
{
    QFETCH(int, side);
    QFETCH(int, half_width);
    QFETCH(int, reach);
    const QPolygon outline(stale_marker_outline(100, 100, sky_size_class(side)));
    QCOMPARE(outline.size(), 12);
    QCOMPARE(outline.boundingRect(),
        QRect(QPoint(100 - reach, 100 - reach), QPoint(100 + reach, 100 + reach)));
    QCOMPARE(outline.at(0), QPoint(100 - half_width, 100 - reach));
    QCOMPARE(outline.at(3), QPoint(100 + reach, 100 - half_width));
    // A plus sign: the corners of the square of the arms' width are inside, the bounding box's
    // corners outside.
    QVERIFY(outline.containsPoint(QPoint(100, 100), Qt::OddEvenFill));
    QVERIFY(outline.containsPoint(QPoint(100 - reach + 1, 100), Qt::OddEvenFill));
    QVERIFY(!outline.containsPoint(QPoint(100 - reach + 1, 100 - reach + 1), Qt::OddEvenFill));
}

void TestTelescopeMarker::drawing_data()
{
    QTest::addColumn<Telescope_marker>("marker");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("red_drawn");
    QTest::addColumn<bool>("grey_drawn");
    QTest::newRow("none") << Telescope_marker::none << 550 << false << false;
    QTest::newRow("stale") << Telescope_marker::stale << 550 << false << true;
    QTest::newRow("current") << Telescope_marker::current << 550 << true << false;
    QTest::newRow("stale, small map") << Telescope_marker::stale << 300 << false << true;
    QTest::newRow("current, small map") << Telescope_marker::current << 300 << true << false;
}

void TestTelescopeMarker::drawing()
{
    QFETCH(Telescope_marker, marker);
    QFETCH(int, side);
    QFETCH(bool, red_drawn);
    QFETCH(bool, grey_drawn);
    // No list at all: the telescope is drawn all the same.
    QList<ZEB_object *> list;
    ZEB_object telescope;
    telescope.empty = false;
    telescope.azimuth = 45 * 3600;
    telescope.zenith_dist = 45 * 3600;
    ZEB_sky sky(nullptr, &list, &telescope);
    sky.set_az_grid(true);
    sky.resize(side, side);
    sky.set_telescope_marker(marker);
    QCOMPARE(sky.telescope_marker(), marker);
    const QImage image = sky.grab().toImage();
    const QPoint at(telescope.sky_x, telescope.sky_y);
    QVERIFY(QRect(0, 0, side, side).contains(at));
    QCOMPARE(pixels_near(image, at, 16, red) > 10, red_drawn);
    QCOMPARE(pixels_near(image, at, 16, dim_gray) > 10, grey_drawn);
    if (grey_drawn) {
        // Hollow: inside the left arm the sky shows through.
        const QVector<QPoint> outline = stale_marker_outline(at.x(), at.y(), sky_size_class(side));
        QCOMPARE(image.pixelColor(at + QPoint(-size_reach(side) + 2, 0)), white);
        QCOMPARE(image.pixelColor(outline.at(0)), dim_gray);
    }
}

void TestTelescopeMarker::change_repaints_once()
{
    QList<ZEB_object *> list;
    ZEB_object telescope;
    ZEB_sky sky(nullptr, &list, &telescope);
    sky.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sky));
    int paints = 0;
    struct Counter : QObject
    {
        int *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            *n += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.n = &paints;
    QCoreApplication::processEvents();
    sky.installEventFilter(&counter);
    sky.set_telescope_marker(Telescope_marker::current);
    QTRY_VERIFY(paints >= 1);
    const int after_change = paints;
    // The main window says it every second; only a change costs a painting.
    sky.set_telescope_marker(Telescope_marker::current);
    QCoreApplication::processEvents();
    QCOMPARE(paints, after_change);
}

QTEST_MAIN(TestTelescopeMarker)
#include "test_telescope_marker.moc"
