#include "objects/site.h"
#include "objects/zeb_object.h"
#include "sky/sky_geometry.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

QPoint projected(const Sky_map &map, double azimuth_deg, double zenith_deg)
{
    int x, y;
    sky_project(map, azimuth_deg * 3600, zenith_deg * 3600, x, y);
    return QPoint(x, y);
}

QPoint grid_point(const Sky_map &map, double h, double delta)
{
    double a, z;
    sky_hadec_to_horizontal(h, delta, a, z);
    return projected(map, a, z);
}

int touching(const QVector<QLine> &lines, const QPoint &p)
{
    int n = 0;
    for (const QLine &l : lines)
        n += l.p1() == p || l.p2() == p;
    return n;
}

double distance(const QPoint &a, const QPoint &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

class TestSkyGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init() { sidereal_time = 30000; }

    void compass_points_data();
    void compass_points();

    void projection_data();
    void projection();
    void projection_refuses_what_makes_no_pixel_data();
    void projection_refuses_what_makes_no_pixel();
    void size_classes_data();
    void size_classes();
    void font_scaling_data();
    void font_scaling();
    void text_block_data();
    void text_block();
    void horizon_radius();
    void body_labels_stay_on_the_map_data();
    void body_labels_stay_on_the_map();
    void marker_band_data();
    void marker_band();
    void hour_angle_to_horizontal_data();
    void hour_angle_to_horizontal();
    void az_grid();
    void hadec_grid_shape_data();
    void hadec_grid_shape();
    void hadec_grid_without_sidereal_time();
    void pick_data();
    void pick();
    void text_lines();
};

void TestSkyGeometry::projection_data()
{
    QTest::addColumn<bool>("all_sky");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("zenith");
    QTest::addColumn<QPoint>("pixel");
    // In doubles sin 30 degrees falls just short of one half, so the truncation gives 136 up.
    QTest::newRow("telescope, south at 30") << false << 550 << 0.0 << 30.0 << QPoint(275, 139);
    QTest::newRow("all-sky, south at 30") << true << 550 << 0.0 << 30.0 << QPoint(275, 367);
    QTest::newRow("telescope, zenith") << false << 550 << 0.0 << 0.0 << QPoint(275, 275);
    QTest::newRow("telescope, west horizon") << false << 550 << 90.0 << 90.0 << QPoint(550, 275);
    QTest::newRow("all-sky, west horizon") << true << 550 << 90.0 << 90.0 << QPoint(550, 275);
    QTest::newRow("telescope, east horizon") << false << 550 << -90.0 << 90.0 << QPoint(1, 275);
    QTest::newRow("all-sky, east horizon") << true << 550 << -90.0 << 90.0 << QPoint(1, 275);
    QTest::newRow("telescope, north at 45") << false << 550 << 180.0 << 45.0 << QPoint(275, 469);
    QTest::newRow("all-sky, north at 45") << true << 550 << 180.0 << 45.0 << QPoint(275, 138);
    QTest::newRow("all-sky, east at 60") << true << 550 << -90.0 << 60.0 << QPoint(93, 275);
    QTest::newRow("odd side, same centre") << true << 551 << 0.0 << 30.0 << QPoint(275, 367);
}

void TestSkyGeometry::projection()
{
    QFETCH(bool, all_sky);
    QFETCH(int, side);
    QFETCH(double, azimuth);
    QFETCH(double, zenith);
    QFETCH(QPoint, pixel);
    int x = 0, y = 0;
    QVERIFY(sky_project({ side, all_sky }, azimuth * 3600, zenith * 3600, x, y));
    QCOMPARE(QPoint(x, y), pixel);
}

void TestSkyGeometry::projection_refuses_what_makes_no_pixel_data()
{
    QTest::addColumn<bool>("all_sky");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("zenith");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN azimuth") << false << not_a_number << 108000.0;
    QTest::newRow("NaN zenith, all-sky") << true << 0.0 << not_a_number;
    QTest::newRow("infinite zenith, telescope") << false << 0.0 << inf;
    QTest::newRow("infinite zenith, all-sky") << true << 0.0 << inf;
    QTest::newRow("zenith beyond int, all-sky") << true << 0.0 << 1e300;
}

void TestSkyGeometry::projection_refuses_what_makes_no_pixel()
{
    QFETCH(bool, all_sky);
    QFETCH(double, azimuth);
    QFETCH(double, zenith);
    int x = 7, y = 7;
    QVERIFY(!sky_project({ 550, all_sky }, azimuth, zenith, x, y));
    QCOMPARE(QPoint(x, y), QPoint(-1, -1));
}

void TestSkyGeometry::size_classes_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<int>>("sizes"); // d, g1, g2, g3, line width
    QTest::newRow("349") << 349 << QVector<int> { 2, 1, 5, 6, 1 };
    QTest::newRow("350") << 350 << QVector<int> { 3, 2, 8, 9, 1 };
    QTest::newRow("449") << 449 << QVector<int> { 3, 2, 8, 9, 1 };
    QTest::newRow("450") << 450 << QVector<int> { 4, 3, 11, 12, 2 };
    QTest::newRow("550") << 550 << QVector<int> { 4, 3, 11, 12, 2 };
    QTest::newRow("650") << 650 << QVector<int> { 4, 3, 11, 12, 2 };
    QTest::newRow("651") << 651 << QVector<int> { 5, 4, 14, 15, 2 };
}

void TestSkyGeometry::size_classes()
{
    QFETCH(int, side);
    QFETCH(QVector<int>, sizes);
    const Sky_size_class c = sky_size_class(side);
    QCOMPARE((QVector<int> { c.d, c.g1, c.g2, c.g3, c.line_width }), sizes);
}

void TestSkyGeometry::font_scaling_data()
{
    QTest::addColumn<bool>("by_pixels");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("scaled");
    QTest::newRow("points at 550 unchanged") << false << 10 << 550 << 10.0;
    QTest::newRow("points at 3/4 size") << false << 10 << 412 << 10 * 412 / 550.0;
    QTest::newRow("points no smaller than 7") << false << 10 << 275 << 7.0;
    QTest::newRow("points at double size") << false << 9 << 1100 << 18.0;
    QTest::newRow("pixels at 550 unchanged") << true << 12 << 550 << 12.0;
    QTest::newRow("pixels rounded") << true << 15 << 400 << 11.0;
    QTest::newRow("pixels no smaller than 9") << true << 12 << 20 << 9.0;
}

void TestSkyGeometry::font_scaling()
{
    QFETCH(bool, by_pixels);
    QFETCH(int, size);
    QFETCH(int, side);
    QFETCH(double, scaled);
    Sky_font_size font;
    if (by_pixels)
        font.pixels = size;
    else
        font.points = size;
    const Sky_font_size result = sky_scaled_font(font, side);
    QCOMPARE(by_pixels ? double(result.pixels) : result.points, scaled);
    // The other way of giving the size stays unused.
    QCOMPARE(by_pixels ? result.points : double(result.pixels), -1.0);
}

void TestSkyGeometry::text_block_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("descent");
    QTest::newRow("550, font as in the window") << 550 << 17 << 13 << 4;
    QTest::newRow("1100, font twice as big") << 1100 << 34 << 26 << 8;
    QTest::newRow("2000, font grown") << 2000 << 61 << 47 << 14;
    QTest::newRow("200, smallest font") << 200 << 12 << 9 << 3;
}

// The lines never overlap, the block grows with the map, and the backing holds every line.
void TestSkyGeometry::text_block()
{
    QFETCH(int, side);
    QFETCH(int, spacing);
    QFETCH(int, ascent);
    QFETCH(int, descent);
    const int widest = 10 * spacing;
    const Sky_text_block b = sky_text_block(side, 6, spacing, ascent, descent, widest);
    QCOMPARE(b.baselines.size(), 6);
    for (int i = 1; i < 6; ++i)
        QVERIFY(b.baselines.at(i) - b.baselines.at(i - 1) >= spacing);
    QVERIFY(b.baselines.first() - ascent >= b.backing.top());
    QVERIFY(b.baselines.last() + descent <= b.backing.bottom() + 1);
    QVERIFY(b.backing.left() >= 0);
    QVERIFY(b.backing.top() >= 0);
    QVERIFY(b.x >= b.backing.left());
    QVERIFY(b.x + widest <= b.backing.right() + 1);
    // At the form's size the block keeps its old place: x 5, base lines 15 apart or more.
    if (side == 550) {
        QCOMPARE(b.x, 5);
        QCOMPARE(b.baselines.first(), 16);
    }
    // Twice the map, at least twice the room.
    const Sky_text_block half
        = sky_text_block(side / 2, 6, spacing / 2, ascent / 2, descent / 2, widest / 2);
    QVERIFY(b.backing.height() >= 2 * half.backing.height() - 2);
}

void TestSkyGeometry::body_labels_stay_on_the_map_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("label_x");
    // A body of radius 3 on a map 550 wide, its name 60 wide.
    QTest::newRow("room to the right") << 200 << 60 << 205;
    QTest::newRow("just fits") << 485 << 60 << 490;
    QTest::newRow("one pixel too far: to the left") << 486 << 60 << 421;
    QTest::newRow("at the western edge") << 548 << 60 << 483;
    QTest::newRow("no room on either side") << 30 << 600 << -1;
}

void TestSkyGeometry::body_labels_stay_on_the_map()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, label_x);
    QCOMPARE(sky_label_x(x, 3, width, 550), label_x);
}

void TestSkyGeometry::horizon_radius()
{
    QCOMPARE(sky_horizon_radius(550), 275);
    QCOMPARE(sky_horizon_radius(551), 276);
    QCOMPARE(sky_horizon_radius(40), 20);
}

void TestSkyGeometry::marker_band_data()
{
    QTest::addColumn<double>("zenith");
    QTest::addColumn<bool>("placed");
    QTest::newRow("exactly 5 degrees") << 18000.0 << false;
    QTest::newRow("5.001 degrees") << 5.001 * 3600 << true;
    QTest::newRow("79.999 degrees") << 79.999 * 3600 << true;
    QTest::newRow("exactly 80 degrees") << 288000.0 << false;
    QTest::newRow("zenith") << 0.0 << false;
    QTest::newRow("below the horizon") << 100.0 * 3600 << false;
    QTest::newRow("NaN") << not_a_number << false;
}

void TestSkyGeometry::marker_band()
{
    QFETCH(double, zenith);
    QFETCH(bool, placed);
    const Sky_map map { 550, false };
    const QPoint p = sky_marker(map, 36000, zenith);
    if (!placed) {
        QCOMPARE(p, QPoint(-1, -1));
        return;
    }
    int x, y;
    sky_project(map, 36000, zenith, x, y);
    QCOMPARE(p, QPoint(x, y));
    QVERIFY(p.x() > 0 && p.y() > 0);
}

void TestSkyGeometry::hour_angle_to_horizontal_data()
{
    QTest::addColumn<double>("sidereal");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("zenith");
    // The zenith distance of the equator on the meridian is the site's latitude itself.
    const double phi = zeb_site().latitude_deg;
    QTest::newRow("meridian, equator") << 0.0 << 0.0 << 0.0 << 0.0 << phi;
    QTest::newRow("same at another time") << 50000.0 << 0.0 << 0.0 << 0.0 << phi;
    QTest::newRow("6 h west, equator") << 50000.0 << 6.0 << 0.0 << 90.0 << 90.0;
    QTest::newRow("18 h east, equator") << 20000.0 << 18.0 << 0.0 << -90.0 << 90.0;
    QTest::newRow("pole") << 10000.0 << 0.0 << 90.0 << 180.0 << 90 - phi;
    QTest::newRow("no sidereal time") << -1.0 << 3.0 << 20.0 << 0.0 << 0.0;
}

void TestSkyGeometry::hour_angle_to_horizontal()
{
    QFETCH(double, sidereal);
    QFETCH(double, h);
    QFETCH(double, delta);
    QFETCH(double, azimuth);
    QFETCH(double, zenith);
    sidereal_time = sidereal;
    double a = -99, z = -99;
    sky_hadec_to_horizontal(h, delta, a, z);
    QVERIFY2(std::fabs(a - azimuth) < 1e-6, qPrintable(QString::number(a, 'f', 9)));
    QVERIFY2(std::fabs(z - zenith) < 1e-6, qPrintable(QString::number(z, 'f', 9)));
}

void TestSkyGeometry::az_grid()
{
    const Sky_map telescope { 550, false };
    const Sky_grid grid = sky_az_grid(telescope);
    QCOMPARE(grid.circles.size(), 9);
    QCOMPARE(grid.lines.size(), 36);
    QVERIFY(grid.grey_lines.isEmpty());
    // 80 degrees: 275 sin 80 = 270.8, rounded to 271.
    QCOMPARE(grid.circles.last(), QRect(4, 4, 542, 542));
    // The south spoke, upwards from 5 degrees; the horizon ends at 274 by truncation.
    QCOMPARE(grid.lines.first().p1(), QPoint(275, 252));
    QCOMPARE(grid.lines.first().p2(), QPoint(275, 1));

    // In the all-sky view the radius is proportional to Z, so the spokes' inner ends read back
    // their zenith distances: 5 degrees on the main directions, 10 on the other multiples of 30.
    const Sky_map all_sky { 550, true };
    const Sky_grid flat = sky_az_grid(all_sky);
    QCOMPARE(flat.circles.first(), QRect(260, 260, 30, 30)); // 5 degrees: 15.3 pixels
    QCOMPARE(flat.circles.last(), QRect(31, 31, 488, 488)); // 80 degrees: 244.4 pixels
    const QPoint centre(275, 275);
    for (int i = 0; i < 36; ++i) {
        const int a = i * 10;
        const double z_in = a % 90 == 0 ? 5 : a % 30 == 0 ? 10 : 20;
        QVERIFY2(std::fabs(distance(flat.lines.at(i).p1(), centre) - z_in / 90 * 275) < 2,
            qPrintable(QString::number(a)));
        QVERIFY2(std::fabs(distance(flat.lines.at(i).p2(), centre) - 275) < 2,
            qPrintable(QString::number(a)));
    }
    QCOMPARE(flat.lines.at(0).p2(), QPoint(275, 550)); // south at the bottom
}

void TestSkyGeometry::hadec_grid_shape_data()
{
    QTest::addColumn<bool>("all_sky");
    QTest::newRow("telescope") << false;
    QTest::newRow("all-sky") << true;
}

void TestSkyGeometry::hadec_grid_shape()
{
    QFETCH(bool, all_sky);
    const Sky_map map { 550, all_sky };
    const Sky_grid grid = sky_hadec_grid(map);
    QVERIFY(grid.circles.isEmpty());
    QVERIFY(grid.lines.size() + grid.grey_lines.size() < 2200);

    // Of the hour lines only those of 0, 6, 12 and 18 hours reach the pole, one segment each.
    const QPoint pole = grid_point(map, 0, 90);
    QCOMPARE(touching(grid.lines, pole), 4);
    QCOMPARE(touching(grid.grey_lines, pole), 0);

    // The equator is black and the other declination circles grey. Half an hour off the
    // meridian no hour line passes, so only the circles meet those points.
    QVERIFY(touching(grid.lines, grid_point(map, 0.5, 0)) > 0);
    QCOMPARE(touching(grid.grey_lines, grid_point(map, 0.5, 0)), 0);
    QCOMPARE(touching(grid.lines, grid_point(map, 0.5, 10)), 0);
    QVERIFY(touching(grid.grey_lines, grid_point(map, 0.5, 10)) > 0);
    QVERIFY(touching(grid.grey_lines, grid_point(map, 0.5, 85)) > 0);
    // The southernmost circle is the last one above the south point of the horizon (-40 at the
    // default site), none beyond it.
    const double last = std::ceil((zeb_site().latitude_deg - 90) / 10 + 1e-9) * 10;
    QVERIFY(touching(grid.grey_lines, grid_point(map, 0, last)) > 0);
    QCOMPARE(touching(grid.grey_lines, grid_point(map, 0, last - 10)), 0);

    // Nothing is drawn below the horizon.
    const QPoint centre(275, 275);
    for (const QVector<QLine> *lines : { &grid.lines, &grid.grey_lines }) {
        for (const QLine &l : *lines) {
            QVERIFY(distance(l.p1(), centre) <= 276);
            QVERIFY(distance(l.p2(), centre) <= 276);
        }
    }
}

void TestSkyGeometry::hadec_grid_without_sidereal_time()
{
    sidereal_time = -1;
    const Sky_grid grid = sky_hadec_grid({ 550, false });
    QVERIFY(!grid.lines.isEmpty());
    QVERIFY(!grid.grey_lines.isEmpty());
    for (const QVector<QLine> *lines : { &grid.lines, &grid.grey_lines }) {
        for (const QLine &l : *lines) {
            QCOMPARE(l.p1(), QPoint(275, 275));
            QCOMPARE(l.p2(), QPoint(275, 275));
        }
    }
}

void TestSkyGeometry::pick_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("row");
    QTest::newRow("d2 = 90 picks") << 550 << QPoint(309, 303) << 4;
    QTest::newRow("d2 = 98 picks") << 550 << QPoint(307, 307) << 4;
    QTest::newRow("d2 = 100 misses") << 550 << QPoint(310, 300) << -1;
    QTest::newRow("tie goes to the earlier row") << 550 << QPoint(100, 100) << 0;
    QTest::newRow("tie off centre") << 550 << QPoint(103, 96) << 0;
    QTest::newRow("nearer later row wins") << 550 << QPoint(403, 400) << 7;
    QTest::newRow("comment never") << 550 << QPoint(200, 200) << -1;
    QTest::newRow("undrawn never") << 550 << QPoint(-1, -1) << -1;
    QTest::newRow("x of 0 never") << 550 << QPoint(0, 50) << -1;
    QTest::newRow("map of side 7 still reaches 90") << 7 << QPoint(309, 303) << 4;
    QTest::newRow("map of side 5 bounds below 50") << 5 << QPoint(309, 303) << -1;
}

void TestSkyGeometry::pick()
{
    QFETCH(int, side);
    QFETCH(QPoint, press);
    QFETCH(int, row);
    struct Spot
    {
        bool empty;
        int x, y;
    };
    const Spot spots[] = {
        { false, 100, 100 },
        { false, 100, 100 },
        { true, 200, 200 },
        { false, -1, -1 },
        { false, 300, 300 },
        { false, 0, 50 },
        { false, 400, 400 },
        { false, 405, 400 },
    };
    std::vector<std::unique_ptr<ZEB_object>> owned;
    QList<ZEB_object *> records;
    for (const Spot &s : spots) {
        owned.push_back(std::make_unique<ZEB_object>());
        owned.back()->empty = s.empty;
        owned.back()->sky_x = s.x;
        owned.back()->sky_y = s.y;
        records << owned.back().get();
    }
    QCOMPARE(sky_pick(records, press.x(), press.y(), side, side), row);
}

void TestSkyGeometry::text_lines()
{
    ZEB_object record;
    record.set_object(QStringLiteral("M 31"), QStringLiteral("00:42:44.3"),
        QStringLiteral("+41:16:09"), QStringLiteral("J2000"));
    record.azimuth = -12.3456 * 3600;
    record.zenith_dist = 80.0 * 3600;
    const QStringList expected { QStringLiteral("Name = M 31"),
        QStringLiteral("R.A. = 00:42:44.30"), QStringLiteral("Decl. = +41:16:09.0"),
        QStringLiteral("Epoch = J2000"), QStringLiteral("A = -12.346"),
        QStringLiteral("Z = 80.000") };
    QCOMPARE(sky_text_lines(record), expected);
}

void TestSkyGeometry::compass_points_data()
{
    // Where each letter stands from the map's centre: the telescope view has south up and north
    // down, the all-sky view the other way round; east is left in both (the sky seen from below).
    QTest::addColumn<bool>("all_sky");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("telescope view, N below") << false << "N" << 0 << 1;
    QTest::newRow("telescope view, S above") << false << "S" << 0 << -1;
    QTest::newRow("telescope view, E left") << false << "E" << -1 << 0;
    QTest::newRow("telescope view, W right") << false << "W" << 1 << 0;
    QTest::newRow("all-sky view, N above") << true << "N" << 0 << -1;
    QTest::newRow("all-sky view, S below") << true << "S" << 0 << 1;
    QTest::newRow("all-sky view, E left") << true << "E" << -1 << 0;
    QTest::newRow("all-sky view, W right") << true << "W" << 1 << 0;
}

void TestSkyGeometry::compass_points()
{
    QFETCH(bool, all_sky);
    QFETCH(QString, name);
    QFETCH(int, dx);
    QFETCH(int, dy);
    const Sky_map map { 550, all_sky };
    const QVector<Sky_compass_point> points = sky_compass_points(map, 15);
    QCOMPARE(points.size(), 4);
    for (const Sky_compass_point &p : points) {
        if (p.name != name)
            continue;
        const QPoint from_centre = p.at - QPoint(275, 275);
        // 15 pixels inside the horizon (radius 275), on the axis the row names; the projection
        // rounds to whole pixels, a pixel either way.
        QVERIFY2(std::abs(from_centre.x() - dx * 260) <= 1,
            qPrintable(QString::number(from_centre.x())));
        QVERIFY2(std::abs(from_centre.y() - dy * 260) <= 1,
            qPrintable(QString::number(from_centre.y())));
        return;
    }
    QFAIL("no such point");
}

QTEST_MAIN(TestSkyGeometry)
#include "test_sky_geometry.moc"
