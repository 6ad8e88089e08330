#include "app/windows.h"
#include "list/core/zeb_list.h"
#include "objects/site.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "sky/sky_geometry.h"
#include "tests/common/paint_probes.h"
#include "tests/common/test_probe.h"

#include <QListWidget>
#include <QtTest>

#include <erfa.h>

#include <cmath>
#include <limits>

namespace {

// The site's latitude: an object on the meridian at declination phi - z stands at zenith
// distance z due south.
const double phi = std::asin(0.6902957888) * 180 / 3.141592653589793;

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Stands in for the main window: records what is handed to it.
class Main_form : public ZEB_object
{
public:
    QStringList filled;
    void set_object(QString name, QString ra, QString dec, QString epoch) override
    {
        filled << QStringList { name, ra, dec, epoch }.join(QLatin1Char('|'));
    }
};

// A sky view with its list, its telescope (90 degrees west, 45 degrees from the zenith) and a
// list window beside it, as the main window wires them.
struct Scene
{
    QList<ZEB_object *> list;
    ZEB_object telescope;
    Main_form main_form;
    List_windows windows { create_windows(&list, &telescope, &main_form) };
    ZEB_sky &sky { *windows.sky };
    ZEB_list &list_win { *windows.list };

    Scene()
    {
        telescope.empty = false;
        telescope.azimuth = 90 * 3600;
        telescope.zenith_dist = 45 * 3600;
        sky.set_telescope_marker(Telescope_marker::current);
        // 2027-01-08 00:00 UTC: the Moon stands at 20.2 h, -22 degrees, and the planets from
        // 17 h to 23 h and 0 h to 5 h, below or near the horizon at the tests' sidereal time, off
        // everything the tests look at.
        sky.body_utc = 1799452800;
    }
    ~Scene()
    {
        delete windows.list;
        delete windows.sky;
        qDeleteAll(list);
    }

    QListWidget *rows() { return list_win.findChild<QListWidget *>(QStringLiteral("zeb_obj_lst")); }

    // An object at hour angle h and declination delta (degrees) at the current sidereal time.
    int add_object(const QString &name, double h, double delta)
    {
        auto *o = new ZEB_object;
        o->set_object(name, ra_to_text(std::fmod(sidereal_time - h * 3600 + 86400, 86400)),
            dec_to_text(delta * 3600), QStringLiteral("2000.0"));
        o->empty = false;
        return add(o, name);
    }
    int add_comment(const QString &text)
    {
        auto *o = new ZEB_object;
        o->name = text;
        return add(o, text);
    }
    int add(ZEB_object *o, const QString &text)
    {
        list << o;
        rows()->addItem(text);
        return list.size() - 1;
    }

    QImage image() { return sky.grab().toImage(); }
    QPoint at(int row) const { return QPoint(list.at(row)->sky_x, list.at(row)->sky_y); }
    void press(const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&sky, button, Qt::NoModifier, p);
        QTest::mouseRelease(&sky, button, Qt::NoModifier, p);
    }
};

int dark_pixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

int pixels_of(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The corner where the text block goes lies outside the horizon disk at side 550.
const QRect text_corner(0, 0, 60, 95);

} // namespace

class TestZebSky : public QObject
{
    Q_OBJECT

private slots:
    void init() { sidereal_time = 30000; }

    void small_heights_data();
    void small_heights();
    void map_drawing_data();
    void map_drawing();
    void text_block_data();
    void text_block();
    void nan_coordinates_are_not_drawn();
    void no_sidereal_time_shows_disk_and_grid_only();
    void mark_row_keeps_a_valid_row_data();
    void mark_row_keeps_a_valid_row();
    void list_changed_follows_the_list();
    void pick_selects_then_hands_over();
    void press_out_of_reach_picks_nothing();
    void row_clicked_last_is_handed_over_at_once();
    void double_click_picks_and_hands_over();
    void other_buttons_do_nothing();
    void press_without_sidereal_time_only_repaints();
    void pick_without_telescope();
    void moon_drawn_at_its_place();
};

void TestZebSky::small_heights_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("side"); // 0: nothing drawn
    QTest::newRow("99 high") << QSize(550, 99) << 0;
    QTest::newRow("100 high") << QSize(550, 100) << 100;
    QTest::newRow("100 high, 40 wide") << QSize(40, 100) << 40;
}

void TestZebSky::small_heights()
{
    QFETCH(QSize, size);
    QFETCH(int, side);
    Scene scene;
    const int row = scene.add_object(QStringLiteral("A"), 0, phi - 35);
    scene.sky.mark_row(row);
    scene.sky.resize(size);
    const QImage image = scene.image();
    QCOMPARE(image.size(), size);
    const QColor background = image.pixelColor(size.width() - 1, size.height() - 1);
    QVERIFY(background != white);
    if (side == 0) {
        QCOMPARE(pixels_of(image, background), size.width() * size.height());
        return;
    }
    QCOMPARE(ZEB_test_probe::map_w(scene.sky), side);
    QCOMPARE(image.pixelColor(side / 2, side / 2), white);
    // The square map sits at the top left; the rest of the widget stays empty, below the
    // selected object's text block, which may reach beyond so small a map.
    const QPoint beside = size.width() > side ? QPoint(side + 5, size.height() - 8)
                                              : QPoint(side / 2, size.height() - 8);
    QCOMPARE(image.pixelColor(beside), background);
}

void TestZebSky::map_drawing_data()
{
    QTest::addColumn<bool>("zeb");
    QTest::addColumn<QPoint>("object"); // due south at 35 degrees
    QTest::addColumn<QPoint>("scope"); // west at 45 degrees
    QTest::newRow("telescope view") << true << QPoint(275, 118) << QPoint(469, 275);
    QTest::newRow("all-sky view") << false << QPoint(275, 382) << QPoint(413, 275);
}

void TestZebSky::map_drawing()
{
    QFETCH(bool, zeb);
    QFETCH(QPoint, object);
    QFETCH(QPoint, scope);
    Scene scene;
    scene.sky.set_view_zeb(zeb);
    const int row = scene.add_object(QStringLiteral("A"), 0, phi - 35);
    QImage image = scene.image();

    QCOMPARE(image.pixelColor(275, 275), white); // the zenith, inside the 5 degree circle
    QVERIFY(image.pixelColor(2, 540) != white); // outside the horizon

    QCOMPARE(scene.at(row), object);
    QCOMPARE(image.pixelColor(object + QPoint(4, 0)), black); // the dot's ring, radius 4
    QCOMPARE(image.pixelColor(object + QPoint(2, 0)), white); // and no fill

    QCOMPARE(QPoint(scene.telescope.sky_x, scene.telescope.sky_y), scope);
    QCOMPARE(image.pixelColor(scope + QPoint(-7, 0)), red); // cross from 3 to 11
    QCOMPARE(image.pixelColor(scope + QPoint(0, 7)), red);
    QCOMPARE(image.pixelColor(scope + QPoint(0, -12)), red); // circle of radius 12
    QVERIFY(image.pixelColor(scope) != red);

    QVERIFY(image.pixelColor(object + QPoint(-7, -7)) != blue);
    QCOMPARE(dark_pixels(image, text_corner), 0);
    scene.sky.mark_row(row);
    image = scene.image();
    QCOMPARE(image.pixelColor(object + QPoint(-7, -7)), blue);
    QCOMPARE(image.pixelColor(object + QPoint(7, 7)), blue);
    QCOMPARE(image.pixelColor(object + QPoint(7, -7)), blue);
    QCOMPARE(image.pixelColor(object + QPoint(-7, 7)), blue);
    QVERIFY(dark_pixels(image, text_corner) > 20);
}

void TestZebSky::text_block_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("shown");
    QTest::newRow("object beyond 80 degrees") << "low" << true;
    QTest::newRow("object within 5 degrees") << "high" << true;
    QTest::newRow("comment") << "comment" << false;
    QTest::newRow("row past the list") << "past" << false;
}

void TestZebSky::text_block()
{
    QFETCH(QString, marked);
    QFETCH(bool, shown);
    Scene scene;
    QHash<QString, int> rows;
    rows[QStringLiteral("low")] = scene.add_object(QStringLiteral("low"), 0, phi - 85);
    rows[QStringLiteral("high")] = scene.add_object(QStringLiteral("high"), 0, phi - 3);
    rows[QStringLiteral("comment")] = scene.add_comment(QStringLiteral("# a comment"));
    rows[QStringLiteral("past")] = 7; // marks the last row, the comment
    scene.sky.mark_row(rows.value(marked));
    const QImage image = scene.image();
    QCOMPARE(dark_pixels(image, text_corner) > 20, shown);
    QCOMPARE(pixels_of(image, blue), 0);
    QCOMPARE(scene.at(rows.value(QStringLiteral("low"))), QPoint(-1, -1));
    QCOMPARE(scene.at(rows.value(QStringLiteral("high"))), QPoint(-1, -1));
}

void TestZebSky::nan_coordinates_are_not_drawn()
{
    Scene scene;
    const int good = scene.add_object(QStringLiteral("good"), 0, phi - 35);
    const int bad = scene.add_object(QStringLiteral("bad"), 0, 0);
    scene.list.at(bad)->ra = std::numeric_limits<double>::quiet_NaN();
    scene.telescope.zenith_dist = std::numeric_limits<double>::quiet_NaN();
    scene.sky.mark_row(bad);
    const QImage image = scene.image();
    QCOMPARE(scene.at(bad), QPoint(-1, -1));
    QCOMPARE(pixels_of(image, red), 0);
    QCOMPARE(image.pixelColor(scene.at(good) + QPoint(4, 0)), black);
    QVERIFY(dark_pixels(image, text_corner) > 20);
}

void TestZebSky::no_sidereal_time_shows_disk_and_grid_only()
{
    Scene scene;
    const int row = scene.add_object(QStringLiteral("A"), 0, phi - 35);
    const QPoint object = QPoint(275, 118);
    scene.image();
    QCOMPARE(scene.at(row), object);
    scene.sky.mark_row(row);
    sidereal_time = -1;
    const QImage image = scene.image();
    QCOMPARE(image.pixelColor(object + QPoint(4, 0)), white);
    QCOMPARE(pixels_of(image, red), 0);
    QCOMPARE(pixels_of(image, blue), 0);
    QCOMPARE(dark_pixels(image, text_corner), 0);
    QCOMPARE(image.pixelColor(275, 275), white);
}

void TestZebSky::mark_row_keeps_a_valid_row_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("marked");
    QTest::newRow("negative") << 3 << -5 << -1;
    QTest::newRow("inside") << 3 << 1 << 1;
    QTest::newRow("one past the end") << 3 << 3 << 2;
    QTest::newRow("far past the end") << 3 << 100 << 2;
    QTest::newRow("empty list") << 0 << 0 << -1;
}

void TestZebSky::mark_row_keeps_a_valid_row()
{
    QFETCH(int, size);
    QFETCH(int, row);
    QFETCH(int, marked);
    Scene scene;
    for (int i = 0; i < size; ++i)
        scene.add_object(QString::number(i), i, 20);
    scene.sky.mark_row(0);
    scene.sky.mark_row(row);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), marked);
}

void TestZebSky::list_changed_follows_the_list()
{
    Scene scene;
    for (int i = 0; i < 3; ++i)
        scene.add_object(QString::number(i), i, 20);
    scene.sky.mark_row(2);
    QCOMPARE(scene.list_win.mark()->row(), 2);
    // The view shows the mark the list window keeps across its edits, never a row of its own.
    scene.list_win.remove_entry(2);
    scene.list_win.remove_entry(1);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), scene.list_win.mark()->row());
    QVERIFY(ZEB_test_probe::marked_row(scene.sky) < scene.list.size());
    scene.list_win.remove_entry(0);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), -1);
}

void TestZebSky::pick_selects_then_hands_over()
{
    Scene scene;
    scene.add_comment(QStringLiteral("# first"));
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    scene.add_object(QStringLiteral("M 2"), 2, 30);
    scene.image();

    scene.press(scene.at(row) + QPoint(9, 3)); // squared distance 90
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), row);
    QCOMPARE(scene.rows()->currentRow(), row);
    QCOMPARE(ZEB_test_probe::last_row(scene.list_win), row);
    QVERIFY(scene.main_form.filled.isEmpty());

    scene.press(scene.at(row));
    const ZEB_object *o = scene.list.at(row);
    const QString handed
        = QStringList { o->name, o->ra_text, o->dec_text, o->epoch_text }.join(QLatin1Char('|'));
    QCOMPARE(scene.main_form.filled, QStringList { handed });
}

void TestZebSky::press_out_of_reach_picks_nothing()
{
    Scene scene;
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    scene.image();
    scene.press(scene.at(row) + QPoint(10, 0)); // squared distance 100
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), -1);
    QCOMPARE(scene.rows()->currentRow(), -1);
    QCOMPARE(ZEB_test_probe::last_row(scene.list_win), -1);
}

void TestZebSky::row_clicked_last_is_handed_over_at_once()
{
    Scene scene;
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    scene.image();
    ZEB_test_probe::last_row(scene.list_win) = row;
    scene.press(scene.at(row));
    QCOMPARE(scene.main_form.filled.size(), 1);
    QVERIFY(scene.main_form.filled.first().startsWith(QLatin1String("M 1|")));
}

void TestZebSky::double_click_picks_and_hands_over()
{
    Scene scene;
    scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    const int row = scene.add_object(QStringLiteral("M 2"), 2, 30);
    scene.image();
    // What the toolkit delivers for a double click: press, release, double click, release.
    const QPointF p = scene.at(row);
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, QPointF(scene.sky.mapToGlobal(p.toPoint())), Qt::LeftButton,
            held, Qt::NoModifier);
        QApplication::sendEvent(&scene.sky, &event);
    }
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), row);
    QCOMPARE(scene.rows()->currentRow(), row);
    QCOMPARE(scene.main_form.filled.size(), 1);
    QVERIFY(scene.main_form.filled.first().startsWith(QLatin1String("M 2|")));
}

void TestZebSky::other_buttons_do_nothing()
{
    Scene scene;
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    Paint_counter counter;
    scene.sky.installEventFilter(&counter);
    scene.sky.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.sky));
    QTRY_VERIFY(counter.paints > 0);
    QCoreApplication::processEvents();
    const int before = counter.paints;

    scene.press(scene.at(row), Qt::RightButton);
    scene.press(scene.at(row), Qt::MiddleButton);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, before);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), -1);
    QCOMPARE(scene.rows()->currentRow(), -1);

    // The same wait sees the repaint of a left press, even one that finds nothing.
    scene.press(QPoint(20, 500));
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > before);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), -1);
}

void TestZebSky::press_without_sidereal_time_only_repaints()
{
    Scene scene;
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    scene.image();
    Paint_counter counter;
    scene.sky.installEventFilter(&counter);
    scene.sky.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.sky));
    QTRY_VERIFY(counter.paints > 0);
    QCoreApplication::processEvents();
    const int before = counter.paints;

    sidereal_time = -1;
    scene.press(scene.at(row));
    QTRY_VERIFY(counter.paints > before);
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), -1);
    QCOMPARE(ZEB_test_probe::last_row(scene.list_win), -1);
}

void TestZebSky::pick_without_telescope()
{
    // The list is of use before any telescope state: its objects are drawn and picked alike.
    Scene scene;
    scene.telescope.empty = true;
    scene.sky.set_telescope_marker(Telescope_marker::none);
    const int row = scene.add_object(QStringLiteral("M 1"), 0, phi - 35);
    const QImage image = scene.image();
    QCOMPARE(image.pixelColor(scene.at(row) + QPoint(4, 0)), black);
    QCOMPARE(pixels_of(image, red), 0);
    scene.press(scene.at(row));
    QCOMPARE(ZEB_test_probe::marked_row(scene.sky), row);
}

// 2026-12-21 22:00 UTC at the site: astropy 5.2.1 puts the Moon (topocentric, no refraction) at
// altitude 47.98898, azimuth 78.51435 from the south towards the west (see test_plan_moon). The
// map draws it at its J2000 place, as it draws every object, 0.37 degrees of precession from
// that: within 2 pixels of a map 550 wide.
void TestZebSky::moon_drawn_at_its_place()
{
    Scene scene;
    scene.add_object(QStringLiteral("A"), 0, phi - 35);
    QVERIFY(scene.image().pixelColor(275, 275).isValid());
    QCOMPARE(scene.sky.moon_x, -1);
    const double utc = 1797890400;
    scene.sky.body_utc = utc;
    // The site's mean sidereal time then (ERFA's GMST 2006 plus the longitude).
    const double jd = 2440587.5 + utc / 86400.0;
    sidereal_time
        = eraAnp(eraGmst06(jd, 0, jd + 69.184 / 86400.0, 0) + zeb_site().longitude_deg * M_PI / 180)
        * 43200.0 / M_PI;
    const QImage image = scene.image();
    const Sky_map map { std::min(image.width(), image.height()), false };
    int x = 0, y = 0;
    QVERIFY(sky_project(map, 78.51435 * 3600, (90 - 47.98898) * 3600, x, y));
    QVERIFY2(std::abs(scene.sky.moon_x - x) <= 2 && std::abs(scene.sky.moon_y - y) <= 2,
        qPrintable(QStringLiteral("%1,%2 against %3,%4")
                       .arg(scene.sky.moon_x)
                       .arg(scene.sky.moon_y)
                       .arg(x)
                       .arg(y)));
    QVERIFY(image.pixelColor(x, y) != white);
}

QTEST_MAIN(TestZebSky)
#include "test_zeb_sky.moc"
